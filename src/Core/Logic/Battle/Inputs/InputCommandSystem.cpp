/*
 * Steers the hero in a skill-boss fight from a tick that Init registers and Release removes. Move
 * stores the joystick direction in the scene, and Update passes it on. The two static flags order
 * the phases: walk not begun, walking, arrived; once no skill boss is left, Update takes the hero
 * out of joystick control.
 */
#include "Core/Logic/Battle/Inputs/InputCommandSystem.h"

#include "Core/Logic/Battle/Player/PlayerUnit.h"
#include "Core/Logic/Battle/SkillBoss/SkillBossUnit.h"
#include "Core/Logic/BattleScene.h"
#include "Core/Logic/Time/LogicTickMgr.h"
#include "Core/Share/EventMgr/EventMgr.h"

namespace bb {
namespace {

constexpr Vector3 kStartSpot{5, 0, 90};
// The comparison is strict: ConfigId 500 is a plain boss, 501 a skill boss.
constexpr int32_t kLastPlainBossConfigId = 500;

std::shared_ptr<UnitBase> FirstSkillBoss(const BattleScene::UnitGroup& bosses) {
    for (const auto& [id, unit] : bosses) {
        if (InputCommandSystem::IsSkillBoss(*unit)) {
            return unit;
        }
    }
    return nullptr;
}

} // namespace

void InputCommandSystem::Init() {
    LogicTickMgr::Instance().RegisterTick(GameLogicTickType::Input, [] { Update(); });
    // The flags are static and outlive a battle; left set, they would make the next one skip the
    // walk.
    isArrived = false;
    isMove = false;
}

void InputCommandSystem::Release() {
    LogicTickMgr::Instance().UnRegisterTick(GameLogicTickType::Input);
    isArrived = false;
    isMove = false;
}

void InputCommandSystem::Move(Vector2 moveDirection) {
    if (BattleScene* scene = BattleScene::Instance()) {
        scene->InputDatas.MoveDirection = moveDirection;
    }
}

bool InputCommandSystem::IsSkillBoss(const UnitBase& unit) {
    return dynamic_cast<const SkillBossUnit*>(&unit) != nullptr && unit.unitData != nullptr &&
           unit.unitData->UnitType == UnitType::Boss && unit.unitData->ConfigId > kLastPlainBossConfigId;
}

void InputCommandSystem::Update() {
    // Nothing is handed over during the walk, even if the skill boss disappears meanwhile.
    if (isMove && !isArrived) {
        return;
    }
    BattleScene* scene = BattleScene::Instance();
    if (scene == nullptr) {
        return;
    }
    PlayerUnit* hero = scene->GetPlayer();
    const BattleScene::UnitGroup* bosses = scene->GetAllBoss();
    if (hero == nullptr || bosses == nullptr) {
        return;
    }
    const std::shared_ptr<UnitBase> skillBoss = FirstSkillBoss(*bosses);
    if (skillBoss != nullptr && !isMove) {
        // Set before the walk is requested, so later steps don't request it again.
        isMove = true;
        scene->PlayerMoveTo(kStartSpot, [] {
            // Looks the scene and hero up afresh, since either may be gone by the time the walk
            // ends.
            if (BattleScene* running = BattleScene::Instance()) {
                if (PlayerUnit* arrived = running->GetPlayer(); arrived != nullptr && arrived->fsm != nullptr) {
                    arrived->fsm->SwitchState(PlayerStateType::IdleState);
                }
            }
            isArrived = true;
        });
        return;
    }
    if (skillBoss != nullptr && isMove && isArrived) {
        // The hero gets a copy, so later joystick writes don't change the input it was handed.
        hero->InputHandler(scene->InputDatas.Clone(), skillBoss);
        return;
    }
    // Leaving PlayerControlMove makes this condition false, which keeps the button event from
    // being sent at each step.
    if (skillBoss == nullptr && hero->fsm != nullptr && hero->fsm->IsIn(PlayerStateType::PlayerControlMove)) {
        // With the skill boss gone the hero's target is usually that boss, so
        // the guard refuses pursue; the hero then drops it and goes idle, and
        // its own search carries the fight on against the enemies left.
        if (!hero->fsm->SwitchState(PlayerStateType::PursueState)) {
            hero->AttackTarget.reset();
            hero->fsm->SwitchState(PlayerStateType::IdleState);
        }
        EventMgr::Instance().Dispatch(EEventType::OpenBattleBtn);
    }
}

} // namespace bb
