#pragma once

#include "Engine/Core/Component.h"

#include <glm/glm.hpp>
#include <string>
#include <vector>

namespace engine {

// A sprite standing in the world: a rectangle of `size` world units in its
// node's x-y plane, centred on the node and tinted by its colour (alpha
// included), seen like a world label.
//
// Template fields: "sprite" (an asset name; empty: a plain rectangle of the
// colour), "color", "size" ([1, 1]).
class WorldSprite final : public Component {
public:
    const std::string& Sprite() const { return sprite_; }
    void SetSprite(std::string sprite) { sprite_ = std::move(sprite); }
    glm::vec4 Color() const { return color_; }
    void SetColor(glm::vec4 color) { color_ = color; }
    glm::vec2 Size() const { return size_; }
    void SetSize(glm::vec2 size) { size_ = size; }

    static const std::vector<WorldSprite*>& Active();

    void OnEnable() override;
    void OnDisable() override;
    void Read(const TemplateFields& fields) override;

private:
    std::string sprite_;
    glm::vec4 color_{1.0f};
    glm::vec2 size_{1.0f};
};

} // namespace engine
