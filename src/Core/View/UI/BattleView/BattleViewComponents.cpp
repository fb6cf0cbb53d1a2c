/*
 * Resolves the template's fields into the references that BattleView works through. The header
 * only forward-declares the component types, so their full headers are included here.
 */
#include "Core/View/UI/BattleView/BattleViewComponents.h"

#include "Core/View/Battle/Move/MoveComponet.h"
#include "Core/View/UI/BattleView/BattleUISlider.h"
#include "Engine/Assets/TemplateFields.h"
#include "Engine/Ui/Image.h"
#include "Engine/Ui/Label.h"

namespace bb {

void BattleViewComponents::Read(const engine::TemplateFields& fields) {
    atkBtn = fields.NodeRef("atkBtn");
    defBtn = fields.NodeRef("defBtn");
    backBtn = fields.NodeRef("backBtn");
    defBtnTips = fields.NodeRef("defBtnTips");
    atkBtnTips = fields.NodeRef("atkBtnTips");
    PointTips = fields.NodeRef("PointTips");
    LevelTips = fields.ComponentRef<engine::Label>("LevelTips");
    // Held as a component, not a node, because BattleView calls its Init and Release and reaches
    // the node through it.
    joystickVisual = fields.ComponentRef<MoveComponent>("joystickVisual");
    dragUI = fields.NodeRef("dragUI");
    moveBtn = fields.NodeRef("moveBtn");
    JoystickPrompt = fields.NodeRef("JoystickPrompt");
    // Only the reference is set here; the bars get their unit later, through
    // BattleView::InitBattleSlider.
    battleUISlider = fields.ComponentRef<BattleUISlider>("battleUISlider");
    playerAttackCharge = fields.NodeRef("playerAttackCharge");
    playerAttackChargeProgress = fields.ComponentRef<engine::Image>("playerAttackChargeProgress");
    bloodyImg = fields.ComponentRef<engine::Image>("bloodyImg");
}

} // namespace bb
