/*
 * Ties the hero's parts together: the state machine decides what the hero does, the attack
 * component times a swing and calls back for its hit, end and effect, and events report results to
 * the presentation. Incoming hits pass through the defence stance before they cost hit points.
 * Outgoing hits advance attackCount, which both picks the sword-skill hit and feeds the charge
 * display. OnInit has to run before the combat methods, since it creates the state machine and the
 * attack component.
 */
#include "Core/Logic/Battle/Player/PlayerUnit.h"

#include "Core/Logic/Battle/Inputs/InputDatas.h"
#include "Core/Logic/Battle/SearchAtkTarget/CalTargetPos.h"
#include "Core/Logic/Battle/SearchAtkTarget/SearchAtkTarget.h"
#include "Core/Logic/Battle/Unit/UnitController.h"
#include "Core/Logic/BattleScene.h"
#include "Core/Logic/Block/SwordGrowthManager.h"
#include "Core/Share/EventMgr/EventMgr.h"

#include <utility>

namespace bb {
namespace {

constexpr const char* kBlockSound = "brawler_attack";

} // namespace

PlayerUnit::PlayerUnit() : clearCount(5) {}

void PlayerUnit::OnInit() {
    attackCount = 0;
    fsm = std::make_unique<PlayerFsm>();
    fsm->Init(this);
    fsm->SwitchState(PlayerStateType::IdleState);
    baseAtkComponent = std::make_unique<bb::BaseAtkComponent>();
    unitData->AttackType = AttackType::MeleeAtk;
    // The callbacks capture this, so the component must not outlive the hero. After a swing, a
    // pending defence request takes precedence over going back to ready-attack.
    baseAtkComponent->Init(
        this, [this] { BaseAttackEff(); },
        [this] {
            if (!CheckDefence()) {
                fsm->SwitchState(PlayerStateType::ReadyAttack);
            }
        },
        [this](const std::string& res) { PlayAtkEffect(res); });
    defenceStateTyp = DefenceStateTyp::None;
    attackToDefence = false;
}

void PlayerUnit::Release() {
    // The null checks and resets let Release run twice, or before OnInit, without effect.
    if (fsm != nullptr) {
        fsm->Release();
        fsm = nullptr;
    }
    if (baseAtkComponent != nullptr) {
        baseAtkComponent->Release();
        baseAtkComponent = nullptr;
    }
}

void PlayerUnit::Update() {
    if (fsm != nullptr) {
        fsm->Update();
    }
}

void PlayerUnit::BeAttacked(int32_t harm, UnitBase* attackFrom) {
    EventMgr& bus = EventMgr::Instance();
    // Sent ahead of the death and defence checks, so a blocked hit or one on a dead hero still
    // announces the attacker's sound.
    if (attackFrom != nullptr) {
        bus.Dispatch(EEventType::BeforeAttacked, std::string_view(attackFrom->unitData->AtkSoundRes));
    }
    if (IsDeath()) {
        return;
    }
    // The stance blocks the whole hit, whatever its harm, and no UnitAttacked follows.
    if (defenceStateTyp == DefenceStateTyp::Defence) {
        bus.Dispatch(EEventType::UnitBlockAttack, unitData->Id, std::string_view(kBlockSound));
        return;
    }
    UnitController::SubtractHp(*unitData, harm);
    bus.Dispatch(EEventType::UnitAttacked, unitData->Id, harm);
    if (unitData->Hp > 0) {
        return;
    }
    // The death state is entered before PlayerDie goes out, so its listeners find the hero already
    // dead. The event carries the attacker's ConfigId and is therefore sent only when there is an
    // attacker.
    if (fsm != nullptr) {
        fsm->SwitchState(PlayerStateType::DeathState);
    }
    if (attackFrom != nullptr) {
        bus.Dispatch(EEventType::PlayerDie, unitData->Atk, attackFrom->unitData->ConfigId);
    }
}

void PlayerUnit::Damage() {
    BattleScene* scene = BattleScene::Instance();
    if (scene == nullptr) {
        return;
    }
    const BattleScene::UnitGroup* enemies = scene->GetGroup(UnitType::Enemy);
    if (enemies == nullptr || enemies->Empty()) {
        return;
    }
    enemies->begin()->second->BeAttacked(CalculateDamage(), this);
}

bool PlayerUnit::OnFrozen() {
    // A dead hero or one in the behead state cannot freeze, and such a hit raises no block event
    // either.
    if (IsDeath() || fsm == nullptr || fsm->IsIn(PlayerStateType::BeheadState)) {
        return false;
    }
    if (defenceStateTyp != DefenceStateTyp::Defence) {
        fsm->SwitchState(PlayerStateType::FreezeState);
        return true;
    }
    EventMgr::Instance().Dispatch(EEventType::UnitBlockAttack, unitData->Id, std::string_view(kBlockSound));
    return false;
}

// The walk order is announced after the switch: leaving pursue stops the
// hero's agent (PlayerEndPursue), so an announcement made before the switch
// would be cancelled at once and the hero would never walk.
void PlayerUnit::MoveTo(Vector3 endPos, std::function<void()> onMoveEnd) {
    // Both fields are stored before the switch, so they are in place when the move state is
    // entered.
    arriveTargetPosAction = std::move(onMoveEnd);
    moveTargetPos = endPos;
    if (fsm != nullptr) {
        fsm->SwitchState(PlayerStateType::MoveState);
    }
    EventMgr::Instance().Dispatch(EEventType::PlayerBeginPursue, Boxed(endPos));
}

void PlayerUnit::StopMove() {
    EventMgr& bus = EventMgr::Instance();
    bus.Dispatch(EEventType::PlayerEndPursue);
    if (fsm != nullptr) {
        fsm->SwitchState(PlayerStateType::IdleState);
    }
    // Settlement comes last, once the walk has ended and the hero is idle.
    bus.Dispatch(EEventType::Settlement, true);
}

bool PlayerUnit::CheckDefence() {
    if (!attackToDefence) {
        return false;
    }
    // Cleared before the switch, so one request leads to one defence.
    attackToDefence = false;
    fsm->SwitchState(PlayerStateType::DefenceState);
    return true;
}

void PlayerUnit::BaseAttackEff() {
    if (unitData->AttackType == AttackType::MeleeAtk) {
        HandleMeleeAttack();
    }
}

void PlayerUnit::HandleMeleeAttack() {
    // The ordinary harm is dealt on a sword-skill hit too. With Atk 10 and skillAttack 30, a
    // target inside the area takes 30 and then 10, while other enemies there take 30.
    const int32_t harm = CalculateDamage();
    if (CheckUseSkill()) {
        SearchAtkTarget::SearchAoeEnemy(unitData->Pos, unitData->AttackRange, aoeTargets);
        const int32_t skillAttack = SwordGrowthManager::Instance().skillAttack;
        for (const std::shared_ptr<UnitBase>& enemy : aoeTargets) {
            if (enemy != nullptr) {
                enemy->BeAttacked(skillAttack, this);
            }
        }
        aoeTargets.clear();
    }
    if (const std::shared_ptr<UnitBase> target = Target()) {
        target->BeAttacked(harm, this);
    }
    // Counted even when no target was hit. The reset must precede the progress update: at count 5
    // the display would otherwise get 5 / 4 instead of 0.
    attackCount += 1;
    CheckResetAttackCount();
    UpdateAttackChargeProgress();
}

bool PlayerUnit::CheckUseSkill() const {
    // Counts 0 to 3 give ordinary hits and count 4 the sword-skill hit, after which the count
    // reaches 5 and resets. A curSkillId of 0 or less means no skill.
    return attackCount > 3 && SwordGrowthManager::Instance().curSkillId > 0;
}

void PlayerUnit::CheckResetAttackCount() {
    if (attackCount >= clearCount) {
        attackCount = 0;
        EventMgr::Instance().Dispatch(EEventType::SetPlayerAttackChargeProgress, int32_t{0});
    }
}

void PlayerUnit::UpdateAttackChargeProgress() {
    if (SwordGrowthManager::Instance().curSkillId <= 0) {
        return;
    }
    EventMgr& bus = EventMgr::Instance();
    // Dividing by clearCount - 1 fills the bar one hit before the reset: with clearCount 5, count
    // 2 gives 0.5 and count 4 gives 1. The button tip shows at that same count 4, when the next
    // hit is the sword-skill hit.
    bus.Dispatch(EEventType::SetPlayerAttackChargeProgress,
                 static_cast<float>(attackCount) / static_cast<float>(clearCount - 1));
    bus.Dispatch(clearCount == attackCount + 1 ? EEventType::ShowAtkBtnTips : EEventType::HideAtkBtnTips);
}

void PlayerUnit::PlayAtkEffect(const std::string& res) {
    // Same test as the hit uses. attackCount rises only in HandleMeleeAttack, so an effect played
    // before the hit matches it.
    if (CheckUseSkill()) {
        EventMgr::Instance().Dispatch(EEventType::PlayerSkillAttackEffect, unitData->Id, std::string_view(res),
                                      SwordGrowthManager::Instance().curSkillId);
    } else {
        EventMgr::Instance().Dispatch(EEventType::PlayAtkEffect, unitData->Id, std::string_view(res));
    }
}

void PlayerUnit::InputHandler(const InputDatas& inputCommand, const std::shared_ptr<UnitBase>& skillBoss) {
    if (fsm == nullptr || fsm->IsIn(PlayerStateType::DeathState)) {
        return;
    }
    moveDirection = inputCommand.MoveDirection;
    if (skillBossUnit.lock() != skillBoss) {
        skillBossUnit = skillBoss;
    }
    // Only pursuit is interrupted by the joystick; in other states the direction is just stored.
    if (fsm->IsIn(PlayerStateType::PursueState)) {
        fsm->SwitchState(PlayerStateType::PlayerControlMove);
    }
}

std::shared_ptr<UnitBase> PlayerUnit::SearchTarget() {
    std::shared_ptr<UnitBase> found = SearchAtkTarget::SearchMonster(unitData->Pos, unitData->PatrolRange);
    // Overwritten even when nothing is found, so an old target is not kept.
    AttackTarget = found;
    return found;
}

float PlayerUnit::DistanceTo(const UnitBase& other) const {
    return Vector3::Magnitude(other.unitData->Pos - unitData->Pos);
}

float PlayerUnit::StrikingDistance(const UnitBase& other) const {
    return CalTargetPos::StopDis(unitData->AttackRange, unitData->bodyX, other.unitData->bodyX);
}

} // namespace bb
