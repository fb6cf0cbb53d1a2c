#pragma once

#include "Core/Logic/Battle/Skill/BattleKit/Core/Skills/ISkillUnit.h"
#include "Core/Logic/Battle/Skill/BattleKit/Core/Skills/SkillUnitQueue.h"
#include "Core/Logic/Battle/Skill/BattleKit/Core/Utils/ActionEvent.h"

#include <functional>
#include <memory>
#include <vector>

namespace bb {

class BattleAttributes;
class SkillInterval;
class SkillSystem;

// A skill's effect as a first-in-first-out queue of steps (callbacks and
// waits) that the battle's skill system advances once per tick. Sequences,
// their queues and their steps are pooled records: a skill that keeps a
// sequence must drop it when the sequence completes (in its OnComplete),
// since the pool hands the record out again.
//
//     auto seq = SkillSequence::Sequence(owner);
//     seq->AppendCallback([this] { Hit(); });
//     seq->AppendInterval(0.2f);
//     seq->OnComplete([this] { sequence = nullptr; });
//
// The sequence takes its first step in the tick after it was built.
class SkillSequence : public ISkillUnit, public std::enable_shared_from_this<SkillSequence> {
public:
    using Action = std::function<void()>;

    // A sequence from the pool, owned by agent and registered with the
    // running battle's skill system. With no battle running it is logged and
    // never runs.
    static std::shared_ptr<SkillSequence> Sequence(std::weak_ptr<UnitBase> agent);
    // The same with a given skill system.
    static std::shared_ptr<SkillSequence> Sequence(std::weak_ptr<UnitBase> agent,
                                                   const std::shared_ptr<SkillSystem>& system);
    // A sequence that waits delay seconds and then runs action; returns the wait.
    static std::shared_ptr<SkillInterval> Invoke(std::weak_ptr<UnitBase> agent, Action action, float delay);
    static std::shared_ptr<SkillInterval> Invoke(std::weak_ptr<UnitBase> agent, Action action, float delay,
                                                 const std::shared_ptr<SkillSystem>& system);

    // Building.
    SkillSequence& AppendCallback(Action callback);
    // Returns the wait step, whose time scale can then be replaced.
    std::shared_ptr<SkillInterval> AppendInterval(float interval);
    // Null is ignored; otherwise the step gets this sequence's owner.
    SkillSequence& Append(std::shared_ptr<ISkillUnit> skillUnit);
    SkillSequence& OnComplete(Action onComplete_);
    // Runs once as the finished sequence goes back to the pool, whether its
    // steps ran out or its binding was lost (which drops the completion
    // callables); never after an abort. One per sequence: for whoever keeps
    // track of the record.
    SkillSequence& OnRecycle(Action onRecycle_);
    SkillSequence& OnUpdate(Action onUpdate);
    SkillSequence& OnBindDisconnect(Action onBindDisconnect_);
    // The sequence ends, without its completion callables, once the bound
    // record's hit points are gone (or the record itself is).
    void Bind(const std::shared_ptr<const BattleAttributes>& bindingTarget_);
    // The sequence ends, without its completion callables, once its owner is dead or gone.
    void BindOwner() { bindOwner = true; }
    // false takes the sequence out of its skill system; true does nothing.
    void SetAutoExecute(bool autoExecute);
    SkillSequence& SetTimeScaleState() { return *this; }
    // Drops the queued steps.
    void Clear();

    // Running.
    // Stops the sequence for good: no further step and no completion
    // callable runs, it leaves the skill system at the end of the tick and
    // never goes back to the pool.
    void Abort();
    void StartIfNeeded();

    void SetOwner(std::weak_ptr<UnitBase> owner_) override { owner = std::move(owner_); }
    void OnStart() override { StartIfNeeded(); }
    void Execute() override {}
    // One update: true when the sequence is finished.
    bool OnUpdate() override;
    // Runs the completion callables, then Recycle.
    void Complete() override;
    // Clears the record and returns it (and its queue) to the pools.
    void Recycle();

    bool IsActive() const { return active; }
    std::size_t StepCount() const { return skillQueue ? skillQueue->Count() : 0; }
    const std::weak_ptr<UnitBase>& Owner() const { return owner; }

private:
    friend class SkillSystem;

    void ExecuteOne();
    void CompleteOne(const std::shared_ptr<ISkillUnit>& finished);
    bool BindingLost() const;
    void Enqueue(std::shared_ptr<ISkillUnit> unit);

    std::vector<Action> onComplete;
    Action onRecycle;
    std::shared_ptr<SkillUnitQueue> skillQueue;
    std::weak_ptr<UnitBase> owner;
    bool startExecute = false;
    bool active = true;
    bool hasBindingTarget = false;
    std::weak_ptr<const BattleAttributes> bindingTarget;
    ActionEvent onBindDisconnect;
    ActionEvent onUpdateEvent;
    bool bindOwner = false;
    // The system it is registered with; sequences never reach another battle's.
    std::weak_ptr<SkillSystem> system;
};

} // namespace bb
