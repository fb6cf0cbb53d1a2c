/*
 * Binds a state to its hero, then runs its own setup.
 */
#include "Core/Logic/Battle/Player/Fsm/PlayerStateBase.h"

namespace bb {

void PlayerStateBase::Init(PlayerUnit* owner) {
    host = owner;
    OnInit();
}

} // namespace bb
