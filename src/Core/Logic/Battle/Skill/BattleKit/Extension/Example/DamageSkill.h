#pragma once

#include "Core/Logic/Battle/Skill/BattleKit/Core/Basic/BattleEnums.h"
#include "Core/Logic/Battle/Skill/BattleKit/Core/Basic/Skills/CacheHandle.h"
#include "Core/Logic/Battle/Skill/BattleKit/Core/Basic/Skills/WrappedSkillBase.h"
#include "Core/Share/Common/Vector3.h"

#include <memory>
#include <vector>

namespace bb {

class SkillSequence;

// A unit skill that hurts its target: the target search is cached for 0.5 s
// of logic time, and every sequence the skill starts is tracked, so that the
// skill can stop them all.
//
// One skill object serves every cast: a cast while an earlier cast's
// sequence still runs starts a second sequence, and both work on the
// skill's one target and state. A step never reaches through a missing
// target: a sequence that finds the skill without one stops every sequence
// of the skill (StopAll). OnDestroy (the caster leaves the battle) aborts
// them all, since their steps call back into this object.
class DamageSkill : public WrappedSkillBase {
public:
    bool SearchTarget() override;
    void OnDestroy() override;

    virtual bool CastCondition();
    virtual std::shared_ptr<UnitBase> FindTarget() = 0;

    // Sequences started and neither completed nor aborted yet.
    std::size_t LiveSequenceCount() const { return liveSequences.size(); }

protected:
    void OnCreate() override;
    void SetupAttributes(const SkillModel& model_) override;

    bool FindSkillTarget();
    // What every concrete skill's FindTarget returns: the pipeline's search
    // around the owner.
    std::shared_ptr<UnitBase> ClosedTarget() const;
    // A new sequence of the owner, tracked until it completes or is aborted.
    std::shared_ptr<SkillSequence> StartSequence();
    // Aborts one tracked sequence (none: nothing).
    void AbortSequence(const std::shared_ptr<SkillSequence>& running);
    // Aborts every tracked sequence; true when one was running.
    bool AbortAllSequences();
    // The target, or null when it is gone.
    std::shared_ptr<UnitBase> Target() const { return target.lock(); }
    // Stops every sequence of the skill and goes back to Normal (a step that
    // found no target).
    virtual void StopAll();

    std::unique_ptr<CacheHandle> cacheHandler;
    float castRange = 0;
    int32_t damage = 0;
    Vector3 size;
    BattleCamps targetCamp = BattleCamps::None;

private:
    std::vector<std::shared_ptr<SkillSequence>> liveSequences;
};

} // namespace bb
