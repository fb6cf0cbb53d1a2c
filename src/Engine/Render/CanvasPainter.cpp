/*
 * Turns a canvas's draw items into textured triangles for the quad batch. An item that shows
 * becomes a fan of corners in its own node space: a full or cut-down rectangle or a radial wedge
 * for an image, a rectangle of rasterised text for a label. Each corner then passes through the
 * item's world matrix and the inverse of the canvas's, giving the canvas point that serves both
 * the mask test and the caller's placement. That inverse, the placement and the raster scale are
 * set when a paint starts, and the helpers read them from there.
 */
#include "Engine/Render/CanvasPainter.h"

#include "Engine/Core/Node.h"
#include "Engine/Render/SpriteTextures.h"
#include "Engine/Render/TextTextures.h"
#include "Engine/Ui/Alignment.h"
#include "Engine/Ui/Canvas.h"
#include "Engine/Ui/Image.h"
#include "Engine/Ui/Label.h"
#include "Engine/Ui/UiDrawItem.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

constexpr float kPi = 3.14159265358979f;

// An image without a material, or with a shader other than these two, leaves the mask's kind at
// its default.
QuadBatch::Mask MaskOf(const Image& image) {
    QuadBatch::Mask mask;
    if (!image.HasMaterial()) {
        return mask;
    }
    const Material& m = image.GetMaterial();
    const glm::vec4 center = m.GetVector("_Center");
    if (m.Shader() == "GuideMask") {
        mask.kind = QuadBatch::Mask::Kind::Rect;
        mask.halfSize = {m.GetFloat("_SliderX"), m.GetFloat("_SliderY")};
    } else if (m.Shader() == "CircleMask") {
        mask.kind = QuadBatch::Mask::Kind::Circle;
        mask.radius = m.GetFloat("_Slider");
    }
    mask.center = {center.x, center.y};
    return mask;
}

// The texture coordinate of a point of the rectangle (v = 0 at the top).
glm::vec2 UvIn(const engine::Rect& r, glm::vec2 p) {
    // The lower bound keeps a rectangle of zero width or height from dividing by zero.
    const glm::vec2 size(std::max(r.size.x, 1e-6f), std::max(r.size.y, 1e-6f));
    const glm::vec2 f = (p - r.min) / size;
    return {f.x, 1.0f - f.y};
}

// Where a ray from the rectangle's centre at `angle` (radians, from +x
// counter-clockwise) leaves it.
glm::vec2 OnBoundary(const engine::Rect& r, float angle) {
    const glm::vec2 half = r.size * 0.5f;
    const glm::vec2 dir(std::cos(angle), std::sin(angle));
    // The huge distance means the ray runs parallel to that pair of sides, so the other pair
    // decides. For a 100 x 50 rectangle at angle 0, tx is 50 and ty is 1e30, and the point lies 50
    // to the right of the centre.
    const float tx = std::abs(dir.x) > 1e-6f ? half.x / std::abs(dir.x) : 1e30f;
    const float ty = std::abs(dir.y) > 1e-6f ? half.y / std::abs(dir.y) : 1e30f;
    return r.Center() + dir * std::min(tx, ty);
}

// The filled part of a radial image: a fan from the centre, clockwise from
// the origin's side, through every corner it passes.
std::vector<glm::vec2> RadialOutline(const engine::Rect& r, int origin, float amount) {
    // Start angles by origin: 0 bottom, 1 right, 2 top, 3 left. Other values are clamped to this
    // range.
    static constexpr float kStart[] = {-kPi / 2, 0.0f, kPi / 2, kPi};
    const float start = kStart[std::clamp(origin, 0, 3)];
    const float sweep = 2.0f * kPi * amount;
    const glm::vec2 half = r.size * 0.5f;
    // Both ends of the sweep are outline points; corners strictly between them are added below.
    // From the top of a square with amount 0.25 the sweep is pi/2, the top right corner lies at
    // pi/4, and the outline is top middle, top right corner, right middle.
    std::vector<float> angles = {0.0f, sweep};
    for (glm::vec2 corner : {glm::vec2(half.x, half.y), glm::vec2(-half.x, half.y), glm::vec2(-half.x, -half.y),
                             glm::vec2(half.x, -half.y)}) {
        // Clockwise distance from the start to the corner.
        float d = std::fmod(start - std::atan2(corner.y, corner.x), 2.0f * kPi);
        // fmod keeps the sign of its first argument, so a negative distance is brought into 0 to 2
        // pi.
        d = d < 0.0f ? d + 2.0f * kPi : d;
        if (d > 0.0f && d < sweep) {
            angles.push_back(d);
        }
    }
    // The corners were found in a fixed order, not in order from the start; unsorted, the fan's
    // triangles would overlap.
    std::sort(angles.begin(), angles.end());
    std::vector<glm::vec2> outline;
    for (float a : angles) {
        // Angles grow counter-clockwise, so going clockwise means subtracting.
        outline.push_back(OnBoundary(r, start - a));
    }
    return outline;
}

} // namespace

CanvasPainter::CanvasPainter(QuadBatch& batch, SpriteTextures& sprites, TextTextures& texts)
    : batch_(batch), sprites_(sprites), texts_(texts) {}

void CanvasPainter::Paint(const Canvas& canvas, const Place& place, float pixelsPerUnit) {
    std::vector<UiDrawItem> items;
    canvas.CollectDrawItems(items);
    toCanvas_ = glm::inverse(canvas.GetNode().WorldMatrix());
    // Points at the caller's object, so it is valid only during this call and is cleared at the
    // end.
    place_ = &place;
    pixelsPerUnit_ = pixelsPerUnit;
    for (const UiDrawItem& item : items) {
        if (item.color.a <= 0.0f) {
            continue;
        }
        if (item.graphic->GetKind() == Graphic::Kind::Image) {
            PaintImage(item, static_cast<const Image&>(*item.graphic));
        } else {
            PaintLabel(item, static_cast<const Label&>(*item.graphic));
        }
    }
    place_ = nullptr;
}

QuadBatch::Vertex CanvasPainter::Vertex(const UiDrawItem& item, const Corner& corner) const {
    const glm::vec4 world = item.world * glm::vec4(corner.local, 0.0f, 1.0f);
    const glm::vec2 onCanvas(toCanvas_ * world);
    // The canvas point travels with the vertex as well as its placed position, because the mask's
    // hole is given in canvas units.
    return {(*place_)(onCanvas), corner.uv, item.color, onCanvas};
}

void CanvasPainter::Polygon(const UiDrawItem& item, unsigned texture, const QuadBatch::Mask& mask,
                            const std::vector<Corner>& fan) {
    // Every triangle shares the first corner, so the outline must be visible in full from it. Four
    // corners give two triangles; fewer than three give none.
    for (std::size_t i = 1; i + 1 < fan.size(); ++i) {
        batch_.Triangle(texture, mask, Vertex(item, fan[0]), Vertex(item, fan[i]), Vertex(item, fan[i + 1]));
    }
}

void CanvasPainter::PaintImage(const UiDrawItem& item, const Image& image) {
    const unsigned texture = sprites_.Get(image.Sprite()).Id();
    const QuadBatch::Mask mask = MaskOf(image);
    engine::Rect r = item.rect;
    const bool filled = image.GetType() == Image::Type::Filled;
    const float amount = filled ? image.FillAmount() : 1.0f;
    if (amount <= 0.0f) {
        return;
    }
    // A completely filled radial image needs no wedge and falls through to the plain rectangle.
    if (filled && image.GetFillMethod() == Image::FillMethod::Radial360 && amount < 1.0f) {
        std::vector<Corner> fan = {{r.Center(), UvIn(r, r.Center())}};
        for (glm::vec2 p : RadialOutline(r, image.FillOrigin(), amount)) {
            fan.push_back({p, UvIn(r, p)});
        }
        Polygon(item, texture, mask, fan);
        return;
    }
    engine::Rect shown = r;
    if (filled && image.GetFillMethod() == Image::FillMethod::Horizontal) {
        shown.size.x *= amount;
        // Origin 1 keeps the far edge in place. With x from 0 to 100 and amount 0.25, the shown
        // part is 75 to 100 for origin 1 and 0 to 25 otherwise.
        shown.min.x = image.FillOrigin() == 1 ? r.Max().x - shown.size.x : r.min.x;
    } else if (filled && image.GetFillMethod() == Image::FillMethod::Vertical) {
        shown.size.y *= amount;
        shown.min.y = image.FillOrigin() == 1 ? r.Max().y - shown.size.y : r.min.y;
    }
    const glm::vec2 lo = shown.min;
    const glm::vec2 hi = shown.Max();
    // Texture coordinates are taken within the full rectangle, not the shown part, so a partial
    // fill crops the sprite instead of squeezing it.
    Polygon(item, texture, mask,
            {{lo, UvIn(r, lo)},
             {{lo.x, hi.y}, UvIn(r, {lo.x, hi.y})},
             {hi, UvIn(r, hi)},
             {{hi.x, lo.y}, UvIn(r, {hi.x, lo.y})}});
}

void CanvasPainter::PaintLabel(const UiDrawItem& item, const Label& label) {
    const engine::Rect& r = item.rect;
    // Text is rasterised at its final pixel size: font size 24 at 1.5 pixels per unit gives 36.
    const int pixelSize = static_cast<int>(std::lround(static_cast<float>(label.FontSize()) * pixelsPerUnit_));
    const int wrap = static_cast<int>(r.size.x * pixelsPerUnit_);
    const GlTexture* text = texts_.Get(label.Text(), pixelSize, wrap, TextTextures::LinesOf(label.GetAlignment()));
    if (text == nullptr) {
        return;
    }
    // Back from raster pixels to canvas units, so the text covers as many units as its pixels
    // stand for.
    const glm::vec2 size = glm::vec2(text->Size()) / pixelsPerUnit_;
    const glm::vec2 fraction = AlignmentFraction(label.GetAlignment());
    // The fraction shares out the free space: text 80 wide in a rectangle of 200 at fraction 0.5
    // starts 60 from the left. Text larger than the rectangle makes the space negative and sticks
    // out.
    const float left = r.min.x + (r.size.x - size.x) * fraction.x;
    const float top = r.Max().y - (r.size.y - size.y) * fraction.y;
    const glm::vec2 lo(left, top - size.y);
    const glm::vec2 hi(left + size.x, top);
    // The texture's top row is at v = 0, hence v = 1 at the lower corners. The default mask is
    // used, as labels take none from a material.
    Polygon(item, text->Id(), QuadBatch::Mask{},
            {{lo, {0, 1}}, {{lo.x, hi.y}, {0, 0}}, {hi, {1, 0}}, {{hi.x, lo.y}, {1, 1}}});
}

} // namespace engine
