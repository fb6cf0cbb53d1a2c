#pragma once

#include "Engine/Core/FrameLoop.h"
#include "Engine/Core/Input.h"
#include "Engine/Core/Node.h"
#include "Engine/Core/Time.h"
#include "Engine/Ui/Canvas.h"
#include "Engine/Ui/Image.h"
#include "Engine/Ui/RectTransform.h"
#include "Engine/Ui/UiSystem.h"
#include "support/EngineFixture.h"

#include <glm/glm.hpp>
#include <string>

namespace support {

// A test over a fresh engine with the UI toolkit's components registered.
class UiTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        engine::UiSystem::RegisterComponents();
    }

    // A camera canvas node at `position` (the screen stays 1080 x 1920).
    static engine::Canvas& MakeCanvas(glm::vec3 position = glm::vec3(0.0f)) {
        engine::Node* node = engine::Node::Create("Canvas");
        node->SetLocalPosition(position);
        node->AddComponent<engine::RectTransform>();
        auto& canvas = node->AddComponent<engine::Canvas>();
        canvas.SetMode(engine::Canvas::Mode::Camera);
        return canvas;
    }

    // A rectangle under `parent`, placed by its anchors, pivot, anchored
    // position and size delta.
    static engine::RectTransform& MakeRect(engine::Node* parent, std::string name, glm::vec2 anchorMin,
                                           glm::vec2 anchorMax, glm::vec2 pivot, glm::vec2 anchored,
                                           glm::vec2 sizeDelta) {
        engine::Node* node = engine::Node::Create(std::move(name), parent);
        auto& rect = node->AddComponent<engine::RectTransform>();
        rect.SetAnchors(anchorMin, anchorMax);
        rect.SetPivot(pivot);
        rect.SetSizeDelta(sizeDelta);
        rect.SetAnchoredPosition(anchored);
        return rect;
    }

    // A centred box of `size` at canvas offset `at`, with an image.
    static engine::Image& MakeBox(engine::Node* parent, std::string name, glm::vec2 at, glm::vec2 size) {
        auto& rect = MakeRect(parent, std::move(name), glm::vec2(0.5f), glm::vec2(0.5f), glm::vec2(0.5f), at, size);
        return rect.GetNode().AddComponent<engine::Image>();
    }

    // One frame of 1/30 s with the pointer at `screen` (held or not).
    static void PointerFrame(glm::vec2 screen, bool held) {
        engine::Input::BeginFrame();
        engine::Input::SetPointer(screen, held);
        engine::FrameLoop::RunFrame(engine::Time::kDefaultFixedDeltaTime, 1);
    }
};

} // namespace support
