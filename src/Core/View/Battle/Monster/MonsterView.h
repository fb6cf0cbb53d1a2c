#pragma once

#include "Engine/Core/Component.h"
#include "Engine/Core/Node.h"
#include "Engine/Core/Ref.h"

namespace engine {
class Animator;
class NavAgent;
} // namespace engine

namespace bb {

// The parts of a monster or boss model that its unit view drives: the
// animator, the bar anchors, the navigation agent, the point rocks and
// lasers leave from, the anchor of attack effects and the attack hint
// (hidden in the template; a skill boss shows it).
//
// Template fields (paths within the model): "_animator", "_healthTrans",
// "_attackTrans", "_sleepTrans", "_agent", "_fireTrans",
// "_atkEffectTransform", "_atkTips".
class MonsterView : public engine::Component {
public:
    engine::Animator* animator() const;
    engine::Node* healthTrans() const { return _healthTrans.Get(); }
    engine::Node* attackTrans() const { return _attackTrans.Get(); }
    engine::Node* sleepTrans() const { return _sleepTrans.Get(); }
    engine::NavAgent* agent() const;
    engine::Node* fireTrans() const { return _fireTrans.Get(); }
    engine::Node* atkEffectTransform() const { return _atkEffectTransform.Get(); }
    engine::Node* atkTips() const { return _atkTips.Get(); }

    void Read(const engine::TemplateFields& fields) override;

    engine::Ref<engine::Animator> _animator;
    engine::Ref<engine::Node> _healthTrans;
    engine::Ref<engine::Node> _attackTrans;
    engine::Ref<engine::Node> _sleepTrans;
    engine::Ref<engine::NavAgent> _agent;
    engine::Ref<engine::Node> _fireTrans;
    engine::Ref<engine::Node> _atkEffectTransform;
    engine::Ref<engine::Node> _atkTips;
};

} // namespace bb
