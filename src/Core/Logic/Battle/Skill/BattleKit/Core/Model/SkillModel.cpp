/*
 * Completes a filled-in skill model by widening unset targeting and deriving its selectors and
 * size.
 */
#include "Core/Logic/Battle/Skill/BattleKit/Core/Model/SkillModel.h"

#include "Core/Logic/Battle/Skill/BattleKit/Core/Basic/BattleExt.h"

namespace bb {

void SkillModel::Init() {
    if (AtkTargetsMove == MoveTypes::None) {
        AtkTargetsMove = MoveTypes::All;
    }
    if (AttackTargetsPattern == AttackPatterns::None) {
        AttackTargetsPattern = AttackPatterns::All;
    }
    if (AttackTargetsType == UnitTypes::None) {
        AttackTargetsType = UnitTypes::All;
    }
    if (SelectTargetsType == UnitTypes::None) {
        SelectTargetsType = UnitTypes::All;
    }
    // Both selectors are built from this model, so the defaults above must already be in place.
    Selector = BattleExt::GenSelector(this, false);
    DamageSelector = BattleExt::GenSelector(this, true);
    // Copied once: later changes to X, Y or Z do not reach Size().
    size = Vector3(X, Y, Z);
}

} // namespace bb
