/*
 * Looks up the parts of the hero's model by template field name and keeps them as references,
 * which the accessors turn into plain pointers on each call. Until Read has run, the references
 * name nothing.
 */
#include "Core/View/Battle/Player/PlayerComponents.h"

#include "Engine/Anim/Animator.h"
#include "Engine/Assets/TemplateFields.h"

namespace bb {

engine::Animator* PlayerComponents::animator() const {
    return _animator.Get();
}

void PlayerComponents::Read(const engine::TemplateFields& fields) {
    _animator = fields.ComponentRef<engine::Animator>("_animator");
    _playerCameraRoot = fields.NodeRef("_playerCameraRoot");
    _healthTransform = fields.NodeRef("_healthTransform");
    _atkEffectTransform = fields.NodeRef("_atkEffectTransform");
}

} // namespace bb
