/*
 * Sets the owner before OnInit, so overrides can use host.
 */
#include "Core/Logic/Battle/Monster/Fsm/EnemyState.h"

namespace bb {

void EnemyState::Init(MonsterUnit* owner) {
    host = owner;
    OnInit();
}

} // namespace bb
