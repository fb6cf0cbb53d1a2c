#pragma once

#include "Engine/World/PrimitiveMesh.h"

#include <array>

namespace engine {

// The primitive shapes uploaded once: a vertex array per shape with
// position (0), normal (1) and gradient (2).
class GlMeshes {
public:
    GlMeshes();
    ~GlMeshes();
    GlMeshes(const GlMeshes&) = delete;
    GlMeshes& operator=(const GlMeshes&) = delete;

    void Draw(Primitive primitive) const;

private:
    struct Buffers {
        unsigned vao = 0;
        unsigned vbo = 0;
        unsigned ebo = 0;
        int count = 0;
    };
    std::array<Buffers, 6> meshes_{};
};

} // namespace engine
