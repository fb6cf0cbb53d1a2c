/*
 * Fills the references to a monster model's parts from its template fields and hands them out to
 * the code that drives the model. The two accessors here return types that the header only
 * forward-declares.
 */
#include "Core/View/Battle/Monster/MonsterView.h"

#include "Engine/Anim/Animator.h"
#include "Engine/Assets/TemplateFields.h"
#include "Engine/World/NavAgent.h"

namespace bb {

engine::Animator* MonsterView::animator() const {
    return _animator.Get();
}

engine::NavAgent* MonsterView::agent() const {
    return _agent.Get();
}

// The strings must match the field names in the template data; they are looked up at run time, so
// the compiler can't notice a misspelt one.
void MonsterView::Read(const engine::TemplateFields& fields) {
    _animator = fields.ComponentRef<engine::Animator>("_animator");
    _healthTrans = fields.NodeRef("_healthTrans");
    _attackTrans = fields.NodeRef("_attackTrans");
    _sleepTrans = fields.NodeRef("_sleepTrans");
    _agent = fields.ComponentRef<engine::NavAgent>("_agent");
    _fireTrans = fields.NodeRef("_fireTrans");
    _atkEffectTransform = fields.NodeRef("_atkEffectTransform");
    _atkTips = fields.NodeRef("_atkTips");
}

} // namespace bb
