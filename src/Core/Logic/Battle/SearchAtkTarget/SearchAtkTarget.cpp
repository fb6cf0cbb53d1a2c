/*
 * Finds attack targets by walking one unit group of the running battle and testing life and
 * distance. The single-target searches share one walk, and the area search combines that walk for
 * bosses with its own over the monsters. Nothing is stored between calls.
 */
#include "Core/Logic/Battle/SearchAtkTarget/SearchAtkTarget.h"

#include "Core/Logic/Battle/UnitBase.h"
#include "Core/Logic/BattleScene.h"

namespace bb {
namespace {

bool Qualifies(const UnitBase& unit, Vector3 pos, float distance) {
    // Strictly less than: a unit exactly at the given distance does not qualify.
    return !unit.IsDeath() && Vector3::Magnitude(unit.unitData->Pos - pos) < distance;
}

} // namespace

std::shared_ptr<UnitBase> SearchAtkTarget::SearchNearestTarget(Vector3 pos, float distance, UnitType targetUnitType) {
    BattleScene* scene = BattleScene::Instance();
    if (scene == nullptr) {
        return nullptr;
    }
    const BattleScene::UnitGroup* group = scene->GetGroup(targetUnitType);
    if (group == nullptr) {
        return nullptr;
    }
    // Points at the registry's own entry, overwritten by each match, so shared ownership is taken
    // once, on return.
    const std::shared_ptr<UnitBase>* found = nullptr;
    for (const auto& [id, unit] : *group) {
        if (Qualifies(*unit, pos, distance)) {
            found = &unit;
        }
    }
    return found != nullptr ? *found : nullptr;
}

std::shared_ptr<UnitBase> SearchAtkTarget::SearchMonster(Vector3 pos, float distance) {
    if (auto boss = SearchNearestTarget(pos, distance, UnitType::Boss)) {
        return boss;
    }
    return SearchNearestTarget(pos, distance, UnitType::Enemy);
}

std::shared_ptr<UnitBase> SearchAtkTarget::SearchPlayer(Vector3 pos, float distance) {
    return SearchNearestTarget(pos, distance, UnitType::Player);
}

void SearchAtkTarget::SearchAoeEnemy(Vector3 pos, float attackDistance,
                                     std::vector<std::shared_ptr<UnitBase>>& result) {
    // Cleared before the scene check, so a reused list holds no targets from an earlier hit.
    result.clear();
    BattleScene* scene = BattleScene::Instance();
    if (scene == nullptr) {
        return;
    }
    // Pushed even when null, so callers must test entries before use, as PlayerUnit's hit does.
    result.push_back(SearchNearestTarget(pos, attackDistance, UnitType::Boss));
    if (const BattleScene::UnitGroup* enemies = scene->GetGroup(UnitType::Enemy)) {
        for (const auto& [id, unit] : *enemies) {
            if (Qualifies(*unit, pos, attackDistance)) {
                result.push_back(unit);
            }
        }
    }
}

} // namespace bb
