#pragma once

#include "Core/View/UI/BattleView/BattleViewComponents.h"
#include "Core/View/UI/UIBase/Base/ViewBase.h"
#include "Engine/Core/Ref.h"

namespace bb {

// The screen over the arena while a battle runs: the level, the attack,
// defence and back buttons with their hints, the tap prompt while the hero
// is frozen, the sword-skill charge, a skill boss's bars and the red overlay
// of a hurt hero. In the joystick phase the attack and defence buttons give
// way to the floating joystick; closing always returns to buttons mode.
class BattleView : public ViewBase {
public:
    void OnInstall() override;
    void OnUnInstall() override;
    void BindComponents() override;
    void UnbindComponents() override;
    void OnOpen(CoreEvent& coreEvent) override;
    void OnClose(CoreEvent& coreEvent) override;
    void OnRelease() override {}
    void OnReciveEvent(CoreEvent& coreEvent) override;

    void OnClickAtkBtn();
    void OnPointerDownDefBtn();
    void OnPointerUpDefBtn();
    void OnClickBackBtn();
    // Acts whenever the components are bound, also while the view is closed.
    void SetPlayerAttackChargeProgress(CoreEvent& coreEvent);
    void SetBloodyImgAlpha(CoreEvent& coreEvent);

    // Buttons mode.
    void OpenBattleBtn();
    // Joystick mode, only from buttons mode.
    void CloseBattleBtn();
    void InitBattleSlider(CoreEvent& coreEvent);

    void ShowDefBtnTips();
    void HideDefBtnTips();
    void ShowAtkBtnTips();
    void HideAtkBtnTips();
    void ShowPointTips();
    void HidePointTips();
    void ShowJoystickPrompt();
    void HideJoystickPrompt();
    void OpenPlayerAttackCharge();
    void ClosePlayerAttackCharge();

    BattleViewComponents* LoadComponents() const { return loadComponents.Get(); }

private:
    void OnButtonPointerDown();
    void OnButtonPointerUp();

    engine::Ref<BattleViewComponents> loadComponents;
};

} // namespace bb
