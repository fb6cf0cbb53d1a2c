#pragma once

#include "Core/GameFlow/GameFlow/GameBattle/BattleStartParams.h"

#include <cstdint>

namespace bb {

// A level battle. Its creators pass the saved game level, but the loading
// step reads the level from the saved record itself, so a Restart after a
// win plays the next level with the same parameters.
class PveBattleStartParams : public BattleStartParams {
public:
    explicit PveBattleStartParams(int32_t levelId) : levelId(levelId) {}
    int32_t LevelId() const { return levelId; }

private:
    int32_t levelId = 0;
};

} // namespace bb
