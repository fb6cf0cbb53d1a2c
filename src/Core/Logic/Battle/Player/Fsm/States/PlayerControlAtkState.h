#pragma once

#include "Core/Logic/Battle/BaseAtkComponent.h"
#include "Core/Logic/Battle/Player/Fsm/PlayerStateBase.h"

#include <memory>

namespace bb {

// Joystick attack (11): one swing of the state's own attack timing while the
// joystick stays released; moving it cuts the swing short.
class PlayerControlAtkState final : public PlayerStateBase {
public:
    void OnInit() override;
    void EnterState() override;
    void Update() override;

    std::unique_ptr<BaseAtkComponent> controlAtkComponent;
};

} // namespace bb
