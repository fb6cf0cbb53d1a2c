#pragma once

#include "Core/Logic/Battle/Monster/Fsm/EnemyStateType.h"

namespace bb {

class MonsterUnit;

// One state of the monster's machine.
class EnemyState {
public:
    EnemyState() = default;
    EnemyState(const EnemyState&) = delete;
    EnemyState& operator=(const EnemyState&) = delete;
    virtual ~EnemyState() = default;

    virtual void OnInit() {}
    virtual void EnterState() = 0;
    virtual void ExitState() {}
    virtual void Update() {}

    // Sets host, then OnInit.
    void Init(MonsterUnit* owner);

    EnemyStateType StateType() const { return enemyStateType; }

    bool IsUpdateEnable = false;
    // The monster that owns the machine holding this state.
    MonsterUnit* host = nullptr;

protected:
    EnemyStateType enemyStateType = EnemyStateType::PursueState;
};

} // namespace bb
