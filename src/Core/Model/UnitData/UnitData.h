#pragma once

#include "Core/Model/ConfigScripts/AttackType.h"
#include "Core/Model/UnitData/CampType.h"
#include "Core/Model/UnitData/UnitType.h"
#include "Core/Share/Common/Vector3.h"

#include <cstdint>
#include <string>

namespace bb {

// The stat record of one battle unit. The battle fills it when it makes the
// unit; the unit's logic keeps it for the whole battle and the unit's view,
// bars and the battle display read the very same record (it travels to them,
// shared, in the unit-creation event). During a battle only Hp and Pos change.
//
// Every field starts at zero, none, the zero vector or the empty text.
struct UnitData {
    int64_t Id = 0; // unique in the battle; long1 of every unit event
    bb::UnitType UnitType{};
    bb::CampType CampType{};
    int32_t ConfigId = 0; // agent id of the unit's rows (the hero 201)
    int32_t Lv = 0;       // a monster's level; the hero's stays 0
    int32_t Hp = 0;
    int32_t Atk = 0;
    int32_t BaseAtkSpeed = 0;       // the attack speed at which the attack animation plays at normal speed
    int32_t AtkSpeed = 0;           // thousandths of a swing per second
    int32_t AtkAnimTime = 0;        // kept for the record's shape; nothing sets or reads it
    float AtkDamageTimePercent = 0; // fraction of the swing after which the hit lands
    float AtkEffectTimePercent = 0; // fraction of the swing after which the effect plays
    Vector3 Pos;
    float AttackRange = 0;
    float PatrolRange = 0;
    int32_t MaxHP = 0;
    bb::AttackType AttackType = bb::AttackType::None;
    int32_t AtkWaitTime = 0; // logic ms a monster or boss pauses between attacks
    float bodyX = 0;         // body radius
    std::string AtkSoundRes;
    std::string AtkEffectRes;
    int32_t SkillId = 0;
    int32_t SkillTimes = 0;     // skill attacks before a skill boss rests
    int32_t AfterSkillTime = 0; // that rest, in logic ms
};

} // namespace bb
