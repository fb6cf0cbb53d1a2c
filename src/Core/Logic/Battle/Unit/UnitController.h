#pragma once

#include "Core/Model/UnitData/UnitData.h"

#include <cstdint>
#include <memory>

namespace bb {

class UnitBase;
class PlayerUnit;
class PlayerStateBase;
class MonsterUnit;
class EnemyState;
class BossUnit;
class BossState;
class FrozenBossUnit;
class FrozenBossState;
class SkillBossUnit;
class SkillBossState;

// The rules every unit kind shares: the entry guards of the state machines,
// the pursuit step, the hero's follow step, the turn towards the target and
// the enemies' common damage step. Holds no data.
class UnitController {
public:
    // Entry guards: may a unit that already has a state enter this one?
    // A live unit has Hp above 0; entering death is always allowed.
    static bool CheckPlayerCondition(const PlayerStateBase& state, const PlayerUnit& host);
    static bool CheckEnemyCondition(const EnemyState& state, const MonsterUnit& host);
    static bool CheckBossCondition(const BossState& state, const BossUnit& host);
    static bool CheckFrozenBossCondition(const FrozenBossState& state, const FrozenBossUnit& host);
    static bool CheckSkillBossCondition(const SkillBossState& state, const SkillBossUnit& host);
    // The guard of the monster and of the three boss kinds, whose state ids
    // mean the same (1 pursue, 2 idle, 3 death, 4 attack, 5 wait-attack, and
    // for the bosses 6 wait).
    static bool CheckEnemyKindCondition(int32_t stateType, const UnitBase& host, const UnitBase* patrolTarget,
                                        bool hasWaitState);

    // One pursuit step: reports the target's position for the walk and, at
    // striking distance, takes the target and (a monster, boss or freezing
    // boss) goes to wait-attack. Never gives a pursuit up.
    static void PursueUpdate(const std::shared_ptr<UnitBase>& hostPatrolTarget, UnitBase& host);
    // The step of the hero's ready-attack and defence states: follows a target
    // that steps away, gives up one beyond the patrol range or dead.
    static void PlayerDefenceUpdate(PlayerUnit& host);
    // Turns the host towards its AttackTarget (UnitRotate event).
    static void UnitRotate(UnitBase& host);
    // The enemies' first step of taking a hit; the death test is the caller's.
    static void UnitBeAttacked(UnitBase& host, int32_t harm, UnitBase* attackFrom);
    // Hp -= harm, saturating instead of overflowing.
    static void SubtractHp(UnitData& data, int32_t harm);
};

} // namespace bb
