#pragma once

#include "Engine/Render/QuadBatch.h"

#include <functional>
#include <glm/glm.hpp>
#include <vector>

namespace engine {

class Canvas;
class Image;
class Label;
class SpriteTextures;
class TextTextures;
struct UiDrawItem;

// Draws what a canvas holds (its images and labels, in draw order) into a
// quad batch: images with their sprite, colour and fill (horizontal,
// vertical or radial; sliced images draw as simple ones), the mask
// materials' holes, and labels as text.
//
// Mask materials: shader "GuideMask" leaves out a rectangle of half
// extents ("_SliderX", "_SliderY") about "_Center" (x, y); shader
// "CircleMask" a circle of radius "_Slider" about "_Center". All in the
// canvas's own space (canvas units from its centre).
class CanvasPainter {
public:
    // Where a point of the canvas's space goes in the batch's space.
    using Place = std::function<glm::vec3(glm::vec2 canvasPoint)>;

    CanvasPainter(QuadBatch& batch, SpriteTextures& sprites, TextTextures& texts);

    // `pixelsPerUnit`: how many pixels of text raster one canvas unit gets.
    void Paint(const Canvas& canvas, const Place& place, float pixelsPerUnit);

private:
    struct Corner {
        glm::vec2 local; // in the graphic's node space
        glm::vec2 uv;
    };
    void PaintImage(const UiDrawItem& item, const Image& image);
    void PaintLabel(const UiDrawItem& item, const Label& label);
    QuadBatch::Vertex Vertex(const UiDrawItem& item, const Corner& corner) const;
    void Polygon(const UiDrawItem& item, unsigned texture, const QuadBatch::Mask& mask, const std::vector<Corner>& fan);

    QuadBatch& batch_;
    SpriteTextures& sprites_;
    TextTextures& texts_;
    // Per Paint call.
    glm::mat4 toCanvas_{1.0f};
    const Place* place_ = nullptr;
    float pixelsPerUnit_ = 1.0f;
};

} // namespace engine
