/*
 * Uploads each primitive's mesh to the GPU at construction and later draws it by its enum value.
 * Every shape has its own vertex array, which remembers the attribute layout and the index buffer,
 * so drawing only binds that array and issues one call. An OpenGL context must be current when the
 * object is made, used and destroyed.
 */
#include "Engine/Render/GlMeshes.h"

#include <epoxy/gl.h>
#include <vector>

namespace engine {

GlMeshes::GlMeshes() {
    for (std::size_t i = 0; i < meshes_.size(); ++i) {
        // The slot number is the enum value, and Draw relies on the same mapping, so the array's
        // length must cover every Primitive.
        const MeshData& mesh = PrimitiveMesh(static_cast<Primitive>(i));
        std::vector<float> interleaved;
        interleaved.reserve(mesh.positions.size() * 7);
        for (std::size_t v = 0; v < mesh.positions.size(); ++v) {
            const glm::vec3& p = mesh.positions[v];
            const glm::vec3& n = mesh.normals[v];
            interleaved.insert(interleaved.end(), {p.x, p.y, p.z, n.x, n.y, n.z, mesh.gradient[v]});
        }
        Buffers& b = meshes_[i];
        glGenVertexArrays(1, &b.vao);
        glGenBuffers(1, &b.vbo);
        glGenBuffers(1, &b.ebo);
        glBindVertexArray(b.vao);
        glBindBuffer(GL_ARRAY_BUFFER, b.vbo);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(interleaved.size() * sizeof(float)), interleaved.data(),
                     GL_STATIC_DRAW);
        // The index buffer binding is stored in the bound vertex array, so this must come after
        // glBindVertexArray.
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, b.ebo);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.indices.size() * sizeof(uint32_t)),
                     mesh.indices.data(), GL_STATIC_DRAW);
        // Seven floats make 28 bytes a vertex: position at byte 0, normal at 12, gradient at 24.
        // The order must match the interleaving above and the shader's attribute locations.
        const GLsizei stride = 7 * sizeof(float);
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, nullptr);
        glEnableVertexAttribArray(1);
        glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(3 * sizeof(float)));
        glEnableVertexAttribArray(2);
        glVertexAttribPointer(2, 1, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(6 * sizeof(float)));
        b.count = static_cast<int>(mesh.indices.size());
    }
    // Unbinding keeps a later index buffer binding from replacing the one stored in the last
    // shape.
    glBindVertexArray(0);
}

GlMeshes::~GlMeshes() {
    for (Buffers& b : meshes_) {
        glDeleteBuffers(1, &b.vbo);
        glDeleteBuffers(1, &b.ebo);
        glDeleteVertexArrays(1, &b.vao);
    }
}

// The caller puts the shader and its uniforms in place first. The shape's vertex array stays bound
// afterwards.
void GlMeshes::Draw(Primitive primitive) const {
    const Buffers& b = meshes_[static_cast<std::size_t>(primitive)];
    glBindVertexArray(b.vao);
    glDrawElements(GL_TRIANGLES, b.count, GL_UNSIGNED_INT, nullptr);
}

} // namespace engine
