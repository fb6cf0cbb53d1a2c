/*
 * Chooses the search by the camp of src: a friend looks for a monster, any other camp for a
 * player, both from its own position with its PatrolRange.
 */
#include "Core/Logic/Battle/Skill/BattleKit/Extension/DetectTargetsPipeline.h"

#include "Core/Logic/Battle/SearchAtkTarget/SearchAtkTarget.h"
#include "Core/Logic/Battle/UnitBase.h"

namespace bb {

std::shared_ptr<UnitBase> DetectTargetsPipeline::GetClosedTarget(const UnitBase& src, const SkillModel* model) {
    (void)model;
    const UnitData& data = *src.unitData;
    if (data.CampType == CampType::Friend) {
        return SearchAtkTarget::SearchMonster(data.Pos, data.PatrolRange);
    }
    return SearchAtkTarget::SearchPlayer(data.Pos, data.PatrolRange);
}

} // namespace bb
