#pragma once

#include "Core/Logic/Battle/Skill/BattleKit/Core/Skills/ISkillUnit.h"
#include "Core/Logic/Battle/Skill/BattleKit/Core/Systems/BaseSystem.h"

#include <memory>
#include <vector>

namespace bb {

class SkillSequence;

// The battle's list of running skill steps (in practice, skill sequences).
// The battle scene owns one per battle (as a shared_ptr: sequences keep a weak
// reference to the system they run in) and drives it from its tick:
//
//     Setup()          once, when the battle scene is set up;
//     Simulate()       first thing in every battle tick: every registered
//                      step is updated once, and the finished ones complete;
//     LateSimulate()   last thing in every battle tick (after the units and
//                      the removal of dead units): finished and unregistered
//                      steps leave the list;
//     VisualDestroy()  when the battle is left: everything is dropped
//                      without completing.
class SkillSystem : public BaseSystem {
public:
    void Setup() override;
    void Init() override {}
    void GameStart() override {}
    void Simulate() override;
    void LateSimulate() override;
    void Visualize() override {}
    void LateVisualize() override {}
    void GameEnd() override {}
    void Destroy() override {}
    void VisualDestroy() override;

    // Appended; no duplicate check. A step registered during Simulate is
    // first updated in the next tick.
    void Register(std::shared_ptr<ISkillUnit> skillUnit);
    // Deferred: the step stays listed, and is still updated, until LateSimulate.
    void UnRegister(const std::shared_ptr<ISkillUnit>& skillUnit);

    // Aborts every running sequence that owner started, so that nothing a
    // unit cast outlives it: a boss calls this when it is released.
    void AbortSequencesOf(const std::weak_ptr<UnitBase>& owner);

    // A completed sequence goes back to its pool only after this tick's
    // LateSimulate, so that the removal still due for it cannot take away
    // the same record re-issued to a new cast in the meantime.
    void ReturnToPoolAfterLateSimulate(std::shared_ptr<SkillSequence> sequence);

    const std::vector<std::shared_ptr<ISkillUnit>>& SkillUnits() const { return skillUnits; }

private:
    void ReturnPendingToPool();

    std::vector<std::shared_ptr<ISkillUnit>> skillUnits;
    std::vector<std::shared_ptr<ISkillUnit>> removeList;
    std::vector<std::shared_ptr<SkillSequence>> pendingPool;
};

} // namespace bb
