#pragma once

#include "Core/Logic/Battle/Unit/EnemyKindSteps.h"
#include "Core/Logic/Battle/Unit/UnitController.h"

#include <cstdint>
#include <memory>

namespace bb {

// The states the boss kinds share with the monster's pattern, over a kind's
// state base (BossState, FrozenBossState, SkillBossState). Each kind names
// its own classes after these (BossIdleState, ...); the attack states and
// the skill boss's pursue and rest are the kinds' own.

// Pursue (1): walks after the patrol target; at striking distance, takes it
// and waits to attack.
template <class Base>
class KindPursueState : public Base {
public:
    void OnInit() override {
        this->stateType = Base::StateTypeId::PursueState;
        this->IsUpdateEnable = true;
    }
    void EnterState() override { EnemyKindSteps<Host>::EnterPursue(*this->host); }
    void ExitState() override { EnemyKindSteps<Host>::ExitPursue(*this->host); }
    void Update() override { UnitController::PursueUpdate(this->host->PatrolTarget.lock(), *this->host); }

protected:
    using Host = typename Base::HostType;
};

// Idle (2): one search for the hero at entry; the step does nothing.
template <class Base>
class KindIdleState : public Base {
public:
    void OnInit() override {
        this->stateType = Base::StateTypeId::IdleState;
        this->IsUpdateEnable = true;
    }
    void EnterState() override { EnemyKindSteps<typename Base::HostType>::EnterIdle(*this->host); }
    void Update() override {}
};

// Death (3): the death events and the removal (type Boss); never stepped.
template <class Base>
class KindDeathState : public Base {
public:
    void OnInit() override {
        this->stateType = Base::StateTypeId::DeathState;
        this->IsUpdateEnable = false;
    }
    void EnterState() override { EnemyKindSteps<typename Base::HostType>::EnterDeath(*this->host); }
};

// Wait-attack (5): the pause of AtkWaitTime before each attack; the distance
// is not tested here.
template <class Base>
class KindWaitAttackState : public Base {
public:
    void OnInit() override {
        this->stateType = Base::StateTypeId::WaitAttackState;
        this->IsUpdateEnable = true;
    }
    void EnterState() override {
        startWaitTime = LogicTimeHelper::GetTimeNowMillis();
        endWaitTime = EnemyKindSteps<typename Base::HostType>::EnterWaitAttack(*this->host);
    }
    void ExitState() override {}
    void Update() override { EnemyKindSteps<typename Base::HostType>::UpdateWaitAttack(*this->host, endWaitTime); }

    int32_t startWaitTime = 0;
    int32_t endWaitTime = 0;
};

// Wait (6): nothing in the battle switches to it; its step takes the patrol
// target at striking distance and waits to attack.
template <class Base>
class KindWaitState : public Base {
public:
    void OnInit() override {
        this->stateType = Base::StateTypeId::WaitState;
        this->IsUpdateEnable = true;
    }
    void EnterState() override {}
    void Update() override { EnemyKindSteps<typename Base::HostType>::UpdateWait(*this->host); }
};

} // namespace bb
