#include "Core/Logic/Battle/Player/Fsm/States/PlayerControlAtkState.h"

#include "Core/Logic/Battle/Player/PlayerUnit.h"

namespace bb {

void PlayerControlAtkState::OnInit() {
    playerStateType = PlayerStateType::PlayerControlAtk;
    IsUpdateEnable = true;
    controlAtkComponent = std::make_unique<BaseAtkComponent>();
}

void PlayerControlAtkState::EnterState() {
    PlayerUnit* hero = host;
    controlAtkComponent->Init(
        hero, [hero] { hero->BaseAttackEff(); }, [hero] { hero->fsm->SwitchState(PlayerStateType::PlayerControlMove); },
        [hero](const std::string& res) { hero->PlayAtkEffect(res); });
    // A swing that ran to its end leaves its effect marked as played; the
    // next swing shows its own.
    controlAtkComponent->Reset();
    controlAtkComponent->StartAtk();
}

void PlayerControlAtkState::Update() {
    if (host->moveDirection == Vector2::zero()) {
        controlAtkComponent->Update();
        return;
    }
    controlAtkComponent->Reset();
    host->fsm->SwitchState(PlayerStateType::PlayerControlMove);
}

} // namespace bb
