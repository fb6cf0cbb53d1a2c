#pragma once

#include "Engine/Render/GlShader.h"

#include <array>
#include <glm/glm.hpp>
#include <memory>
#include <vector>

namespace engine {

// Collects textured, coloured triangles and draws them in as few calls as
// the texture and mask changes allow. Positions go through the view
// projection given at Begin (identity: they are already in clip space).
// Texture coordinates have v = 0 at the image's top.
//
// A mask cuts a hole in what it draws: every vertex carries a point in the
// mask's space (the canvas's), and fragments inside the hole (a rectangle
// of half extents about a centre, or a circle of a radius) are left out.
class QuadBatch {
public:
    struct Vertex {
        glm::vec3 position;
        glm::vec2 uv;
        glm::vec4 color;
        glm::vec2 local{0.0f}; // the point in the mask's space
    };
    struct Mask {
        enum class Kind { None, Rect, Circle };
        Kind kind = Kind::None;
        glm::vec2 center{0.0f};
        glm::vec2 halfSize{0.0f};
        float radius = 0.0f;
        friend bool operator==(const Mask&, const Mask&) = default;
    };

    QuadBatch();
    ~QuadBatch();
    QuadBatch(const QuadBatch&) = delete;
    QuadBatch& operator=(const QuadBatch&) = delete;

    void Begin(const glm::mat4& viewProjection);
    // Corners in order around the quad (a, b, c, d); uv from (0,0) at a's
    // top-left to (1,1), or given per corner.
    void Quad(unsigned texture, const Mask& mask, const std::array<Vertex, 4>& corners);
    void Triangle(unsigned texture, const Mask& mask, const Vertex& a, const Vertex& b, const Vertex& c);
    void Flush();
    int DrawCalls() const { return drawCalls_; }

private:
    void Use(unsigned texture, const Mask& mask);

    std::unique_ptr<GlShader> shader_;
    unsigned vao_ = 0;
    unsigned vbo_ = 0;
    std::vector<Vertex> vertices_;
    unsigned texture_ = 0;
    Mask mask_;
    glm::mat4 viewProjection_{1.0f};
    int drawCalls_ = 0;
};

} // namespace engine
