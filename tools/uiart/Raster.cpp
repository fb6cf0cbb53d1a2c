/*
 * Draws shapes given as distance functions onto a float picture. The fills differ only in how they
 * pick a colour: all go through Paint, which samples the shape at pixel centres, turns distance
 * into coverage and passes both on to Blend. Fills composite in call order, so later ones lie on
 * top. Colours stay premultiplied until Rgba divides the alpha out and rounds to bytes.
 */
#include "uiart/Raster.h"

#include <algorithm>
#include <cmath>

namespace bb::uiart {
namespace shapes {

// `half` reaches to the outer edge and the rounding is cut from inside it. With half (10, 10) and
// radius 4, a point 12 to the right of the centre gives q = (6, -6) and 6 + 0 - 4 = 2, two pixels
// outside.
Shape Box(glm::vec2 centre, glm::vec2 half, float radius) {
    return [=](glm::vec2 p) {
        const glm::vec2 q = glm::abs(p - centre) - half + glm::vec2(radius);
        return glm::length(glm::max(q, glm::vec2(0.0f))) + std::min(std::max(q.x, q.y), 0.0f) - radius;
    };
}

Shape Circle(glm::vec2 centre, float radius) {
    return [=](glm::vec2 p) { return glm::length(p - centre) - radius; };
}

Shape Ring(glm::vec2 centre, float radius, float thickness) {
    // Half the thickness lies on each side of the radius: radius 20 with thickness 6 covers 17 to
    // 23.
    return [=](glm::vec2 p) { return std::abs(glm::length(p - centre) - radius) - thickness * 0.5f; };
}

Shape Segment(glm::vec2 a, glm::vec2 b, float halfWidth) {
    return [=](glm::vec2 p) {
        const glm::vec2 pa = p - a;
        const glm::vec2 ba = b - a;
        // The nearest point's place along the segment, 0 at `a` and 1 at `b`. The clamp gives
        // round ends, and the small floor avoids dividing by zero when both ends coincide.
        const float h = std::clamp(glm::dot(pa, ba) / std::max(glm::dot(ba, ba), 1e-6f), 0.0f, 1.0f);
        return glm::length(pa - ba * h) - halfWidth;
    };
}

Shape Polygon(std::vector<glm::vec2> points) {
    return [points = std::move(points)](glm::vec2 p) {
        float best = 1e30f;
        bool inside = false;
        // Starting `j` at the last point closes the outline. With no points the loop does not run
        // and the huge distance draws nothing.
        for (std::size_t i = 0, j = points.size() - 1; i < points.size(); j = i++) {
            const glm::vec2 a = points[j];
            const glm::vec2 b = points[i];
            const glm::vec2 e = b - a;
            const glm::vec2 w = p - a;
            const float h = std::clamp(glm::dot(w, e) / std::max(glm::dot(e, e), 1e-6f), 0.0f, 1.0f);
            best = std::min(best, glm::length(w - e * h));
            // Counts the edges crossed by a ray to the right; an odd count is inside. A horizontal
            // edge fails the first test, so the division never sees a zero height.
            if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x) {
                inside = !inside;
            }
        }
        return inside ? -best : best;
    };
}

Shape Union(Shape a, Shape b) {
    return [=](glm::vec2 p) { return std::min(a(p), b(p)); };
}

// Negating `b` swaps its inside and outside, so only points in `a` and not in `b` stay negative.
Shape Subtract(Shape a, Shape b) {
    return [=](glm::vec2 p) { return std::max(a(p), -b(p)); };
}

} // namespace shapes

Raster::Raster(int width, int height)
    : width_(width), height_(height), pixels_(static_cast<std::size_t>(width) * height, glm::vec4(0.0f)) {}

// Adds premultiplied colour over what is there: white at alpha 0.5 on opaque black gives 0.5 grey
// with alpha 0.5 + 1 x 0.5 = 1. The position is not checked here; Paint keeps it within the
// picture.
void Raster::Blend(int x, int y, glm::vec4 color, float coverage) {
    const float a = std::clamp(color.a * coverage, 0.0f, 1.0f);
    if (a <= 0.0f) {
        return;
    }
    glm::vec4& dst = pixels_[static_cast<std::size_t>(y) * width_ + x];
    const glm::vec4 src(glm::vec3(color) * a, a);
    dst = src + dst * (1.0f - a);
}

template <class ColorAt>
void Raster::Paint(const Shape& shape, ColorAt colorAt, glm::ivec2 min, glm::ivec2 max) {
    // Lets callers pass a rectangle that sticks out of the picture, as BoardGrid does for its
    // outer cells.
    min = glm::clamp(min, glm::ivec2(0), glm::ivec2(width_, height_));
    max = glm::clamp(max, glm::ivec2(0), glm::ivec2(width_, height_));
    for (int y = min.y; y < max.y; ++y) {
        for (int x = min.x; x < max.x; ++x) {
            const glm::vec2 p(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f);
            // Gives an edge one pixel of softness: distance 0 covers half, -0.5 or less covers
            // fully, and 0.5 or more not at all.
            const float coverage = std::clamp(0.5f - shape(p), 0.0f, 1.0f);
            if (coverage > 0.0f) {
                Blend(x, y, colorAt(p), coverage);
            }
        }
    }
}

void Raster::Fill(const Shape& shape, glm::vec4 color) {
    Paint(shape, [color](glm::vec2) { return color; });
}

void Raster::Fill(const Shape& shape, glm::vec4 color, glm::ivec2 min, glm::ivec2 max) {
    Paint(
        shape, [color](glm::vec2) { return color; }, min, max);
}

void Raster::FillVertical(const Shape& shape, glm::vec4 top, glm::vec4 bottom, float fromY, float toY) {
    const float span = std::max(toY - fromY, 1e-6f);
    Paint(shape, [=](glm::vec2 p) { return glm::mix(top, bottom, std::clamp((p.y - fromY) / span, 0.0f, 1.0f)); });
}

void Raster::FillRadial(const Shape& shape, glm::vec2 centre, float radius, glm::vec4 inner, glm::vec4 outer) {
    Paint(shape, [=](glm::vec2 p) {
        return glm::mix(inner, outer, std::clamp(glm::length(p - centre) / std::max(radius, 1e-6f), 0.0f, 1.0f));
    });
}

std::vector<uint8_t> Raster::Rgba() const {
    std::vector<uint8_t> out;
    out.reserve(pixels_.size() * 4);
    for (const glm::vec4& px : pixels_) {
        const float a = std::clamp(px.a, 0.0f, 1.0f);
        // A fully transparent pixel has no colour to recover and becomes black, which also avoids
        // dividing by zero.
        const glm::vec3 rgb = a > 0.0f ? glm::vec3(px) / a : glm::vec3(0.0f);
        for (float c : {rgb.r, rgb.g, rgb.b, a}) {
            out.push_back(static_cast<uint8_t>(std::lround(std::clamp(c, 0.0f, 1.0f) * 255.0f)));
        }
    }
    return out;
}

} // namespace bb::uiart
