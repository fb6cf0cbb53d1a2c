/*
 * Keeps the enabled sprites in a shared live list that Active exposes, and fills a sprite from its
 * template.
 */
#include "Engine/World/WorldSprite.h"

#include "Engine/Assets/TemplateFields.h"
#include "Engine/Core/LiveList.h"

namespace engine {

const std::vector<WorldSprite*>& WorldSprite::Active() {
    return LiveList<WorldSprite>::All();
}

void WorldSprite::OnEnable() {
    LiveList<WorldSprite>::Add(this);
}

void WorldSprite::OnDisable() {
    LiveList<WorldSprite>::Remove(this);
}

void WorldSprite::Read(const TemplateFields& fields) {
    // The current values serve as fallbacks, white and one unit square at first.
    sprite_ = fields.String("sprite", sprite_);
    color_ = fields.Vec4("color", color_);
    size_ = fields.Vec2("size", size_);
}

} // namespace engine
