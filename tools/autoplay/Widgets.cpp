/*
 * Turns interface nodes into screen points and tells whether a press there would land on them.
 * TapPoint combines the two questions, taking the point from Centre and checking it with the
 * raycast in Reaches. OpenGround asks the reverse and looks for a point that no click listener
 * claims.
 */
#include "autoplay/Widgets.h"

#include "Core/View/UI/UIBase/Base/ViewMgr.h"
#include "Core/View/UI/UIBase/Common/ClickListener.h"
#include "Engine/Core/Node.h"
#include "Engine/Ui/Canvas.h"
#include "Engine/Ui/EventSystem.h"
#include "Engine/Ui/RectTransform.h"
#include "Engine/Ui/Screen.h"

#include <array>

namespace bb::autoplay {

glm::vec2 Widgets::ScreenOf(glm::vec3 world) {
    const engine::Canvas* canvas = ViewMgr::Instance().UiCanvas();
    return canvas != nullptr ? canvas->WorldToScreenPoint(world) : glm::vec2(world);
}

std::optional<glm::vec2> Widgets::Centre(const engine::Node* widget) {
    if (widget == nullptr || !widget->ActiveInHierarchy()) {
        return std::nullopt;
    }
    const auto* rect = widget->GetComponent<engine::RectTransform>();
    if (rect == nullptr) {
        return ScreenOf(widget->Position());
    }
    // Corners 0 and 2 lie opposite each other, so their mean is the middle wherever the pivot is:
    // (0, 0) and (200, 80) give (100, 40).
    const std::array<glm::vec3, 4> corners = rect->WorldCorners();
    return ScreenOf((corners[0] + corners[2]) * 0.5f);
}

bool Widgets::Reaches(glm::vec2 screen, const engine::Node& widget) {
    const engine::Node* hit = engine::EventSystem::Raycast(screen);
    return hit != nullptr && (hit == &widget || hit->IsChildOf(widget));
}

std::optional<glm::vec2> Widgets::TapPoint(const engine::Node* widget) {
    const std::optional<glm::vec2> centre = Centre(widget);
    // Reaches needs a real widget, and a found centre proves there is one, so the order of the
    // tests matters.
    if (!centre || !Reaches(*centre, *widget)) {
        return std::nullopt;
    }
    return centre;
}

// Down the middle of the screen, between the level label and the buttons.
std::optional<glm::vec2> Widgets::OpenGround() {
    const glm::vec2 size = engine::Screen::Size();
    for (const float up : {0.55f, 0.45f, 0.65f, 0.35f}) {
        const glm::vec2 point(size.x * 0.5f, size.y * up);
        const engine::Node* hit = engine::EventSystem::Raycast(point);
        bool takesPress = false;
        // A listener on a parent can take a press that hits its child, so the whole chain upwards
        // is searched.
        for (const engine::Node* n = hit; n != nullptr && !takesPress; n = n->Parent()) {
            takesPress = n->GetComponent<ClickListener>() != nullptr;
        }
        if (!takesPress) {
            return point;
        }
    }
    return std::nullopt;
}

} // namespace bb::autoplay
