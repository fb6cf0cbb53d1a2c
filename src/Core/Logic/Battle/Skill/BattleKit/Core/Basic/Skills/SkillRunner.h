#pragma once

#include "Core/Logic/Battle/Skill/BattleKit/Core/Basic/Skills/Chargers/Charger.h"
#include "Core/Logic/Battle/Skill/BattleKit/Core/Basic/Skills/IWrappedSkill.h"
#include "Core/Logic/Battle/Skill/BattleKit/Core/Basic/Skills/SkillEnums.h"
#include "Core/Logic/Battle/Skill/BattleKit/Core/Utils/Tasks/ActionTaskQueue.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace bb {

// A unit's skills, in registration order, and their cast pipeline. A unit
// that casts owns one runner; the runner owns the skills.
//
// What the battle reaches: a boss builds its runner when it is set up
// (Init, then RegisterSkill of each skill made with
// WrappedSkillBase::CreateParamSkill), casts with
// ManualCastSkill(GetSkillByIndex(0), false) and, when it is released, calls
// OnDestroy and then DisposeSkill. With the default model a cast runs
// through all its states inside that one call.
//
// The rest (the per-tick update with automatic casts and cooldowns, the
// charge hooks, the queue of casts waiting for permission) is complete, but
// nothing in the game drives it yet.
class SkillRunner {
public:
    using CastBlocksFunc = std::function<SkillCastBlocks()>;
    using ExecuteSkillAction = std::function<void(IWrappedSkill&)>;
    using SkillHandler = std::function<void(IWrappedSkill&)>;

    virtual ~SkillRunner() = default;

    SkillRunner& Init(CastBlocksFunc castBlocks_, ExecuteSkillAction executeSkillAction_);
    // The skill's Index becomes its position.
    void RegisterSkill(const std::shared_ptr<IWrappedSkill>& skill);
    void DynamicRegisterSkill(const std::shared_ptr<IWrappedSkill>& skill);
    // The other skills keep their Index.
    void UnregisterSkill(const std::shared_ptr<IWrappedSkill>& skill);
    void DynamicUnregisterSkill(const std::shared_ptr<IWrappedSkill>& skill);
    void OnBattleStart();
    // Null for an index outside the list.
    const std::shared_ptr<IWrappedSkill>& GetSkillByIndex(int32_t index) const;
    const std::vector<std::shared_ptr<IWrappedSkill>>& GetAllSkills() const { return allSkills; }
    template <class T>
    std::shared_ptr<T> GetSkillObject() const {
        for (const auto& skill : allSkills) {
            if (auto typed = std::dynamic_pointer_cast<T>(skill)) {
                return typed;
            }
        }
        return nullptr;
    }
    template <class T>
    std::vector<std::shared_ptr<T>> GetAllSkillObject() const {
        std::vector<std::shared_ptr<T>> found;
        for (const auto& skill : allSkills) {
            if (auto typed = std::dynamic_pointer_cast<T>(skill)) {
                found.push_back(std::move(typed));
            }
        }
        return found;
    }
    void SetCastSkill(IWrappedSkill* skill) { castSkill = skill; }
    IWrappedSkill* CastSkill() const { return castSkill; }
    void OnDestroy();
    void OnExit();
    // Leaves the runner empty for good.
    void DisposeSkill();

    // A cast by hand: refused while a cast of the skill is under way; fills
    // the charger (if it has one) and asks for the cast.
    void ManualCastSkill(const std::shared_ptr<IWrappedSkill>& skill, bool forceCast);
    // Readies the skill and runs handler at once (canForceCast) or queues it.
    void ExecuteCastTask(const std::shared_ptr<IWrappedSkill>& skill, std::function<void()> handler, bool forceCast);

    // Once per battle tick: cooldowns, automatic casts, then the queue.
    void OnUpdate();
    void UpdateCdCharge();
    void UpdateSkillsLogic();
    virtual void UpdateSkill(const std::shared_ptr<IWrappedSkill>& skill);
    bool HandleAutoCast(const std::shared_ptr<IWrappedSkill>& skill);
    bool CanAutoCast(IWrappedSkill& skill) const;

    void SkillCharge(ChargeType chargeType, ChargeValue value);
    bool TryCastAttackSkills();
    bool HandleCastSkill(ChargeType type);
    void ForeachHandleSkill(ChargeType type, const SkillHandler& handler);
    void HandleSkillByCharge(IWrappedSkill& skill, ChargeType type, const SkillHandler& handler);
    void HandleCastByCharge(const std::shared_ptr<IWrappedSkill>& skill, ChargeType type);

    // The stages of the cast under way; each does nothing without one.
    void EnterSpell();
    void CastStage(int32_t index);
    void EnterBackswing();
    void OnCastEnd();
    void CancelCast();
    void Interrupt();
    // Lets the queue run its next task.
    void CastComplete();

    ActionTaskQueue* TaskQueue() const { return taskQueue.get(); }

protected:
    // Ends the cast under way with one of the skill's end stages and announces it.
    void EndCast(void (IWrappedSkill::*stage)(), SkillState announced, bool freeQueue);
    static bool HasChargeType(const IWrappedSkill& skill, ChargeType type);

    std::vector<std::shared_ptr<IWrappedSkill>> allSkills;
    CastBlocksFunc castBlocks;
    ExecuteSkillAction executeSkillAction;
    IWrappedSkill* castSkill = nullptr;
    std::unique_ptr<ActionTaskQueue> taskQueue;
};

} // namespace bb
