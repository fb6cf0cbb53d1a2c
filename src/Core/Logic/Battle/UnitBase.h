#pragma once

#include "Core/Model/UnitData/UnitData.h"
#include "Core/Share/Common/Vector3.h"

#include <cstdint>
#include <memory>

namespace bb {

class SkillUnit;

// The abstract battle unit: the hero, a monster and every kind of boss derive
// from it. A unit is owned by the battle's registry (BattleScene) through a
// shared_ptr; every other holder keeps a weak_ptr, and an expired one counts
// as "none or dead".
class UnitBase : public std::enable_shared_from_this<UnitBase> {
public:
    UnitBase() = default;
    UnitBase(const UnitBase&) = delete;
    UnitBase& operator=(const UnitBase&) = delete;
    virtual ~UnitBase() = default;

    // Sets the unit up once unitData is assigned (state machine, attack timing).
    virtual void OnInit() = 0;
    // Tears the unit down when it leaves the registry.
    virtual void Release() = 0;
    // One battle tick of the unit's state machine.
    virtual void Update() = 0;
    // Takes a hit; attackFrom may be null.
    virtual void BeAttacked(int32_t harm, UnitBase* attackFrom) = 0;
    virtual int32_t CalculateDamage() = 0;
    // Hits AttackTarget once.
    virtual void Damage() = 0;
    virtual void Heal(int32_t heal) = 0;
    virtual void OnSetPos() = 0;
    // A freezing hit arrived; true when the unit froze.
    virtual bool OnFrozen() { return false; }
    // Hooks of the skill framework.
    virtual void Cast() {}
    virtual void ManualCast() {}
    virtual void CastBegin(SkillUnit* skillUnit) { (void)skillUnit; }

    // Stores the record and starts the unit (OnInit).
    void Init(std::shared_ptr<bb::UnitData> data);
    // Hp at or below 0; a unit without a record counts as dead.
    bool IsDeath() const { return unitData == nullptr || unitData->Hp <= 0; }
    // Writes the position, then OnSetPos.
    void SetPos(Vector3 pos);
    bool IsBehead(int32_t harm) const { return unitData != nullptr && harm >= unitData->Hp; }

    // Whom the unit is attacking, as a strong reference for the caller's step;
    // null when none or gone.
    std::shared_ptr<UnitBase> Target() const { return AttackTarget.lock(); }
    // A unit that exists and has Hp above 0.
    static bool IsLive(const UnitBase* unit) { return unit != nullptr && !unit->IsDeath(); }

    // The record shared with the unit's view; never replaced after Init.
    std::shared_ptr<bb::UnitData> unitData;
    std::weak_ptr<UnitBase> AttackTarget;
};

} // namespace bb
