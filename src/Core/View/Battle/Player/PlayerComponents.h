#pragma once

#include "Engine/Core/Component.h"
#include "Engine/Core/Node.h"
#include "Engine/Core/Ref.h"

namespace engine {
class Animator;
} // namespace engine

namespace bb {

// The parts of the hero's model that its unit view drives: the animator, the
// health bar's anchor and the anchor of attack and sword-skill effects. (The
// camera root is part of the model but nothing reads it.)
//
// Template fields (paths within the model): "_animator", "_playerCameraRoot",
// "_healthTransform", "_atkEffectTransform".
class PlayerComponents : public engine::Component {
public:
    engine::Animator* animator() const;
    engine::Node* PlayerCameraRoot() const { return _playerCameraRoot.Get(); }
    engine::Node* HealthTransform() const { return _healthTransform.Get(); }
    engine::Node* AtkEffectTransform() const { return _atkEffectTransform.Get(); }

    void Read(const engine::TemplateFields& fields) override;

    engine::Ref<engine::Animator> _animator;
    engine::Ref<engine::Node> _playerCameraRoot;
    engine::Ref<engine::Node> _healthTransform;
    engine::Ref<engine::Node> _atkEffectTransform;
};

} // namespace bb
