#pragma once

#include "Core/Logic/Battle/Player/Fsm/PlayerStateBase.h"
#include "Core/Logic/Battle/Player/Fsm/PlayerStateType.h"
#include "Core/Logic/Battle/Unit/StateTable.h"

#include <cstdint>

namespace bb {

class PlayerUnit;

// The hero's state machine; switches are guarded by
// UnitController::CheckPlayerCondition once a first state is current.
class PlayerFsm {
public:
    // Makes the ten states and starts each (host, OnInit).
    void Init(PlayerUnit* host);
    // False when there is no such state (9) or the guard refuses.
    bool SwitchState(PlayerStateType stateType);
    PlayerStateBase* GetState(int32_t stateType) const { return states.Find(stateType); }
    PlayerStateBase* CurrentState() const { return states.Current(); }
    bool IsIn(PlayerStateType stateType) const;
    void Update() { states.Update(); }
    // The current state's exit, then no current state.
    void Release() { states.Release(); }

private:
    StateTable<PlayerStateBase> states;
    PlayerUnit* host = nullptr;
};

} // namespace bb
