#pragma once

#include "Core/Model/UnitData/UnitData.h"
#include "Core/Share/Common/Vector2.h"
#include "Core/Share/Common/Vector3.h"
#include "Core/Share/EventMgr/CoreEvent.h"
#include "Core/Share/Tools/SlotOrderMap.h"

#include <cstdint>
#include <functional>

namespace bb::test {

// Stands in for the presentation's movement in battles assembled by hand
// (unit tests with hand-placed units; battles of the shipped tables move the
// game's way, ArenaMovement): one agent per unit view, fed by the same bus
// events the unit views handle. An agent walks
// straight (in 3-D, no avoidance) toward its destination at its speed and
// stops within the stopping distance; the hero's character controller moves
// it by the joystick direction in the joystick phase (joystick (x, y) is world
// (x, 0, y)). Every frame the positions go back into the logic through
// BattleScene::RefreshPos, as the views do.
//
// Install it before the battle objects exist: it must hear AddAgentView.
class HeadlessMovement {
public:
    struct Settings {
        // Agent speed of a unit in units per second; by default the MoveSpeed
        // of the unit's BattleAgentBasic row (3.5 without one).
        std::function<float(const UnitData&)> agentSpeed;
        float stoppingDistance = 0;
        // The hero's character controller.
        float controllerSpeed = 5.335f;
    };

    struct Agent {
        UnitType unitType{};
        int64_t id = 0;
        Vector3 pos;
        float speed = 0;
        bool navEnabled = true;
        bool navStopped = false; // agents start walking: their first pursuit order comes before the view exists
        bool hasDestination = false;
        Vector3 destination;
        bool controllerEnabled = false; // the hero only
        Vector2 controllerDirection;
    };

    HeadlessMovement() = default;
    explicit HeadlessMovement(Settings settings) : settings_(std::move(settings)) {}
    HeadlessMovement(const HeadlessMovement&) = delete;
    HeadlessMovement& operator=(const HeadlessMovement&) = delete;
    ~HeadlessMovement() { Uninstall(); }

    void Install();
    void Uninstall();

    // The scene's movement over dt seconds (after the frame's updates).
    void Move(float dt);
    // Every agent's position back into the logic (the views' per-frame update).
    void RefreshPositions();

    const Agent* Find(int64_t id) const { return agents_.Find(id); }
    Agent* Find(int64_t id) { return agents_.Find(id); }
    int64_t HeroId() const { return heroId_; }
    std::size_t Count() const { return agents_.Count(); }

    void OnAddAgentView(CoreEvent& e);
    void OnRemoveAgentView(CoreEvent& e);
    void OnUnitWalk(CoreEvent& e);
    void OnUnitUpdateMoveTarget(CoreEvent& e);
    void OnUnitStopMove(CoreEvent& e);
    void OnPlayerBeginPursue(CoreEvent& e);
    void OnPlayerEndPursue(CoreEvent& e);
    void OnPlayerBeginControlMove(CoreEvent& e);
    void OnPlayerControlMoving(CoreEvent& e);
    void OnPlayerEndControlMove(CoreEvent& e);

private:
    float SpeedOf(const UnitData& data) const;
    void Step(Agent& agent, float dt) const;
    Agent* Hero() { return heroId_ != 0 ? agents_.Find(heroId_) : nullptr; }

    Settings settings_;
    SlotOrderMap<int64_t, Agent> agents_;
    int64_t heroId_ = 0;
    bool installed_ = false;
};

} // namespace bb::test
