#pragma once

#include "Core/Model/UnitData/UnitData.h"
#include "Core/Share/Common/Vector3.h"

#include <cstdint>

namespace bb {

// The coins earned by kills in one battle. They are credited to the player
// only at the settlement or when the battle is left.
class KillCoinManager {
public:
    void Init() { curAddCoin = 0; }
    // Adds the dead unit's KillCoin (its growth row ConfigId x 1000 + Lv) and
    // announces the coin pop-up at the death position.
    void CreateKillCoin(Vector3 pos, const UnitData& unitData);
    int32_t GetAddMoney() const { return curAddCoin; }
    void Release() {}

    int32_t curAddCoin = 0;
};

} // namespace bb
