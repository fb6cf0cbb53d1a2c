/*
 * Draws one frame in two passes that share one batch and one set of sprite and text caches. Render
 * sets the viewport, lets the world pass clear and fill it, then paints the screen canvases on
 * top. EndFrame comes last because both passes may ask for texts, and it ages that cache by a
 * frame.
 */
#include "Engine/Render/Renderer.h"

#include "Engine/Core/Node.h"
#include "Engine/Render/CanvasPainter.h"
#include "Engine/Render/GlMeshes.h"
#include "Engine/Render/QuadBatch.h"
#include "Engine/Render/SpriteTextures.h"
#include "Engine/Render/TextTextures.h"
#include "Engine/Render/WorldPass.h"
#include "Engine/Ui/Canvas.h"
#include "Engine/Ui/RectTransform.h"
#include "Engine/Ui/Screen.h"

#include <algorithm>
#include <epoxy/gl.h>

namespace engine {

// Members are built in the header's order, so the batch and caches exist before the painter and
// world pass take references to them.
Renderer::Renderer()
    : meshes_(std::make_unique<GlMeshes>()), batch_(std::make_unique<QuadBatch>()),
      sprites_(std::make_unique<SpriteTextures>()), texts_(std::make_unique<TextTextures>()),
      painter_(std::make_unique<CanvasPainter>(*batch_, *sprites_, *texts_)),
      world_(std::make_unique<WorldPass>(*meshes_, *batch_, *sprites_, *texts_, *painter_)) {}

// Defined here because the header only forward-declares the types the unique_ptrs must delete.
Renderer::~Renderer() = default;

void Renderer::Render(glm::ivec2 viewport) {
    glViewport(0, 0, viewport.x, viewport.y);
    world_->Draw(viewport);
    DrawCanvases(viewport);
    texts_->EndFrame();
}

void Renderer::DrawCanvases(glm::ivec2 viewport) {
    std::vector<const Canvas*> canvases;
    for (const Canvas* canvas : Canvas::Live()) {
        if (canvas->GetMode() == Canvas::Mode::Camera && canvas->IsRoot()) {
            canvases.push_back(canvas);
        }
    }
    // Stable, so canvases of equal order keep their order from Live().
    std::stable_sort(canvases.begin(), canvases.end(),
                     [](const Canvas* a, const Canvas* b) { return a->SortingOrder() < b->SortingOrder(); });
    glDisable(GL_DEPTH_TEST);
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    batch_->Begin(glm::mat4(1.0f));
    const glm::vec2 screen = Screen::Size();
    for (const Canvas* canvas : canvases) {
        const float canvasWidth = std::max(canvas->Rect().GetRect().size.x, 1.0f);
        // A 540 pixel viewport over a canvas 1080 units wide gives 0.5.
        const float pixelsPerUnit = static_cast<float>(viewport.x) / canvasWidth;
        painter_->Paint(
            *canvas,
            [canvas, screen](glm::vec2 p) {
                // Maps 0..size to -1..1: x = 270 on a 540 wide screen becomes 0, the middle.
                const glm::vec2 ndc = canvas->CanvasPointToScreen(p) / screen * 2.0f - 1.0f;
                return glm::vec3(ndc, 0.0f);
            },
            pixelsPerUnit);
    }
    batch_->Flush();
    canvasDrawCalls_ = batch_->DrawCalls();
}

} // namespace engine
