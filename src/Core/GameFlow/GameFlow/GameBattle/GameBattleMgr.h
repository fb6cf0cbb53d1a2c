#pragma once

#include "Core/GameFlow/GameFlow/GameBattle/BattleFieldData.h"
#include "Core/GameFlow/GameFlow/GameBattle/BattleStartParams.h"
#include "Core/GameFlow/GameFlow/GameBattle/BattleWorldBase.h"
#include "Core/GameFlow/GameFlow/GameBattle/GameType.h"
#include "Core/Share/EventMgr/CoreEvent.h"
#include "Core/Share/Tools/Singleton.h"

#include <memory>

namespace bb {

// Owns the one current battle world: creates it when a battle is entered,
// freezes it and opens the settlement screen when the battle is settled,
// sends the settlement reports, raises the saved level on a win, and leaves
// or restarts the battle when the interface asks.
//
// A battle whose loading step fails is left again at once and the board
// screen is opened in the next frame (after the caller has closed it), so
// the player is never left on a frozen arena.
class GameBattleMgr : public Singleton<GameBattleMgr> {
public:
    static constexpr const char* kEnterIgnored = "EnterGame while a battle world is current: ignored";

    void Init();
    void Release();
    void EnterGame(bb::GameType gameType, std::shared_ptr<BattleStartParams> startParams);
    void Exit();
    void Restart();
    // Settlement (20001): bool1 the battle was won.
    void OnSettlement(CoreEvent& e);

    void Update();
    void FixedUpdate();
    void BeginBattle();
    void Settlement(const BattleFieldData& battleFieldData);

    BattleWorldBase* CurrentBattleWorld() const { return currentBattle.get(); }
    bb::GameType CurrentGameType() const { return currentBattle ? currentBattle->GameType() : bb::GameType::None; }
    const std::shared_ptr<BattleStartParams>& StartParams() const { return startParams; }

private:
    void SendSettlementReports(bool win);
    void ReturnToBoard();

    std::shared_ptr<BattleWorldBase> currentBattle;
    std::shared_ptr<BattleStartParams> startParams;
};

} // namespace bb
