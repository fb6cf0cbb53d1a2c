#pragma once

#include "Core/Logic/Battle/Skill/BattleKit/Core/Basic/Skills/Chargers/Charger.h"
#include "Core/Logic/Battle/Skill/BattleKit/Core/Basic/Skills/IWrappedSkill.h"
#include "Core/Logic/Battle/Skill/BattleKit/Core/Basic/Skills/SkillSettings.h"
#include "Core/Logic/Battle/Skill/BattleKit/Core/Model/SkillModel.h"
#include "Core/Logic/Battle/Skill/BattleKit/Core/Skills/SkillUnit.h"
#include "Core/Share/Common/Vector3.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace bb {

class UnitBase;
struct UnitData;

// The base of every concrete skill: the cast state machine over SkillState,
// with a charger, settings and the model it was configured from.
//
// A concrete skill provides InternalCast (start the effect, normally by
// building a SkillSequence) and SetupAttributes (read its values from the
// model); it may override OnCreate (calling this one first), SearchTarget
// (find a target, fill `target` and `targetPosition`; true when found),
// EnterSpell (calling this one), EnterBackswing, Cancel (stop a running
// effect and go back to Normal) and OnDestroy.
//
// Skills are made with Create, CreateParamSkill or CreateStaticSkill and
// live in their owner's SkillRunner.
class WrappedSkillBase : public SkillUnit, public IWrappedSkill {
public:
    // A T with owner and, when a model is given, its settings, selectors and
    // attributes from the model; a model also allows forced casts.
    template <class T>
    static std::shared_ptr<T> Create(std::weak_ptr<UnitBase> owner, std::shared_ptr<SkillModel> model) {
        auto skill = std::make_shared<T>();
        WrappedSkillBase& base = *skill;
        base.owner = std::move(owner);
        base.OnCreate();
        if (model != nullptr) {
            base.ApplyModel(std::move(model));
            base.settings.canForceCast = true;
            base.SetupAttributes(*base.model);
        }
        return skill;
    }

    // As Create, and the model's turn, charger and target type.
    template <class T>
    static std::shared_ptr<T> CreateParamSkill(std::weak_ptr<UnitBase> owner, std::shared_ptr<SkillModel> model) {
        std::shared_ptr<T> skill = Create<T>(std::move(owner), model);
        WrappedSkillBase& base = *skill;
        if (model != nullptr) {
            base.ApplyCastParams(*model);
        }
        base.OnCreateAfter();
        return skill;
    }

    // A skill made by type (a factory); null when it makes nothing or no
    // wrapped skill. No OnCreateAfter, and no forced casts.
    static std::shared_ptr<WrappedSkillBase> CreateStaticSkill(const std::function<std::shared_ptr<ISkillUnit>()>& type,
                                                               std::weak_ptr<UnitBase> owner,
                                                               std::shared_ptr<SkillModel> model);

    // As a step.
    void SetOwner(std::weak_ptr<UnitBase> owner_) override { owner = std::move(owner_); }
    void OnStart() override {}
    void Execute() override {}
    // Cancels a cast whose target died while turning, charging or spelling.
    bool OnUpdate() override;
    void Complete() override {}

    // IWrappedSkill.
    int32_t Index() const override { return index; }
    void SetIndex(int32_t index_) override { index = index_; }
    void SetupRunner(SkillRunner* runner_) override { runner = runner_; }
    void ChangeState(SkillState state_) override { state = state_; }
    SkillState GetSkillState() const override { return state; }
    SkillSettings& GetSkillSettings() override { return settings; }
    Charger<>* GetCharger() const override { return charger.get(); }
    void AddListener(SkillState state_, Listener listener) override;
    void BroadCast(SkillState state_) override;
    Vector3 GetTargetPosition() const override { return targetPosition; }
    bool SearchTarget() override { return true; }
    void Cast() override;
    void ManualCast() override;
    void EnterSpell() override;
    void CastStage(int32_t index_) override;
    void EnterBackswing() override { state = SkillState::Backswing; }
    void CaseEnd() override { state = SkillState::Normal; }
    void Interrupt() override { state = SkillState::Normal; }
    void Cancel() override { state = SkillState::Normal; }
    // Normal and charged. A skill without a charger is never ready.
    bool Ready() override;
    void OnDestroy() override {}
    void OnExit() override {}

    virtual const std::string& skillAni() const { return skillAniName; }
    void TurnUpdate() {}
    bool IsMainSkill() const { return index == 0; }

    std::shared_ptr<SkillModel> model;

protected:
    virtual void OnCreate();
    virtual void OnCreateAfter() {}
    virtual void CastBegin();
    virtual void EnterCharge();
    virtual void InternalCast() = 0;
    virtual void SetupAttributes(const SkillModel& model_) = 0;

    // The owner's stat record, shared with the unit.
    std::shared_ptr<UnitData> attributes;
    std::shared_ptr<Charger<>> charger;
    std::map<SkillState, std::vector<Listener>> listeners;
    SkillRunner* runner = nullptr; // the runner that holds this skill
    SkillState state = SkillState::Normal;
    std::weak_ptr<UnitBase> target;
    Vector3 targetPosition;
    SkillSettings settings;

private:
    void ApplyModel(std::shared_ptr<SkillModel> model_);
    void ApplyCastParams(const SkillModel& model_);

    std::string skillAniName = "Skill1";
    int32_t index = 0;
};

} // namespace bb
