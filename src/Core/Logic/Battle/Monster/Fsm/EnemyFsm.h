#pragma once

#include "Core/Logic/Battle/Monster/Fsm/EnemyState.h"
#include "Core/Logic/Battle/Monster/Fsm/EnemyStateType.h"
#include "Core/Logic/Battle/Unit/StateTable.h"

namespace bb {

class MonsterUnit;

// The monster's state machine; switches are guarded by
// UnitController::CheckEnemyCondition once a first state is current.
class EnemyFsm {
public:
    // Makes the five states and starts each (host, OnInit).
    void Init(MonsterUnit* host);
    // A refused switch changes nothing and reports nothing.
    bool SwitchState(EnemyStateType enemyStateType);
    EnemyState* CurrentState() const { return states.Current(); }
    bool IsIn(EnemyStateType stateType) const;
    void Update() { states.Update(); }
    void Release() { states.Release(); }

private:
    StateTable<EnemyState> states;
    MonsterUnit* host = nullptr;
};

} // namespace bb
