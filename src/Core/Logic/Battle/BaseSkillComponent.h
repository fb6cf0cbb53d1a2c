#pragma once

#include "Core/Logic/Battle/SkillAttackStage.h"
#include "Core/Model/UnitData/UnitData.h"

#include <cstdint>
#include <functional>
#include <memory>

namespace bb {

class UnitBase;

// The attack timing of the skill boss: the cast at AtkDamageTimePercent of
// the swing, the end after the swing plus the SkillDuration of the unit's
// skill row (ConfigId x 100 + 1, read at every start).
class BaseSkillComponent {
public:
    void Init(UnitBase* unit, std::function<void()> attackAction, std::function<void()> finishedRecovery);
    void StartAtk();
    void Update();
    void Reset();
    void Release();

    SkillAttackStage GetBaseAttackStage() const { return attackStage; }
    int32_t StartAtkTime() const { return startAtkTime; }
    int32_t StartSkillTime() const { return startSkillTime; }
    int32_t EndSkillTime() const { return endSkillTime; }

private:
    UnitBase* host = nullptr;
    std::shared_ptr<UnitData> unitData;
    std::function<void()> damageCallBack;
    std::function<void()> finishedRecovery;
    SkillAttackStage attackStage = SkillAttackStage::None;
    int32_t startAtkTime = 0;
    int32_t startSkillTime = 0;
    int32_t endSkillTime = 0;
    bool missingRowLogged = false;
};

} // namespace bb
