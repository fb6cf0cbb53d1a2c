#pragma once

#include "Engine/Core/Component.h"
#include "Engine/Ui/Alignment.h"

#include <glm/glm.hpp>
#include <string>
#include <vector>

namespace engine {

// Text standing in the world, in its node's x-y plane, read from the side
// its node's forward points away from (a billboard that keeps its forward
// along the camera's faces the camera). The font size is in the same units
// as on the canvas, where one unit is 0.01 world units (before the node's
// scale); the alignment places the text about the node's origin.
//
// Template fields: "text", "color", "fontSize" (36), "alignment"
// (MiddleCenter).
class WorldLabel final : public Component {
public:
    static constexpr float kUnit = 0.01f;

    const std::string& Text() const { return text_; }
    void SetText(std::string text) { text_ = std::move(text); }
    glm::vec4 Color() const { return color_; }
    void SetColor(glm::vec4 color) { color_ = color; }
    int FontSize() const { return fontSize_; }
    void SetFontSize(int size) { fontSize_ = size; }
    Alignment GetAlignment() const { return alignment_; }
    void SetAlignment(Alignment alignment) { alignment_ = alignment; }

    static const std::vector<WorldLabel*>& Active();

    void OnEnable() override;
    void OnDisable() override;
    void Read(const TemplateFields& fields) override;

private:
    std::string text_;
    glm::vec4 color_{1.0f};
    int fontSize_ = 36;
    Alignment alignment_ = Alignment::MiddleCenter;
};

} // namespace engine
