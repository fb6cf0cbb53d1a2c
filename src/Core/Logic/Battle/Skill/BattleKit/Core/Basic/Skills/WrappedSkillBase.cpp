/*
 * Carries a skill from creation through its cast states. ManualCast looks for a target and calls
 * Cast, which registers the skill with its runner. An active skill then stops at Turn or Charge
 * until the runner's stages are called, while the other types go through all the stages in one
 * call. The state field links these steps: stage methods set it, and Ready and OnUpdate read it.
 */
#include "Core/Logic/Battle/Skill/BattleKit/Core/Basic/Skills/WrappedSkillBase.h"

#include "Core/Logic/Battle/Skill/BattleKit/Core/Basic/Skills/SkillRunner.h"
#include "Core/Logic/Battle/UnitBase.h"
#include "Core/Model/UnitData/UnitData.h"

#include <utility>

namespace bb {

std::shared_ptr<WrappedSkillBase>
WrappedSkillBase::CreateStaticSkill(const std::function<std::shared_ptr<ISkillUnit>()>& type,
                                    std::weak_ptr<UnitBase> owner, std::shared_ptr<SkillModel> model) {
    // Calling an empty std::function throws, so an empty factory is refused first.
    if (!type) {
        return nullptr;
    }
    std::shared_ptr<WrappedSkillBase> skill = std::dynamic_pointer_cast<WrappedSkillBase>(type());
    if (skill == nullptr) {
        return nullptr;
    }
    // The order matters: OnCreate locks the owner to fetch its attributes, and it resets the
    // settings, so a model applied before it would lose its skill type, turn flag and target type.
    skill->SetOwner(std::move(owner));
    skill->OnCreate();
    if (model != nullptr) {
        skill->ApplyModel(model);
        skill->ApplyCastParams(*model);
        skill->SetupAttributes(*model);
    }
    return skill;
}

// The model must not be null. Its selectors are taken as they stand, so SkillModel::Init has to
// run first; until then they match no unit.
void WrappedSkillBase::ApplyModel(std::shared_ptr<SkillModel> model_) {
    model = std::move(model_);
    settings.skillType = model->SkillType;
    targetSelector = model->Selector;
    damageSelector = model->DamageSelector;
}

void WrappedSkillBase::ApplyCastParams(const SkillModel& model_) {
    // Only exactly 1 turns: a TurnCast of 0 or 2 gives false.
    settings.turnCast = model_.TurnCast == 1;
    charger = Charger<>::Create(model_.ChargeType, model_.ChargeValue);
    settings.targetType = model_.TargetType;
}

void WrappedSkillBase::OnCreate() {
    settings = SkillSettings{};
    settings.targetType = TargetType::Point;
    // An expired owner leaves attributes null, which ManualCast checks for.
    const std::shared_ptr<UnitBase> unit = owner.lock();
    attributes = unit ? unit->unitData : nullptr;
}

bool WrappedSkillBase::OnUpdate() {
    const bool aiming = state == SkillState::Turn || state == SkillState::Charge || state == SkillState::Spell;
    if (aiming && settings.targetType == TargetType::Target && runner != nullptr) {
        // A target that was never set locks to null as well, so it cancels the cast just like a
        // dead one. From Casting onwards the target's death no longer matters here.
        const std::shared_ptr<UnitBase> aimed = target.lock();
        if (aimed == nullptr || aimed->IsDeath()) {
            runner->CancelCast();
        }
    }
    return true;
}

void WrappedSkillBase::AddListener(SkillState state_, Listener listener) {
    listeners[state_].push_back(std::move(listener));
}

void WrappedSkillBase::BroadCast(SkillState state_) {
    const auto found = listeners.find(state_);
    if (found == listeners.end()) {
        return;
    }
    // By index: a listener may add another.
    for (std::size_t i = 0; i < found->second.size(); ++i) {
        // Works on a copy, because a listener that adds another can make the vector reallocate and
        // move the stored callable while it is running.
        const Listener listener = found->second[i];
        if (listener) {
            listener(*this);
        }
    }
}

void WrappedSkillBase::ManualCast() {
    if (const std::shared_ptr<UnitBase> unit = owner.lock()) {
        unit->ManualCast();
    }
    // The base search always succeeds, so this branch serves skills that override it. A Point
    // skill without a target is cast at its owner's position; every other target type is
    // cancelled.
    if (!SearchTarget()) {
        if (settings.targetType != TargetType::Point) {
            if (runner != nullptr) {
                // CancelCast acts on the runner's current cast, so this skill has to be set as
                // that cast first.
                runner->SetCastSkill(this);
                runner->CancelCast();
            }
            return;
        }
        if (attributes != nullptr) {
            targetPosition = attributes->Pos;
        }
    }
    Cast();
}

void WrappedSkillBase::Cast() {
    if (runner == nullptr) {
        return; // a skill casts only from its runner
    }
    // Must come before the stages below, which do nothing while the runner has no cast skill.
    runner->SetCastSkill(this);
    if (settings.skillType == SkillType::Active) {
        if (const std::shared_ptr<UnitBase> unit = owner.lock()) {
            unit->Cast();
        }
        if (!settings.turnCast) {
            CastBegin();
        } else {
            state = SkillState::Turn;
            BroadCast(SkillState::Turn);
        }
        // The cast now waits for its driver to call the runner's stages.
        return;
    }
    // Stage 0 is the one that starts the effect. CastComplete comes last, so the queue moves on
    // only after this cast has ended.
    runner->EnterSpell();
    runner->CastStage(0);
    runner->EnterBackswing();
    runner->OnCastEnd();
    runner->CastComplete();
}

void WrappedSkillBase::CastBegin() {
    // The unit is told before the Charge listeners run.
    if (const std::shared_ptr<UnitBase> unit = owner.lock()) {
        unit->CastBegin(this);
    }
    EnterCharge();
}

void WrappedSkillBase::EnterCharge() {
    state = SkillState::Charge;
    BroadCast(SkillState::Charge);
}

void WrappedSkillBase::EnterSpell() {
    // Without AutoRelease the charger keeps its charge through this stage.
    if (charger != nullptr && charger->AutoRelease) {
        charger->Release();
    }
    state = SkillState::Spell;
}

void WrappedSkillBase::CastStage(int32_t index_) {
    if (index_ != 0) {
        return;
    }
    // Set before InternalCast so that the effect starts in Casting; listeners hear of it only once
    // InternalCast has returned. An index such as 1 leaves the state untouched.
    state = SkillState::Casting;
    InternalCast();
    BroadCast(SkillState::Casting);
}

bool WrappedSkillBase::Ready() {
    return state == SkillState::Normal && charger != nullptr && charger->Ready();
}

} // namespace bb
