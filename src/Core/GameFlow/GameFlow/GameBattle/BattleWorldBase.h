#pragma once

#include "Core/GameFlow/GameFlow/GameBattle/BattleFieldData.h"
#include "Core/GameFlow/GameFlow/GameBattle/BattleStartParams.h"
#include "Core/GameFlow/GameFlow/GameBattle/GameType.h"

#include <memory>

namespace bb {

// A battle world: sets one battle up (its loading step), lets it run, shows
// its end and tears it down. It takes part in the frame and step loops only
// while IsUpdateEnable is set.
class BattleWorldBase {
public:
    virtual ~BattleWorldBase() = default;

    // Stores the game type and runs the loading step (OnEnter) at once, with
    // the update flag cleared. False when the loading step failed: it is
    // logged with its cause, and what it made is left for OnExit to release.
    bool Init(bb::GameType gameType, const std::shared_ptr<BattleStartParams>& startParams);

    // The loading step; false when the parameters are not this world's.
    virtual bool OnEnter(const std::shared_ptr<BattleStartParams>& startParams) = 0;
    virtual void BeginBattle() = 0;
    virtual void Update() {}
    virtual void FixedUpdate() {}
    virtual void Settlement(const BattleFieldData& battleFieldData) = 0;
    virtual void OnExit() = 0;

    bb::GameType GameType() const { return gameType; }
    bool IsUpdateEnable = false;

private:
    bb::GameType gameType = bb::GameType::None;
};

} // namespace bb
