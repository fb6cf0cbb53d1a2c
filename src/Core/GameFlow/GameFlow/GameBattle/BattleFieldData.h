#pragma once

#include "Core/GameFlow/GameFlow/GameBattle/BattleResult.h"

namespace bb {

// What a battle's settlement is given.
class BattleFieldData {
public:
    explicit BattleFieldData(BattleResult result) : Result(result) {}
    void Release() {
        IfExit = false;
        Result = BattleResult::Draw;
    }

    bool IfExit = false;
    BattleResult Result;
};

} // namespace bb
