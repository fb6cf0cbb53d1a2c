#pragma once

#include "Core/Logic/Battle/Skill/BattleKit/Core/Basic/Skills/Chargers/Charger.h"
#include "Core/Logic/Battle/Skill/BattleKit/Core/Basic/Skills/SkillEnums.h"
#include "Core/Logic/Battle/Skill/BattleKit/Core/Basic/Skills/SkillSettings.h"
#include "Core/Share/Common/Vector3.h"

#include <cstdint>
#include <functional>

namespace bb {

class SkillRunner;

// A skill as its runner sees it: a small state machine over SkillState with
// a charger and settings that choose the cast path.
class IWrappedSkill {
public:
    using Listener = std::function<void(IWrappedSkill&)>;

    virtual ~IWrappedSkill() = default;

    virtual int32_t Index() const = 0;
    virtual void SetIndex(int32_t index) = 0;
    virtual void SetupRunner(SkillRunner* runner) = 0;
    virtual void ChangeState(SkillState state) = 0;
    virtual SkillState GetSkillState() const = 0;
    virtual SkillSettings& GetSkillSettings() = 0;
    // Null for a skill configured with a charge type no charger exists for.
    virtual Charger<>* GetCharger() const = 0;
    virtual void AddListener(SkillState state, Listener listener) = 0;
    virtual bool SearchTarget() = 0;
    virtual void Cast() = 0;
    virtual void ManualCast() = 0;
    virtual void EnterSpell() = 0;
    virtual void CastStage(int32_t index) = 0;
    virtual void EnterBackswing() = 0;
    virtual void CaseEnd() = 0;
    virtual void Interrupt() = 0;
    virtual void Cancel() = 0;
    virtual bool Ready() = 0;
    virtual void OnDestroy() = 0;
    virtual void OnExit() = 0;
    virtual void BroadCast(SkillState state) = 0;
    virtual Vector3 GetTargetPosition() const = 0;
    // The skill as a step: started when the battle starts, updated by the runner.
    virtual void OnStart() = 0;
    virtual bool OnUpdate() = 0;
};

} // namespace bb
