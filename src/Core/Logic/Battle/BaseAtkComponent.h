#pragma once

#include "Core/Logic/Battle/BaseAttackStage.h"
#include "Core/Model/UnitData/UnitData.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace bb {

class UnitBase;

// Cuts one attack of the hero, a monster or a boss into its moments by logic
// time: start-up, the effect moment, the hit (start-up -> recovery) and the
// end. Each moment happens at the first step at or after it; the effect test
// is strict, the hit and end tests are not, and all three can fall into one
// step (in that order). The owner's attack state starts and steps it; the
// state's exit resets it, which cuts an attack short.
class BaseAtkComponent {
public:
    using atkEffectDelegate = std::function<void(const std::string&)>;

    void Init(UnitBase* unit, std::function<void()> attackAction, std::function<void()> finishedRecovery,
              atkEffectDelegate atkEffectCallBack);
    // Without an AttackTarget nothing happens and the stage stays as it was.
    void StartAtk();
    void Update();
    // Stage None, every time 0, the effect not played.
    void Reset();
    // Reset, and the record dropped.
    void Release();

    BaseAttackStage GetBaseAttackStage() const { return attackStage; }
    int32_t StartAtkTime() const { return startAtkTime; }
    int32_t DamageTime() const { return damageTime; }
    int32_t AtkEffectTime() const { return atkEffectTime; }
    int32_t EndAtkTime() const { return endAtkTime; }
    bool IsAtkEffectPlayed() const { return isAtkEffectPlayed; }

    atkEffectDelegate AtkEffectDelegate;

private:
    int32_t EffectMoment() const;

    UnitBase* host = nullptr; // the owner (or the owner of the owning state)
    std::shared_ptr<UnitData> unitData;
    std::function<void()> damageCallBack;
    std::function<void()> finishedRecovery;
    BaseAttackStage attackStage = BaseAttackStage::None;
    int32_t startAtkTime = 0;
    int32_t damageTime = 0;
    int32_t atkEffectTime = 0;
    bool isAtkEffectPlayed = false;
    int32_t endAtkTime = 0;
};

} // namespace bb
