/*
 * Builds timed skill effects as a queue of steps and plays them, one update per battle tick.
 * Sequence takes a pooled record and registers it with a skill system, the Append calls fill its
 * queue, and from then on the skill system calls OnUpdate until it returns true, then Complete.
 * Within an update the head step is updated; once finished it is dequeued and its successor
 * started on the spot. Complete runs the callables and ends in Recycle, which must leave the
 * record as new, because the pool hands it out again unreset.
 */
#include "Core/Logic/Battle/Skill/BattleKit/Core/Skills/SkillSequence.h"

#include "Core/Logic/Battle/Skill/BattleKit/Core/Model/BattleAttributes.h"
#include "Core/Logic/Battle/Skill/BattleKit/Core/Skills/SkillCallback.h"
#include "Core/Logic/Battle/Skill/BattleKit/Core/Skills/SkillInterval.h"
#include "Core/Logic/Battle/Skill/BattleKit/Core/Systems/SkillSystem.h"
#include "Core/Logic/Battle/Skill/BattleKit/Core/Utils/ObjectFactory/ObjectFactory.h"
#include "Core/Logic/Battle/UnitBase.h"
#include "Core/Logic/BattleScene.h"
#include "Core/Share/Log/Logger.h"

namespace bb {
namespace {

float UnitTimeScale() {
    return 1.0f;
}

std::shared_ptr<SkillSystem> RunningSkillSystem() {
    const BattleScene* scene = BattleScene::Instance();
    return scene != nullptr ? scene->GetSkillSystem() : nullptr;
}

} // namespace

std::shared_ptr<SkillSequence> SkillSequence::Sequence(std::weak_ptr<UnitBase> agent) {
    return Sequence(std::move(agent), RunningSkillSystem());
}

std::shared_ptr<SkillInterval> SkillSequence::Invoke(std::weak_ptr<UnitBase> agent, Action action, float delay) {
    return Invoke(std::move(agent), std::move(action), delay, RunningSkillSystem());
}

std::shared_ptr<SkillSequence> SkillSequence::Sequence(std::weak_ptr<UnitBase> agent,
                                                       const std::shared_ptr<SkillSystem>& system) {
    std::shared_ptr<SkillSequence> sequence = ObjectFactory<SkillSequence>::New();
    sequence->owner = std::move(agent);
    sequence->skillQueue = ObjectFactory<SkillUnitQueue>::New();
    sequence->system = system;
    if (system == nullptr) {
        Logger::LogError("SkillSequence: no battle is running; the sequence will not run");
        return sequence;
    }
    // Registered while still empty, so the steps must be appended before the next update: an empty
    // queue counts as finished.
    system->Register(sequence);
    return sequence;
}

std::shared_ptr<SkillInterval> SkillSequence::Invoke(std::weak_ptr<UnitBase> agent, Action action, float delay,
                                                     const std::shared_ptr<SkillSystem>& system) {
    std::shared_ptr<SkillSequence> sequence = Sequence(std::move(agent), system);
    std::shared_ptr<SkillInterval> wait = sequence->AppendInterval(delay);
    sequence->AppendCallback(std::move(action));
    // The wait goes back to its pool when it ends, so a pointer kept longer may refer to a record
    // reissued elsewhere.
    return wait;
}

void SkillSequence::Enqueue(std::shared_ptr<ISkillUnit> unit) {
    if (!skillQueue) {
        skillQueue = ObjectFactory<SkillUnitQueue>::New();
    }
    skillQueue->Enqueue(std::move(unit));
}

SkillSequence& SkillSequence::AppendCallback(Action callback) {
    std::shared_ptr<SkillCallback> step = ObjectFactory<SkillCallback>::New();
    step->callback = std::move(callback);
    Enqueue(std::move(step));
    return *this;
}

std::shared_ptr<SkillInterval> SkillSequence::AppendInterval(float interval) {
    std::shared_ptr<SkillInterval> step = ObjectFactory<SkillInterval>::New();
    step->interval = interval;
    step->SetTimeScale(&UnitTimeScale);
    Enqueue(step);
    return step;
}

SkillSequence& SkillSequence::Append(std::shared_ptr<ISkillUnit> skillUnit) {
    if (skillUnit != nullptr) {
        skillUnit->SetOwner(owner);
        Enqueue(std::move(skillUnit));
    }
    return *this;
}

SkillSequence& SkillSequence::OnRecycle(Action onRecycle_) {
    onRecycle = std::move(onRecycle_);
    return *this;
}

SkillSequence& SkillSequence::OnComplete(Action onComplete_) {
    onComplete.push_back(std::move(onComplete_));
    return *this;
}

SkillSequence& SkillSequence::OnUpdate(Action onUpdate) {
    onUpdateEvent.Subscribe(std::move(onUpdate));
    return *this;
}

SkillSequence& SkillSequence::OnBindDisconnect(Action onBindDisconnect_) {
    onBindDisconnect.Subscribe(std::move(onBindDisconnect_));
    return *this;
}

void SkillSequence::Bind(const std::shared_ptr<const BattleAttributes>& bindingTarget_) {
    bindingTarget = bindingTarget_;
    // An unset weak pointer and an expired one both lock to null; the flag tells never bound from
    // bound and gone. Passing null removes a binding.
    hasBindingTarget = bindingTarget_ != nullptr;
}

void SkillSequence::SetAutoExecute(bool autoExecute) {
    if (autoExecute) {
        return;
    }
    if (const std::shared_ptr<SkillSystem> running = system.lock()) {
        running->UnRegister(shared_from_this());
    }
}

void SkillSequence::Clear() {
    if (skillQueue) {
        skillQueue->Clear();
    }
}

void SkillSequence::Abort() {
    // Takes effect at once in the step loop, while the removal waits for LateSimulate. After
    // Recycle has reset system, only the flag is set, and the skill system then drops the record
    // instead of pooling it.
    active = false;
    if (const std::shared_ptr<SkillSystem> running = system.lock()) {
        running->UnRegister(shared_from_this());
    }
}

// Serves a sequence that is itself a step of another: startExecute keeps OnUpdate from starting
// the first step again.
void SkillSequence::StartIfNeeded() {
    if (!startExecute) {
        startExecute = true;
        ExecuteOne();
    }
}

bool SkillSequence::BindingLost() const {
    if (hasBindingTarget) {
        const std::shared_ptr<const BattleAttributes> target = bindingTarget.lock();
        if (target == nullptr || target->YHp <= 0) {
            return true;
        }
    }
    if (bindOwner) {
        // An owner that is gone counts as dead.
        const std::shared_ptr<UnitBase> unit = owner.lock();
        return unit == nullptr || unit->IsDeath();
    }
    return false;
}

bool SkillSequence::OnUpdate() {
    if (BindingLost()) {
        // The skill system calls Complete after the true below, so the completion callables must
        // go now; the recycle callable stays.
        onComplete.clear();
        if (onBindDisconnect.HasSubscribers()) {
            onBindDisconnect.Invoke();
        }
        return true;
    }
    // Several steps can pass in one update, and a wait's overshoot is not carried on. At 0.033 s
    // per update, a wait of 0.2 has about 0.002 left after six updates and ends in the seventh; a
    // second such wait is first counted down in that same update and ends in the thirteenth.
    while (active && skillQueue && !skillQueue->Empty()) {
        // Held here: a step's callable may clear the queue under it.
        const std::shared_ptr<ISkillUnit> head = skillQueue->Peek();
        if (!startExecute) {
            startExecute = true;
            head->OnStart();
            head->Execute();
        }
        if (!head->OnUpdate()) {
            break;
        }
        head->Complete();
        CompleteOne(head);
    }
    if (onUpdateEvent.HasSubscribers()) {
        onUpdateEvent.Invoke();
    }
    return !skillQueue || skillQueue->Empty();
}

void SkillSequence::ExecuteOne() {
    if (!skillQueue || skillQueue->Empty()) {
        return;
    }
    const std::shared_ptr<ISkillUnit> head = skillQueue->Peek();
    head->OnStart();
    head->Execute();
}

void SkillSequence::CompleteOne(const std::shared_ptr<ISkillUnit>& finished) {
    if (!skillQueue || skillQueue->Empty() || skillQueue->Peek() != finished) {
        return; // the queue was cleared while the step ran
    }
    // Dequeued before the next step starts, since a finished pooled step is already back in its
    // pool and the next callable may take it for a new step.
    skillQueue->Dequeue();
    if (active && !skillQueue->Empty()) {
        ExecuteOne();
    }
}

void SkillSequence::Complete() {
    // By index: a completion callable may add another. Moved out, since
    // Recycle drops them all anyway.
    for (std::size_t i = 0; i < onComplete.size(); ++i) {
        const Action action = std::move(onComplete[i]);
        if (action) {
            action();
        }
    }
    if (onRecycle) {
        const Action action = std::move(onRecycle);
        onRecycle = nullptr;
        action();
    }
    Recycle();
}

void SkillSequence::Recycle() {
    owner.reset();
    onComplete.clear();
    onRecycle = nullptr;
    startExecute = false;
    active = true;
    bindingTarget.reset();
    hasBindingTarget = false;
    onBindDisconnect.Clear();
    onUpdateEvent.Clear();
    bindOwner = false;
    if (skillQueue) {
        skillQueue->Clear();
        ObjectFactory<SkillUnitQueue>::Push(std::move(skillQueue));
        skillQueue = nullptr;
    }
    // Kept in a local because the record must not carry its old system into its next use. Without
    // a system there is no removal still due, so it can be pooled at once.
    std::shared_ptr<SkillSystem> running = system.lock();
    system.reset();
    if (running) {
        running->ReturnToPoolAfterLateSimulate(shared_from_this());
    } else {
        ObjectFactory<SkillSequence>::Push(shared_from_this());
    }
}

} // namespace bb
