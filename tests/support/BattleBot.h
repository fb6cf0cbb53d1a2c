#pragma once

#include "Core/Model/UnitData/UnitData.h"
#include "Core/Share/Common/Vector2.h"
#include "Core/Share/Common/Vector3.h"
#include "Core/Share/EventMgr/CoreEvent.h"

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

namespace bb::test {

// Stands in for the player at the battle display. The steady bot plays like a
// steady player: it presses attack whenever the hero waits at striking
// distance, holds defence while an announced boss strike (the attack bar of a
// melee boss or a freezing boss) is about to land or a thrown rock is about
// to arrive, taps ten times a second while frozen, and in the joystick phase
// steers the hero toward the skill boss and lets go within attack range,
// trading blows with it (it dodges neither meteors nor the beam). The idle
// bot touches nothing: the hero never swings.
//
// Deciding and acting are apart: Decide and TapDue only watch the battle, so
// a player that acts through the real widgets (the autoplayer) shares the
// decisions; PointerInput and FreezeTaps act on them straight onto the bus
// and the freeze state, as the battle display's buttons would.
class BattleBot {
public:
    enum class Kind { Steady, Idle };

    // What the player's hands do at the battle display in one frame.
    struct Hands {
        bool defend = false; // hold the defence button
        bool attack = false; // press attack
        // The joystick phase: the hero is steered, toward `stick` (world x
        // and z); zero lets the stick go.
        bool steering = false;
        Vector2 stick;
    };

    // framesPerSecond: the rendered frames of a second, for the tap rhythm.
    explicit BattleBot(Kind kind, int framesPerSecond = 30) : kind_(kind), framesPerSecond_(framesPerSecond) {}
    BattleBot(const BattleBot&) = delete;
    BattleBot& operator=(const BattleBot&) = delete;
    ~BattleBot() { Uninstall(); }

    // Listens for announced strikes and thrown rocks (the steady bot only).
    void Install();
    void Uninstall();

    // This frame's decision (nothing for the idle bot).
    Hands Decide();
    // True in the frames where a frozen hero is tapped free.
    bool TapDue(int64_t frame) const;
    // The joystick input (screen right, screen up) that walks the hero
    // along a world direction, as the main camera shows the arena; the world
    // direction itself without a main camera.
    static Vector2 StickToward(Vector2 worldDirection);

    // The display's pointer input of one frame (buttons and joystick).
    void PointerInput(int64_t frame);
    // The freeze taps of one frame (read by the battle world's input step).
    void FreezeTaps(int64_t frame);

    Kind GetKind() const { return kind_; }
    int Presses() const { return presses_; }
    int DefenceHolds() const { return defenceHolds_; }
    int Taps() const { return taps_; }

    void OnAddAgentView(CoreEvent& e);
    void OnRemoveAgentView(CoreEvent& e);
    void OnUnitAttackProgress(CoreEvent& e);
    void OnProjectileRock(CoreEvent& e);

private:
    bool Threatened();

    Kind kind_;
    int framesPerSecond_;
    bool installed_ = false;
    bool holdingDefence_ = false;
    // Bosses with an attack under way, by id: ms into the attack at the last
    // progress report, and the record (for the hit moment).
    struct Strike {
        std::shared_ptr<const UnitData> data;
        int32_t progress = -1;
    };
    std::unordered_map<int64_t, Strike> strikes_;
    // Logic ms at which each rock in flight arrives.
    std::vector<int32_t> rocks_;
    int presses_ = 0;
    int defenceHolds_ = 0;
    int taps_ = 0;
};

} // namespace bb::test
