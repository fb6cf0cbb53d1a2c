#pragma once

#include "Core/Share/Common/Vector2.h"

namespace bb {

// The joystick input of the running battle: the direction the floating
// joystick writes every rendered frame, zero while it is not held.
class InputDatas {
public:
    InputDatas Clone() const { return *this; }

    Vector2 MoveDirection;
    bool Atk = false; // nothing sets or reads it
};

} // namespace bb
