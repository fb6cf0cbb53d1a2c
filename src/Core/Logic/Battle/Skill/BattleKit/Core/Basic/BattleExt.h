#pragma once

#include "Core/Logic/Battle/Skill/BattleKit/Core/Basic/TargetSelector.h"

namespace bb {

class BattleAttributes;
class SkillModel;

// Builders of target selectors.
class BattleExt {
public:
    static TargetSelector GenerateTargetSelector(const BattleAttributes& attributes);
    // With no model, every component stays None. isDamage picks the damage
    // target types instead of the selection target types.
    static TargetSelector GenSelector(const SkillModel* skillModel, bool isDamage);
};

} // namespace bb
