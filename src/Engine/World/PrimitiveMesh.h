#pragma once

#include <cstdint>
#include <glm/glm.hpp>
#include <optional>
#include <string_view>
#include <vector>

namespace engine {

// The shapes units and arenas are built from, at unit size about their
// centre (scale the node to size them):
//   Box       1 x 1 x 1
//   Sphere    diameter 1
//   Capsule   radius 0.5, height 2, along y
//   Cylinder  radius 0.5, height 2, along y
//   Cone      base radius 0.5 at y = -0.5, apex at y = +0.5
//   Plane     1 x 1 in x and z, facing +y
// Each vertex carries a gradient value from 0 at the shape's bottom to 1 at
// its top, which the renderer turns into the vertex's colour (a renderer's
// bottom colour to its top colour).
enum class Primitive { Box, Sphere, Capsule, Cylinder, Cone, Plane };

struct MeshData {
    std::vector<glm::vec3> positions;
    std::vector<glm::vec3> normals;
    std::vector<float> gradient;
    std::vector<uint32_t> indices; // triangles
    glm::vec3 boundsMin{0.0f};
    glm::vec3 boundsMax{0.0f};
};

// Built once per shape and kept.
const MeshData& PrimitiveMesh(Primitive primitive);
std::optional<Primitive> PrimitiveFromName(std::string_view name);

} // namespace engine
