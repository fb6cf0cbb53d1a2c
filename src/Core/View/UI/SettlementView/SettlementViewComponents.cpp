/*
 * Resolves the settlement screen's panels, buttons, animators, coin counter and label from the
 * template's fields into references the view works through.
 */
#include "Core/View/UI/SettlementView/SettlementViewComponents.h"

#include "Core/View/UI/UIBase/Common/CoinItem.h"
#include "Engine/Anim/Animator.h"
#include "Engine/Assets/TemplateFields.h"
#include "Engine/Ui/Label.h"

namespace bb {

// Each string key has to match a field name in the template, so a renamed part must be changed in
// both places.
void SettlementViewComponents::Read(const engine::TemplateFields& fields) {
    winPanel = fields.NodeRef("winPanel");
    losePanel = fields.NodeRef("losePanel");
    NextBtn = fields.NodeRef("NextBtn");
    ReturnBtn = fields.NodeRef("ReturnBtn");
    RetryBtn = fields.NodeRef("RetryBtn");
    winAnimator = fields.ComponentRef<engine::Animator>("winAnimator");
    loseAnimator = fields.ComponentRef<engine::Animator>("loseAnimator");
    coinItem = fields.ComponentRef<CoinItem>("coinItem");
    getCoinText = fields.ComponentRef<engine::Label>("getCoinText");
}

} // namespace bb
