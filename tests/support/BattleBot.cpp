#include "support/BattleBot.h"

#include "Core/Logic/Battle/AttackTiming.h"
#include "Core/Logic/Battle/Inputs/InputCommandSystem.h"
#include "Core/Logic/Battle/Player/Fsm/States/PlayerFreezeState.h"
#include "Core/Logic/Battle/Player/PlayerUnit.h"
#include "Core/Logic/BattleScene.h"
#include "Core/Logic/Time/LogicTimeMgr.h"
#include "Core/Share/EventMgr/EventMgr.h"
#include "Core/Share/Tools/Truncate.h"
#include "Engine/Core/Node.h"
#include "Engine/World/Camera.h"

#include <algorithm>
#include <glm/geometric.hpp>

namespace bb::test {
namespace {

// How far ahead of a strike's hit the stance is taken, and how long after it
// the button is still held (logic ms): a steady player reacts to the attack
// bar, not frame-perfectly.
constexpr int32_t kDefenceLead = 400;
constexpr int32_t kDefenceTail = 100;
constexpr int kTapsPerSecond = 10;
// The joystick reports raw canvas offsets; the controller normalises them.
constexpr float kStickReach = 100.0f;

PlayerUnit* Hero() {
    BattleScene* scene = BattleScene::Instance();
    return scene != nullptr ? scene->GetPlayer() : nullptr;
}

bool HeroIn(const PlayerUnit* hero, PlayerStateType state) {
    return hero != nullptr && hero->fsm != nullptr && hero->fsm->IsIn(state);
}

} // namespace

void BattleBot::Install() {
    if (installed_ || kind_ == Kind::Idle) {
        return;
    }
    EventMgr& bus = EventMgr::Instance();
    bus.Register<&BattleBot::OnAddAgentView>(EEventType::AddAgentView, this);
    bus.Register<&BattleBot::OnRemoveAgentView>(EEventType::RemoveAgentView, this);
    bus.Register<&BattleBot::OnUnitAttackProgress>(EEventType::UnitAttackProgress, this);
    bus.Register<&BattleBot::OnProjectileRock>(EEventType::ProjectileRock, this);
    installed_ = true;
}

void BattleBot::Uninstall() {
    if (!installed_) {
        return;
    }
    EventMgr& bus = EventMgr::Instance();
    bus.Unregister<&BattleBot::OnAddAgentView>(EEventType::AddAgentView, this);
    bus.Unregister<&BattleBot::OnRemoveAgentView>(EEventType::RemoveAgentView, this);
    bus.Unregister<&BattleBot::OnUnitAttackProgress>(EEventType::UnitAttackProgress, this);
    bus.Unregister<&BattleBot::OnProjectileRock>(EEventType::ProjectileRock, this);
    installed_ = false;
}

void BattleBot::OnAddAgentView(CoreEvent& e) {
    if (const auto* record = e.object1.Get<std::shared_ptr<const UnitData>>()) {
        if ((*record)->UnitType == UnitType::Boss) {
            strikes_[(*record)->Id] = Strike{*record, -1};
        }
    }
}

void BattleBot::OnRemoveAgentView(CoreEvent& e) {
    strikes_.erase(e.long1);
}

void BattleBot::OnUnitAttackProgress(CoreEvent& e) {
    if (auto it = strikes_.find(e.long1); it != strikes_.end()) {
        it->second.progress = e.int1;
    }
}

// A rock flies at 10 units a second from the thrower to where the hero
// stood; the bar shows when it was thrown, the rock itself when it arrives.
void BattleBot::OnProjectileRock(CoreEvent& e) {
    const auto it = strikes_.find(e.long1);
    const Vector3* aimed = e.object1.Get<Vector3>();
    if (it == strikes_.end() || aimed == nullptr) {
        return;
    }
    const float flight = Vector3::Distance(it->second.data->Pos, *aimed) / 10.0f;
    rocks_.push_back(LogicTimeHelper::GetTimeNowMillis() + TruncToInt(flight * 1000.0f));
}

BattleBot::Hands BattleBot::Decide() {
    Hands hands;
    PlayerUnit* hero = Hero();
    if (kind_ == Kind::Idle || hero == nullptr) {
        return hands;
    }
    hands.defend = Threatened();
    hands.attack = !hands.defend && HeroIn(hero, PlayerStateType::ReadyAttack);
    hands.steering =
        HeroIn(hero, PlayerStateType::PlayerControlMove) || HeroIn(hero, PlayerStateType::PlayerControlAtk);
    if (!hands.steering) {
        return hands;
    }
    const std::shared_ptr<UnitBase> boss = hero->skillBossUnit.lock();
    if (boss != nullptr && hero->DistanceTo(*boss) > hero->unitData->AttackRange) {
        const Vector3 toBoss = boss->unitData->Pos - hero->unitData->Pos;
        hands.stick = Vector2(toBoss.x, toBoss.z).normalized();
    }
    return hands;
}

// Holds the stance while any boss's strike is within the window around its
// hit moment, or a rock within the window around its arrival; progress
// reports stop between attacks, so each report is cleared once it has been
// looked at.
bool BattleBot::Threatened() {
    bool threatened = false;
    const int32_t now = LogicTimeHelper::GetTimeNowMillis();
    std::erase_if(rocks_, [now](int32_t arrival) { return arrival + kDefenceTail < now; });
    for (const int32_t arrival : rocks_) {
        threatened = threatened || now >= arrival - kDefenceLead;
    }
    for (auto& [id, strike] : strikes_) {
        // A thrower's hit moment only lets the rock go.
        if (strike.progress < 0 || strike.data->AttackType == AttackType::ProjectileAtk) {
            strike.progress = -1;
            continue;
        }
        const int32_t hitAt =
            AttackTiming::Part(strike.data->AtkDamageTimePercent, AttackTiming::Duration(*strike.data));
        threatened = threatened || (strike.progress >= hitAt - kDefenceLead && strike.progress <= hitAt + kDefenceTail);
        strike.progress = -1;
    }
    return threatened;
}

Vector2 BattleBot::StickToward(Vector2 worldDirection) {
    const engine::Camera* camera = engine::Camera::Main();
    if (camera == nullptr) {
        return worldDirection;
    }
    // The inverse of the controller's reading: input x along the camera's
    // flattened right, input y along its flattened heading.
    const engine::Node& node = camera->GetNode();
    glm::vec3 forward = node.Forward();
    forward.y = 0.0f;
    if (glm::length(forward) < 1e-6f) {
        forward = node.Up();
        forward.y = 0.0f;
    }
    forward = glm::length(forward) < 1e-6f ? glm::vec3(0.0f, 0.0f, 1.0f) : glm::normalize(forward);
    const glm::vec3 right(forward.z, 0.0f, -forward.x);
    const glm::vec3 world(worldDirection.x, 0.0f, worldDirection.y);
    return Vector2(glm::dot(world, right), glm::dot(world, forward));
}

void BattleBot::PointerInput(int64_t) {
    if (kind_ == Kind::Idle || Hero() == nullptr) {
        return;
    }
    const Hands hands = Decide();
    EventMgr& bus = EventMgr::Instance();
    if (hands.defend && !holdingDefence_) {
        holdingDefence_ = true;
        ++defenceHolds_;
        bus.Dispatch(EEventType::PointerDownDefence);
    } else if (!hands.defend && holdingDefence_) {
        holdingDefence_ = false;
        bus.Dispatch(EEventType::PointerUPDefence);
    }
    // Read again after the stance changed: letting go of defence may leave
    // the hero ready to strike in the same frame.
    if (!hands.defend && HeroIn(Hero(), PlayerStateType::ReadyAttack)) {
        ++presses_;
        bus.Dispatch(EEventType::InputAttack);
    }
    if (hands.steering) {
        InputCommandSystem::Move(StickToward(hands.stick) * kStickReach);
    }
}

bool BattleBot::TapDue(int64_t frame) const {
    const int64_t every = std::max(1, framesPerSecond_ / kTapsPerSecond);
    return kind_ == Kind::Steady && frame % every == 0 && HeroIn(Hero(), PlayerStateType::FreezeState);
}

void BattleBot::FreezeTaps(int64_t frame) {
    if (!TapDue(frame)) {
        return;
    }
    if (auto* freeze = dynamic_cast<PlayerFreezeState*>(Hero()->fsm->CurrentState())) {
        ++taps_;
        freeze->OnClick();
    }
}

} // namespace bb::test
