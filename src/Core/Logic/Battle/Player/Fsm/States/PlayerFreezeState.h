#pragma once

#include "Core/Logic/Battle/Player/Fsm/PlayerStateBase.h"

#include <memory>
#include <vector>

namespace bb {

class FrozenSkillComponent;

// Freeze (8): up to 4000 ms, each tap 250 ms shorter; a 2-damage tick every
// 250 ms for the first 2250 ms. Its end releases the attack of every freezing
// boss that froze the hero meanwhile (a second freezer restarts the freeze).
class PlayerFreezeState final : public PlayerStateBase {
public:
    void OnInit() override;
    void EnterState() override;
    void ExitState() override;
    void Update() override;

    // One tap while frozen.
    void OnClick();
    // A freezing boss's attack, handed over at its freeze moment; kept with
    // those of the other freezers until the freeze ends.
    void SetSkillComponent(std::weak_ptr<FrozenSkillComponent> component);

    float startTime = 0;
    float freezeTime = 0;
    float durationTime = 0;

private:
    std::vector<std::weak_ptr<FrozenSkillComponent>> skillComponents;
};

} // namespace bb
