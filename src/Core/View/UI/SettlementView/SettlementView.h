#pragma once

#include "Core/View/UI/SettlementView/SettlementViewComponents.h"
#include "Core/View/UI/UIBase/Base/ViewBase.h"
#include "Engine/Core/Ref.h"

#include <cstdint>

namespace bb {

// The screen that ends every battle: the win or lose panel, the battle's kill
// coins (credited at once, shown on the counter after a press), and the
// buttons Next (after a win) or Retry (after a loss), which start a battle
// 0.75 s of logic time later, and Return, which goes back to the board. Only
// the first of the three buttons pressed in an opening acts.
class SettlementView : public ViewBase {
public:
    void OnInstall() override;
    void OnUnInstall() override;
    void BindComponents() override;
    void UnbindComponents() override;
    void OnOpen(CoreEvent& coreEvent) override;
    void OnClose(CoreEvent& coreEvent) override;
    void OnRelease() override {}
    void OnReciveEvent(CoreEvent&) override {}

    void RefreshBtnShow(bool won);
    void OnClickNext();
    void OnClickRetry();
    void OnClickBack();

    // The animator parameter id of the trigger "IsLoop".
    static int IsLoop();

    SettlementViewComponents* LoadComponents() const { return loadComponents.Get(); }
    int32_t GetCoin() const { return getCoin; }

private:
    // What the running battle's kills paid; 0 without a battle.
    static int32_t KillCoins();
    // True for the first button press of an opening.
    bool TakeAction();
    void RestartBattle();

    engine::Ref<SettlementViewComponents> loadComponents;
    int32_t getCoin = 0;
    bool acted = false;
};

} // namespace bb
