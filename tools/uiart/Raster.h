#pragma once

#include <cstdint>
#include <functional>
#include <glm/glm.hpp>
#include <vector>

namespace bb::uiart {

// A signed distance in pixels from a point to a shape's edge: negative
// inside. Points are pixel coordinates, x to the right, y downward, pixel
// centres at .5.
using Shape = std::function<float(glm::vec2 p)>;

namespace shapes {
Shape Box(glm::vec2 centre, glm::vec2 half, float radius = 0.0f);
Shape Circle(glm::vec2 centre, float radius);
Shape Ring(glm::vec2 centre, float radius, float thickness);
// A closed polygon (any winding; even-odd inside).
Shape Polygon(std::vector<glm::vec2> points);
Shape Segment(glm::vec2 a, glm::vec2 b, float halfWidth);
Shape Union(Shape a, Shape b);
Shape Subtract(Shape a, Shape b);
} // namespace shapes

// An RGBA picture drawn with antialiased shapes, composited "over".
class Raster {
public:
    Raster(int width, int height);

    int Width() const { return width_; }
    int Height() const { return height_; }

    void Fill(const Shape& shape, glm::vec4 color);
    // The same, looking only at the pixels of [min, max) (a shape known to lie there).
    void Fill(const Shape& shape, glm::vec4 color, glm::ivec2 min, glm::ivec2 max);
    // Colour blended from `top` at the shape's top row to `bottom` at its
    // bottom row (of the whole picture's height range given).
    void FillVertical(const Shape& shape, glm::vec4 top, glm::vec4 bottom, float fromY, float toY);
    // Colour from `inner` at the centre to `outer` at `radius`.
    void FillRadial(const Shape& shape, glm::vec2 centre, float radius, glm::vec4 inner, glm::vec4 outer);

    // Straight (not premultiplied) 8-bit RGBA rows, top to bottom.
    std::vector<uint8_t> Rgba() const;

private:
    void Blend(int x, int y, glm::vec4 color, float coverage);
    template <class ColorAt>
    void Paint(const Shape& shape, ColorAt colorAt, glm::ivec2 min, glm::ivec2 max);
    template <class ColorAt>
    void Paint(const Shape& shape, ColorAt colorAt) {
        Paint(shape, colorAt, glm::ivec2(0), glm::ivec2(width_, height_));
    }

    int width_;
    int height_;
    std::vector<glm::vec4> pixels_; // premultiplied
};

} // namespace bb::uiart
