#include "Core/Logic/Battle/Skill/BattleKit/Core/Systems/SkillSystem.h"

#include "Core/Logic/Battle/Skill/BattleKit/Core/Skills/SkillSequence.h"
#include "Core/Logic/Battle/Skill/BattleKit/Core/Utils/ObjectFactory/ObjectFactory.h"

#include <algorithm>

namespace bb {

void SkillSystem::Setup() {
    skillUnits.clear();
    removeList.clear();
    pendingPool.clear();
}

void SkillSystem::Register(std::shared_ptr<ISkillUnit> skillUnit) {
    skillUnits.push_back(std::move(skillUnit));
}

void SkillSystem::UnRegister(const std::shared_ptr<ISkillUnit>& skillUnit) {
    if (std::find(removeList.begin(), removeList.end(), skillUnit) == removeList.end()) {
        removeList.push_back(skillUnit);
    }
}

void SkillSystem::Simulate() {
    const std::size_t count = skillUnits.size();
    // Nothing leaves the list before LateSimulate, so the indices hold; the
    // size check only guards a VisualDestroy from inside a step.
    for (std::size_t i = 0; i < count && i < skillUnits.size(); ++i) {
        const std::shared_ptr<ISkillUnit> unit = skillUnits[i];
        if (unit->OnUpdate()) {
            unit->Complete();
            removeList.push_back(unit);
        }
    }
}

void SkillSystem::LateSimulate() {
    for (const std::shared_ptr<ISkillUnit>& unit : removeList) {
        const auto found = std::find(skillUnits.begin(), skillUnits.end(), unit);
        if (found != skillUnits.end()) {
            skillUnits.erase(found);
        }
    }
    removeList.clear();
    ReturnPendingToPool();
}

void SkillSystem::VisualDestroy() {
    skillUnits.clear();
    removeList.clear();
    ReturnPendingToPool();
}

void SkillSystem::AbortSequencesOf(const std::weak_ptr<UnitBase>& owner) {
    const std::weak_ptr<UnitBase> none;
    if (!owner.owner_before(none) && !none.owner_before(owner)) {
        return; // no owner: a sequence without one belongs to nobody
    }
    // Abort only adds to the removal list, so the walk is undisturbed.
    for (const std::shared_ptr<ISkillUnit>& unit : skillUnits) {
        auto* sequence = dynamic_cast<SkillSequence*>(unit.get());
        if (sequence == nullptr || !sequence->IsActive()) {
            continue;
        }
        const std::weak_ptr<UnitBase>& by = sequence->Owner();
        if (!by.owner_before(owner) && !owner.owner_before(by)) {
            sequence->Abort();
        }
    }
}

void SkillSystem::ReturnToPoolAfterLateSimulate(std::shared_ptr<SkillSequence> sequence) {
    pendingPool.push_back(std::move(sequence));
}

void SkillSystem::ReturnPendingToPool() {
    for (std::shared_ptr<SkillSequence>& sequence : pendingPool) {
        // One aborted after it completed is dropped like any aborted sequence.
        if (sequence->active) {
            ObjectFactory<SkillSequence>::Push(std::move(sequence));
        }
    }
    pendingPool.clear();
}

} // namespace bb
