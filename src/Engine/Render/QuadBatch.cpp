/*
 * Collects triangles in memory and draws them together for as long as texture and mask stay the
 * same. Quads and triangles first announce their texture and mask; a change draws what is pending,
 * so the order of submission is the order on screen. Begin sets the camera matrix for what
 * follows, and a final Flush is needed to draw the last batch. Blending, depth and viewport are
 * left as the caller set them.
 */
#include "Engine/Render/QuadBatch.h"

#include <cstddef>
#include <epoxy/gl.h>

namespace engine {
namespace {

const char* kVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec2 aLocal;
uniform mat4 uViewProjection;
out vec2 vUv;
out vec4 vColor;
out vec2 vLocal;
void main() {
    gl_Position = uViewProjection * vec4(aPosition, 1.0);
    vUv = aUv;
    vColor = aColor;
    vLocal = aLocal;
}
)";

// The hole is cut per pixel in the vertices' local space, so it stays in place however the quad is
// projected. The numbers 1 (rectangle) and 2 (circle) must agree with the values of Mask::Kind.
// Fully transparent pixels are discarded, so they write no depth either.
const char* kFragment = R"(#version 330 core
in vec2 vUv;
in vec4 vColor;
in vec2 vLocal;
uniform sampler2D uTexture;
uniform int uMask;
uniform vec2 uHoleCenter;
uniform vec2 uHoleHalf;
uniform float uHoleRadius;
out vec4 fragColor;
void main() {
    vec2 d = vLocal - uHoleCenter;
    if (uMask == 1 && abs(d.x) < uHoleHalf.x && abs(d.y) < uHoleHalf.y) discard;
    if (uMask == 2 && length(d) < uHoleRadius) discard;
    vec4 c = texture(uTexture, vUv) * vColor;
    if (c.a <= 0.0) discard;
    fragColor = c;
}
)";

} // namespace

QuadBatch::QuadBatch() : shader_(std::make_unique<GlShader>(kVertex, kFragment)) {
    glGenVertexArrays(1, &vao_);
    glGenBuffers(1, &vbo_);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    const GLsizei stride = sizeof(Vertex);
    glEnableVertexAttribArray(0);
    // Each pointer call records the buffer bound at that moment, so the vertex buffer is bound
    // before these. Locations 0 to 3 match the vertex shader's inputs.
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, uv)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, color)));
    glEnableVertexAttribArray(3);
    glVertexAttribPointer(3, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, local)));
    glBindVertexArray(0);
}

QuadBatch::~QuadBatch() {
    glDeleteBuffers(1, &vbo_);
    glDeleteVertexArrays(1, &vao_);
}

void QuadBatch::Begin(const glm::mat4& viewProjection) {
    // Whatever is pending still belongs to the previous matrix, so it is drawn before the matrix
    // changes. The counter is reset afterwards and leaves those draws out.
    Flush();
    viewProjection_ = viewProjection;
    drawCalls_ = 0;
}

void QuadBatch::Use(unsigned texture, const Mask& mask) {
    // Must run before the new vertices are added, since Flush draws everything pending with the
    // stored texture and mask.
    if (!vertices_.empty() && (texture != texture_ || !(mask == mask_))) {
        Flush();
    }
    texture_ = texture;
    mask_ = mask;
}

void QuadBatch::Quad(unsigned texture, const Mask& mask, const std::array<Vertex, 4>& c) {
    Use(texture, mask);
    // Two triangles share the diagonal from corner 0 to corner 2, so the corners must go round the
    // quad in order.
    vertices_.insert(vertices_.end(), {c[0], c[1], c[2], c[0], c[2], c[3]});
}

void QuadBatch::Triangle(unsigned texture, const Mask& mask, const Vertex& a, const Vertex& b, const Vertex& c) {
    Use(texture, mask);
    vertices_.insert(vertices_.end(), {a, b, c});
}

void QuadBatch::Flush() {
    // An empty batch costs no draw call and is not counted.
    if (vertices_.empty()) {
        return;
    }
    shader_->Use();
    shader_->Set("uViewProjection", viewProjection_);
    // The sampler reads texture unit 0, the unit the texture is bound to below.
    shader_->Set("uTexture", 0);
    shader_->Set("uMask", static_cast<int>(mask_.kind));
    shader_->Set("uHoleCenter", mask_.center);
    shader_->Set("uHoleHalf", mask_.halfSize);
    shader_->Set("uHoleRadius", mask_.radius);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, texture_);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    // The buffer is specified anew for each batch, so it fits any number of vertices.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices_.size() * sizeof(Vertex)), vertices_.data(),
                 GL_STREAM_DRAW);
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(vertices_.size()));
    // Emptied only after the upload, ready for the next batch.
    vertices_.clear();
    ++drawCalls_;
}

} // namespace engine
