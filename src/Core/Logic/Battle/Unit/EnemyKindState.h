#pragma once

namespace bb {

// One state of an enemy kind's machine (the boss and the freezing boss): the
// monster's state shape, over the kind's own host and state ids.
template <class Host, class StateTypeT>
class EnemyKindState {
public:
    using HostType = Host;
    using StateTypeId = StateTypeT;

    EnemyKindState() = default;
    EnemyKindState(const EnemyKindState&) = delete;
    EnemyKindState& operator=(const EnemyKindState&) = delete;
    virtual ~EnemyKindState() = default;

    virtual void OnInit() {}
    virtual void EnterState() = 0;
    virtual void ExitState() {}
    virtual void Update() {}

    // Sets host, then OnInit.
    void Init(Host* owner) {
        host = owner;
        OnInit();
    }

    StateTypeT StateType() const { return stateType; }

    bool IsUpdateEnable = false;
    // The unit that owns the machine holding this state.
    Host* host = nullptr;

protected:
    StateTypeT stateType = StateTypeT::PursueState;
};

} // namespace bb
