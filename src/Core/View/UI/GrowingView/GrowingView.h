#pragma once

#include "Core/View/UI/GrowingView/GrowingViewComponents.h"
#include "Core/View/UI/UIBase/Base/ViewBase.h"
#include "Engine/Core/Ref.h"

#include <array>
#include <glm/glm.hpp>
#include <utility>
#include <vector>

namespace engine {
class Node;
class RectTransform;
} // namespace engine

namespace bb {

// A debug board with one draggable block whose position only goes to the
// log. It measures in a canvas scale of 0.01, the camera canvas's scale.
class GrowingView : public ViewBase {
public:
    static constexpr float kCanvasScale = 0.01f;

    GrowingView() { isUpdateEnable = true; }

    void OnInstall() override;
    void OnUnInstall() override;
    void BindComponents() override;
    void UnbindComponents() override;
    void OnOpen(CoreEvent& coreEvent) override;
    void OnClose(CoreEvent& coreEvent) override;
    void Update() override {}
    void OnRelease() override {}
    void OnReciveEvent(CoreEvent&) override {}

    void OnDrag(engine::Node* obj);
    void OnPointerUp(engine::Node* obj);
    bool CheckInRange(glm::vec3 p) const;
    std::pair<int32_t, int32_t> GetBoardPos(glm::vec3 p) const;

    GrowingViewComponents* LoadComponents() const { return loadComponents.Get(); }
    engine::Node* DragBlock() const { return dragBlock.Get(); }
    std::size_t CopyCount() const { return copies.size(); }

private:
    void ReturnCopies();

    engine::Ref<GrowingViewComponents> loadComponents;
    std::array<std::array<glm::vec3, 10>, 9> board{};
    glm::vec2 blockSize{0.0f};
    engine::Ref<engine::RectTransform> canvasRect;
    glm::vec3 stPos{0.0f};
    engine::Ref<engine::Node> dragBlock;
    // Every "Block" copy this opening took, given back when it closes.
    std::vector<engine::Ref<engine::Node>> copies;
};

} // namespace bb
