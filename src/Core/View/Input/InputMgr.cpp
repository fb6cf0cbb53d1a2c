/*
 * Turns a press of the primary pointer into one OnClick on the hero's freeze state, walking from
 * scene to player to state machine and quietly stopping when a link is missing or another state is
 * current.
 */
#include "Core/View/Input/InputMgr.h"

#include "Core/Logic/Battle/Player/Fsm/States/PlayerFreezeState.h"
#include "Core/Logic/Battle/Player/PlayerUnit.h"
#include "Core/Logic/BattleScene.h"
#include "Engine/Core/Input.h"

namespace bb {

void InputMgr::Update() {
    if (!engine::Input::PointerPressedThisFrame()) {
        return;
    }
    BattleScene* scene = BattleScene::Instance();
    PlayerUnit* player = scene != nullptr ? scene->GetPlayer() : nullptr;
    PlayerFsm* fsm = player != nullptr ? player->Fsm() : nullptr;
    if (fsm == nullptr) {
        return;
    }
    if (auto* freeze = dynamic_cast<PlayerFreezeState*>(fsm->CurrentState())) {
        freeze->OnClick();
    }
}

} // namespace bb
