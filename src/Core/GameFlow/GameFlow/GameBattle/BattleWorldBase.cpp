/*
 * Wraps a world's loading step so that a standard exception becomes a logged error and a false
 * result.
 */
#include "Core/GameFlow/GameFlow/GameBattle/BattleWorldBase.h"

#include "Engine/Core/Log.h"

#include <exception>
#include <string>

namespace bb {

bool BattleWorldBase::Init(bb::GameType type, const std::shared_ptr<BattleStartParams>& startParams) {
    gameType = type;
    IsUpdateEnable = false;
    try {
        OnEnter(startParams);
    } catch (const std::exception& e) {
        // Loading can fail after the battle has begun, when BeginBattle has already set the flag;
        // clearing it again keeps a half-loaded world out of the loops.
        IsUpdateEnable = false;
        engine::Log::Error(std::string("battle loading failed: ") + e.what());
        return false;
    }
    return true;
}

} // namespace bb
