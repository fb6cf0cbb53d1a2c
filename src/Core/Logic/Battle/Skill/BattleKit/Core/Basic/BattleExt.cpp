/*
 * Copies the target filters of a unit or a skill into a selector, which keeps no link to its
 * source. The movement and pattern filters come straight across, while a skill has two sets of
 * unit types.
 */
#include "Core/Logic/Battle/Skill/BattleKit/Core/Basic/BattleExt.h"

#include "Core/Logic/Battle/Skill/BattleKit/Core/Model/BattleAttributes.h"
#include "Core/Logic/Battle/Skill/BattleKit/Core/Model/SkillModel.h"

namespace bb {

TargetSelector BattleExt::GenerateTargetSelector(const BattleAttributes& attributes) {
    TargetSelector selector;
    selector.Types = attributes.AtkTargetsMove;
    selector.Pattern = attributes.AttackTargetsPattern;
    selector.UnitTypes = attributes.AttackTargetsTypes;
    return selector;
}

TargetSelector BattleExt::GenSelector(const SkillModel* skillModel, bool isDamage) {
    TargetSelector selector;
    if (skillModel != nullptr) {
        selector.Types = skillModel->AtkTargetsMove;
        selector.Pattern = skillModel->AttackTargetsPattern;
        // Whom a skill may select and whom it may damage can differ, so callers must pass the flag
        // for the step they are in.
        selector.UnitTypes = isDamage ? skillModel->AttackTargetsType : skillModel->SelectTargetsType;
    }
    return selector;
}

} // namespace bb
