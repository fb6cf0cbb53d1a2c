#pragma once

#include "Core/GameFlow/GameFlow/GameBattle/BattleStartParams.h"

#include <string>
#include <utility>

namespace bb {

// A battle against another player's hero; no such battle exists yet.
class ApvpBattleStartParams : public BattleStartParams {
public:
    explicit ApvpBattleStartParams(std::string enemyUserId) : enemyUserId(std::move(enemyUserId)) {}
    const std::string& EnemyUserId() const { return enemyUserId; }

private:
    std::string enemyUserId;
};

} // namespace bb
