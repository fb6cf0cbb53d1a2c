#pragma once

#include "Core/Share/Common/Vector2.h"

#include <memory>

namespace bb {

class UnitBase;

// Carries the joystick into the battle and runs the joystick phase of a
// skill-boss fight: once a skill boss is in the Boss group the hero is walked
// to the start spot (once per battle); from there every input step hands the
// joystick to the hero, which turns its pursuit into joystick control. Runs
// once per rendered frame and once per fixed step (the driver's input slot).
class InputCommandSystem {
public:
    static void Init();
    static void Release();
    // The joystick's direction of this frame.
    static void Move(Vector2 moveDirection);
    static void Update();

    // A unit that starts the joystick phase: a SkillBossUnit of the Boss group
    // with a ConfigId above 500.
    static bool IsSkillBoss(const UnitBase& unit);

    static inline bool isArrived = false; // the hero reached the start spot
    static inline bool isMove = false;    // the walk to the start spot has begun
};

} // namespace bb
