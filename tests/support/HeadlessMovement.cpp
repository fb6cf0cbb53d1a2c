/*
 * Moves units in straight lines in place of real navigation. Bus events fill the agent table and
 * switch each agent between following a destination and, for the hero, following the joystick
 * direction. Move advances the positions held here, and RefreshPositions copies them into the
 * running scene, so the scene learns of a move only at the next refresh. Obstacles and other units
 * are not considered.
 */
#include "support/HeadlessMovement.h"

#include "Core/Logic/BattleScene.h"
#include "Core/Model/TableMgr/TableMgr.h"
#include "Core/Share/EventMgr/EventMgr.h"

#include <memory>
#include <vector>

namespace bb::test {
namespace {

constexpr float kDefaultSpeed = 3.5f;

// One helper for both directions lets HookAll keep a single list, so Uninstall takes off exactly
// what Install put on.
template <auto Method>
void Hook(EventMgr& bus, EEventType type, HeadlessMovement* self, bool install) {
    if (install) {
        bus.Register<Method>(type, self);
    } else {
        bus.Unregister<Method>(type, self);
    }
}

void HookAll(HeadlessMovement* self, bool install) {
    EventMgr& bus = EventMgr::Instance();
    Hook<&HeadlessMovement::OnAddAgentView>(bus, EEventType::AddAgentView, self, install);
    Hook<&HeadlessMovement::OnRemoveAgentView>(bus, EEventType::RemoveAgentView, self, install);
    Hook<&HeadlessMovement::OnUnitWalk>(bus, EEventType::UnitWalk, self, install);
    // Running shares the walk handler, which sets a destination and leaves the speed alone, so
    // both go equally fast.
    Hook<&HeadlessMovement::OnUnitWalk>(bus, EEventType::UnitRun, self, install);
    Hook<&HeadlessMovement::OnUnitUpdateMoveTarget>(bus, EEventType::UnitUpdateMoveTarget, self, install);
    Hook<&HeadlessMovement::OnUnitStopMove>(bus, EEventType::UnitStopMove, self, install);
    Hook<&HeadlessMovement::OnPlayerBeginPursue>(bus, EEventType::PlayerBeginPursue, self, install);
    Hook<&HeadlessMovement::OnPlayerEndPursue>(bus, EEventType::PlayerEndPursue, self, install);
    Hook<&HeadlessMovement::OnPlayerBeginControlMove>(bus, EEventType::PlayerBeginControlMove, self, install);
    Hook<&HeadlessMovement::OnPlayerControlMoving>(bus, EEventType::PlayerControlMoving, self, install);
    Hook<&HeadlessMovement::OnPlayerEndControlMove>(bus, EEventType::PlayerEndControlMove, self, install);
}

} // namespace

void HeadlessMovement::Install() {
    // A second call must not register the handlers twice, or each event would be handled twice.
    if (!installed_) {
        HookAll(this, true);
        installed_ = true;
    }
}

void HeadlessMovement::Uninstall() {
    if (installed_) {
        HookAll(this, false);
        installed_ = false;
    }
}

// The settings' function comes first, then the table row for the unit's ConfigId, then the
// default. OnAddAgentView stores the answer in the agent, so a later change of the source does not
// reach units already added.
float HeadlessMovement::SpeedOf(const UnitData& data) const {
    if (settings_.agentSpeed) {
        return settings_.agentSpeed(data);
    }
    const TbBattleAgentBasic* table = TableMgr::Instance().TbBattleAgentBasic();
    const BattleAgentBasic* row = table != nullptr ? table->GetOrDefault(data.ConfigId) : nullptr;
    return row != nullptr ? row->MoveSpeed : kDefaultSpeed;
}

void HeadlessMovement::Step(Agent& agent, float dt) const {
    if (agent.navEnabled && !agent.navStopped && agent.hasDestination) {
        const Vector3 toGo = agent.destination - agent.pos;
        const float distance = toGo.magnitude();
        const float reach = distance - settings_.stoppingDistance;
        // Already within the stopping distance. When that distance is zero or more, this also
        // keeps a zero length out of the division below.
        if (reach <= 0) {
            return;
        }
        const float step = agent.speed * dt;
        // The last step is cut short so the agent does not overshoot. At speed 3.5 and a thirtieth
        // of a second a step is about 0.117; with only 0.05 left to reach, the agent moves 0.05.
        agent.pos = agent.pos + toGo / distance * (step < reach ? step : reach);
        // An agent under navigation never takes a controller move in the same step.
        return;
    }
    if (agent.controllerEnabled && agent.controllerDirection != Vector2::zero()) {
        // The stick's y becomes the world's z and height stays unchanged. Normalising drops the
        // strength of the push: (0, 0.5) moves as fast as (0, 1).
        const Vector3 heading = Vector3(agent.controllerDirection.x, 0, agent.controllerDirection.y).normalized();
        agent.pos = agent.pos + heading * (settings_.controllerSpeed * dt);
    }
}

void HeadlessMovement::Move(float dt) {
    for (auto& [id, agent] : agents_) {
        Step(agent, dt);
    }
}

void HeadlessMovement::RefreshPositions() {
    BattleScene* scene = BattleScene::Instance();
    if (scene == nullptr) {
        return;
    }
    for (const auto& [id, agent] : agents_) {
        scene->RefreshPos(agent.unitType, agent.id, agent.pos);
    }
}

void HeadlessMovement::OnAddAgentView(CoreEvent& e) {
    const auto* record = e.object1.Get<std::shared_ptr<const UnitData>>();
    // A repeated id is ignored, so an agent already moving keeps its position and destination.
    if (record == nullptr || *record == nullptr || agents_.Contains((*record)->Id)) {
        return;
    }
    const UnitData& data = **record;
    Agent agent;
    agent.unitType = data.UnitType;
    agent.id = data.Id;
    agent.pos = data.Pos;
    agent.speed = SpeedOf(data);
    if (data.UnitType == UnitType::Player) {
        agent.controllerEnabled = true;
        heroId_ = data.Id;
    }
    // Added before CheckMonsterMove is called, so that a walk event raised by that call finds the
    // agent.
    agents_.Add(data.Id, agent);
    // As the views do once they exist: an enemy already pursuing asks for
    // its walking animation again.
    if (data.UnitType == UnitType::Enemy || data.UnitType == UnitType::Boss) {
        if (BattleScene* scene = BattleScene::Instance()) {
            scene->CheckMonsterMove(data.UnitType, data.Id);
        }
    }
}

void HeadlessMovement::OnRemoveAgentView(CoreEvent& e) {
    agents_.Remove(e.long1);
    if (e.long1 == heroId_) {
        heroId_ = 0;
    }
}

void HeadlessMovement::OnUnitWalk(CoreEvent& e) {
    if (Agent* agent = agents_.Find(e.long1)) {
        // Without a target in the event nothing changes, and a stopped agent stays stopped.
        if (const Vector3* target = e.object1.Get<Vector3>()) {
            agent->navStopped = false;
            agent->hasDestination = true;
            agent->destination = *target;
        }
    }
}

void HeadlessMovement::OnUnitUpdateMoveTarget(CoreEvent& e) {
    // A new target does not wake a stopped agent; that takes a walk or run event, or for the hero
    // a pursuit.
    if (Agent* agent = agents_.Find(e.long1); agent != nullptr && !agent->navStopped) {
        if (const Vector3* target = e.object1.Get<Vector3>()) {
            agent->hasDestination = true;
            agent->destination = *target;
        }
    }
}

void HeadlessMovement::OnUnitStopMove(CoreEvent& e) {
    if (Agent* agent = agents_.Find(e.long1)) {
        // The destination is kept, but Step ignores it while this flag is set.
        agent->navStopped = true;
    }
}

void HeadlessMovement::OnPlayerBeginPursue(CoreEvent& e) {
    if (Agent* hero = Hero()) {
        // Navigation takes over from the joystick. If the event has no target, the hero heads for
        // its earlier destination, if it has one.
        hero->controllerEnabled = false;
        hero->navEnabled = true;
        hero->navStopped = false;
        if (const Vector3* target = e.object1.Get<Vector3>()) {
            hero->hasDestination = true;
            hero->destination = *target;
        }
    }
}

void HeadlessMovement::OnPlayerEndPursue(CoreEvent&) {
    if (Agent* hero = Hero()) {
        hero->navStopped = true;
        hero->navEnabled = false;
        // controllerDirection is left as it was, so a direction still held moves the hero again at
        // the next step.
        hero->controllerEnabled = true;
    }
}

void HeadlessMovement::OnPlayerBeginControlMove(CoreEvent&) {
    if (Agent* hero = Hero()) {
        hero->navStopped = true;
        hero->navEnabled = false;
        hero->controllerEnabled = true;
    }
}

void HeadlessMovement::OnPlayerControlMoving(CoreEvent& e) {
    if (Agent* hero = Hero()) {
        // Stored even during a pursuit, where it has no effect until the controller is enabled
        // again.
        hero->controllerDirection = Vector2(e.float1, e.float2);
    }
}

void HeadlessMovement::OnPlayerEndControlMove(CoreEvent&) {
    if (Agent* hero = Hero()) {
        hero->navEnabled = true;
        // Navigation is enabled but stopped, and the direction is cleared, so the hero stands
        // still until a pursuit, a walk or a new joystick direction moves it.
        hero->navStopped = true;
        hero->controllerEnabled = true;
        hero->controllerDirection = Vector2::zero();
    }
}

} // namespace bb::test
