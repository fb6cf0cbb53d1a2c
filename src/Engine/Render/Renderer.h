#pragma once

#include <glm/glm.hpp>
#include <memory>

namespace engine {

class CanvasPainter;
class GlMeshes;
class QuadBatch;
class SpriteTextures;
class TextTextures;
class WorldPass;

// Draws a frame of the game into the current GL context's framebuffer:
// the world pass (WorldPass), then the screen's camera canvases from the
// lowest sorting order up (CanvasPainter), over the whole viewport. The
// screen-space layout comes from Screen's size, so any viewport of the
// same shape shows the same picture.
//
// Needs a current OpenGL 3.3 core context for its whole life (GlWindow).
class Renderer {
public:
    Renderer();
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    void Render(glm::ivec2 viewport);
    // Draw calls of the canvas pass in the last frame.
    int CanvasDrawCalls() const { return canvasDrawCalls_; }

private:
    void DrawCanvases(glm::ivec2 viewport);

    std::unique_ptr<GlMeshes> meshes_;
    std::unique_ptr<QuadBatch> batch_;
    std::unique_ptr<SpriteTextures> sprites_;
    std::unique_ptr<TextTextures> texts_;
    std::unique_ptr<CanvasPainter> painter_;
    std::unique_ptr<WorldPass> world_;
    int canvasDrawCalls_ = 0;
};

} // namespace engine
