#pragma once

#include "Core/Logic/Battle/SkillAttackStage.h"
#include "Core/Model/UnitData/UnitData.h"

#include <cstdint>
#include <functional>
#include <memory>

namespace bb {

class UnitBase;

// The attack timing of the freezing boss: start-up, the freeze moment, then
// either recovery or, while the hero stays frozen, a hold in SkillRelease
// that the hero's freeze state ends (it sets SkillRecovery); the attack ends
// at the first step at or after its end moment once recovery is reached.
// The freeze state keeps a weak reference to it.
class FrozenSkillComponent : public std::enable_shared_from_this<FrozenSkillComponent> {
public:
    void Init(UnitBase* unit, std::function<void()> attackAction, std::function<void()> finishedRecovery);
    void StartAtk();
    void Update();
    void Reset();
    void Release();

    // Read and written: the hero's freeze state ends the hold.
    SkillAttackStage BaseSkillStage = SkillAttackStage::None;

    int32_t StartAtkTime() const { return startAtkTime; }
    int32_t DamageTime() const { return damageTime; }
    int32_t EndAtkTime() const { return endAtkTime; }

private:
    // At the freeze moment: hands this component to a hero that froze.
    bool HandOverToFrozenHero();

    UnitBase* host = nullptr;
    std::shared_ptr<UnitData> unitData;
    std::function<void()> damageCallBack;
    std::function<void()> finishedRecovery;
    int32_t startAtkTime = 0;
    int32_t damageTime = 0;
    int32_t endAtkTime = 0;
};

} // namespace bb
