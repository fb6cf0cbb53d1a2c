#pragma once

#include "Core/Logic/Battle/Player/Fsm/PlayerStateType.h"
#include "Core/Share/Tools/Lifetime.h"

#include <memory>

namespace bb {

class PlayerUnit;

// One state of the hero's machine. States that listen to input register their
// bus handlers in EnterState and unregister them in ExitState; the lifetime
// token makes the bus skip a handler whose state is gone.
class PlayerStateBase {
public:
    PlayerStateBase() = default;
    PlayerStateBase(const PlayerStateBase&) = delete;
    PlayerStateBase& operator=(const PlayerStateBase&) = delete;
    virtual ~PlayerStateBase() = default;

    virtual void OnInit() {}
    virtual void EnterState() = 0;
    virtual void ExitState() {}
    virtual void Update() {}

    // Sets host, then OnInit.
    void Init(PlayerUnit* owner);

    PlayerStateType StateType() const { return playerStateType; }
    std::weak_ptr<const void> Lifetime() const { return life_.Watch(); }

    // Whether the machine's Update runs the state.
    bool IsUpdateEnable = false;
    // The hero that owns the machine holding this state.
    PlayerUnit* host = nullptr;

protected:
    PlayerStateType playerStateType = PlayerStateType::IdleState;

private:
    ::bb::Lifetime life_;
};

} // namespace bb
