#pragma once

#include "Core/Share/Tools/SceneSingleton.h"

namespace bb {

// Whether the pointer is down on the joystick's move area: set by the area's
// pointer-down, cleared by its pointer-up. The joystick starts only on a
// touch that began there.
class MoveButtonManger : public SceneSingleton<MoveButtonManger> {
public:
    bool MoveButtonBeClick() const { return moveButtonBeClick; }
    void OnButtonClick() { moveButtonBeClick = true; }
    void OnButtonRelease() { moveButtonBeClick = false; }

private:
    bool moveButtonBeClick = false;
};

} // namespace bb
