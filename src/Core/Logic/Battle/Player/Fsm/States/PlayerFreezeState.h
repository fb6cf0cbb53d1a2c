#pragma once

#include <memory>

#include "Core/Logic/Battle/Player/Fsm/PlayerStateBase.h"

namespace bb {

class FrozenSkillComponent;

// Freeze (8): up to 4000 ms, each tap 250 ms shorter; a 2-damage tick every
// 250 ms for the first 2250 ms. Its end releases the freezing boss's attack.
class PlayerFreezeState final : public PlayerStateBase {
public:
    void OnInit() override;
    void EnterState() override;
    void ExitState() override;
    void Update() override;

    // One tap while frozen.
    void OnClick();
    // The freezing boss's attack, handed over at its freeze moment.
    void SetSkillComponent(std::weak_ptr<FrozenSkillComponent> component) { skillComponent = std::move(component); }

    float startTime = 0;
    float freezeTime = 0;
    float durationTime = 0;

private:
    std::weak_ptr<FrozenSkillComponent> skillComponent;
};

} // namespace bb
