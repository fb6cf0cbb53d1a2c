#pragma once

#include "Core/Logic/Battle/Skill/BattleKit/Core/Basic/Skills/SkillEnums.h"

namespace bb {

// How a skill is cast.
struct SkillSettings {
    bool turnCast = false; // an active skill turns (state Turn) before charging
    ::bb::TargetType targetType = ::bb::TargetType::None;
    ::bb::SkillType skillType = ::bb::SkillType::Active;
    // The cast runs at once instead of waiting in the runner's queue; also
    // what lets the runner's update look after the skill.
    bool canForceCast = false;
};

} // namespace bb
