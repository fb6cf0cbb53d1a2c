/*
 * Resolves the template's named fields into the references and picture names that the board screen
 * works with, and looks up a cell picture with a bounds check.
 */
#include "Core/View/UI/MainView/MainViewComponents.h"

#include "Core/View/UI/MainView/AtkShowAnim.h"
#include "Core/View/UI/UIBase/Common/CoinItem.h"
#include "Engine/Assets/TemplateFields.h"
#include "Engine/Ui/Label.h"
#include "Engine/Ui/RectTransform.h"

namespace bb {

void MainViewComponents::Read(const engine::TemplateFields& fields) {
    startBtn = fields.NodeRef("startBtn");
    board = fields.ComponentRef<engine::RectTransform>("board");
    blockPanel = fields.ComponentRef<engine::RectTransform>("blockPanel");
    drawCardBtn = fields.NodeRef("drawCardBtn");
    coinItem = fields.ComponentRef<CoinItem>("coinItem");
    drawPayText = fields.ComponentRef<engine::Label>("drawPayText");
    atkText = fields.ComponentRef<engine::Label>("atkText");
    atkAnim = fields.ComponentRef<AtkShowAnim>("atkAnim");
    upEffect = fields.NodeRef("upEffect");
    blockSprite = fields.Strings("blockSprite");
    slideGuideStartPos = fields.NodeRef("slideGuideStartPos");
    SlideGuideEndPos = fields.NodeRef("SlideGuideEndPos");
    lvText = fields.ComponentRef<engine::Label>("lvText");
    bossIcon = fields.NodeRef("bossIcon");
    soldierIcon = fields.NodeRef("soldierIcon");
}

// An index past the end gives the empty string, and the unsigned type covers low values too: block
// type 1 reads index 0, while type 0 turns into -1, wraps to a huge index and fails the same test.
const std::string& MainViewComponents::CellSprite(std::size_t index) const {
    // Static because the function returns a reference, which must outlive the call.
    static const std::string none;
    return index < blockSprite.size() ? blockSprite[index] : none;
}

} // namespace bb
