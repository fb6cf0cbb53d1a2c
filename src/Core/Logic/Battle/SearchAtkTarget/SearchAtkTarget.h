#pragma once

#include "Core/Model/UnitData/UnitType.h"
#include "Core/Share/Common/Vector3.h"

#include <memory>
#include <vector>

namespace bb {

class UnitBase;

// Target searches over the running battle's registry. Each walks its group in
// storage order and keeps the last live unit strictly within range: the
// result is the last qualifying unit, not the nearest one.
class SearchAtkTarget {
public:
    // Null without a running battle, without that group, or when none qualifies.
    static std::shared_ptr<UnitBase> SearchNearestTarget(Vector3 pos, float distance, UnitType targetUnitType);
    // Bosses first, then monsters (the hero's search).
    static std::shared_ptr<UnitBase> SearchMonster(Vector3 pos, float distance);
    // The hero (the enemies' search).
    static std::shared_ptr<UnitBase> SearchPlayer(Vector3 pos, float distance);
    // The targets of one area hit, into result (cleared first): entry 0 is the
    // boss search (null when no boss qualifies), then every live monster in
    // range in storage order. So one area hit reaches at most one boss.
    static void SearchAoeEnemy(Vector3 pos, float attackDistance, std::vector<std::shared_ptr<UnitBase>>& result);
};

} // namespace bb
