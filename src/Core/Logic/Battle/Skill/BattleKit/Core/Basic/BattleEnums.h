#pragma once

#include "Core/Logic/Battle/Skill/BattleKit/Core/Utils/FlagOps.h"

#include <cstdint>
#include <string>

namespace bb {

// The shared enumerations of the skill framework's data model. The ones
// marked as flags are bit sets.

// Flags.
enum class UnitTypes : int32_t {
    None = 0,
    Solider = 1,
    Building = 2,
    Hero = 4,
    Boss = 8,
    Wall = 16,
    Movement = 13, // Solider, Hero, Boss
    All = 31,
    BuildingWall = 18, // Building, Wall
};

// Flags.
enum class MoveTypes : int32_t { None = 0, Ground = 1, Flying = 2, All = 3 };

// Flags.
enum class AttackPatterns : int32_t { None = 0, Melee = 1, Ranged = 2, All = 3 };

enum class BattleCamps : int32_t { None = 0, Attacker = 1, Defender = 2, All = 3 };

enum class NavTypes : int32_t { None = 0, Stand = 1, Nav = 2, Line = 4, Fly = 8 };

enum class Race : int32_t { None = 0, Midgard = 1, Wild = 2, Valhalla = 3, Nibelheim = 4 };

enum class FsmState : int32_t {
    None = 0,
    Idle = 1,
    Alert = 2,
    Attack = 3,
    Skill = 4,
    Back = 5,
    Homing = 6,
    CloseTo = 7,
    RangeIn = 8,
    AirDrop = 9,
};

// Flags.
enum class ControlTypes : int32_t {
    None = 0,
    Taunt = 1,
    Fetter = 2,
    Swim = 4,
    Frost = 8,
    BeatBack = 16,
    MuteAttack = 32,
    MuteSkill = 64,
    Sleep = 128,
    Fear = 256,
};

// Flags.
enum class VariableTypes : int32_t { None = 0, FrostValue = 1 };

// Flags.
enum class InvincibleTypes : int32_t {
    None = 0,
    ImmunityControl = 1,
    ImmunityInjury = 2,
    ImmunitySelect = 4,
    ImmunityMagic = 8,
};

// Flags.
enum class MuteTypes : int32_t { None = 0, Attack = 1, Skill = 2 };

enum class DetectShape : int32_t {
    All = 0,
    Closest = 1,
    Farthest = 2,
    Box = 3,
    Sphere = 4,
    SectorCenter = 5,
    SectorBottom = 6,
    Cylinder = 7,
    Circle = 8,
    Single = 9,
};

template <>
struct IsFlagEnum<UnitTypes> : std::true_type {};
template <>
struct IsFlagEnum<MoveTypes> : std::true_type {};
template <>
struct IsFlagEnum<AttackPatterns> : std::true_type {};
template <>
struct IsFlagEnum<ControlTypes> : std::true_type {};
template <>
struct IsFlagEnum<VariableTypes> : std::true_type {};
template <>
struct IsFlagEnum<InvincibleTypes> : std::true_type {};
template <>
struct IsFlagEnum<MuteTypes> : std::true_type {};

// Value names as the debug texts show them: the member's name when the value
// is one; for a set of flags that is no single member, the names of the
// members it is made of, joined by ", "; otherwise the number.
std::string EnumName(UnitTypes value);
std::string EnumName(MoveTypes value);
std::string EnumName(AttackPatterns value);

} // namespace bb
