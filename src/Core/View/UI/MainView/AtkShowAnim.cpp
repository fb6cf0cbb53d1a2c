/*
 * Plays the attack change animation with a signed amount. PlayScaleAnim picks the gain or loss
 * label by the sign, and Show activates that clip's node, plays it and schedules its hiding
 * through GlobalUpdateManager.
 */
#include "Core/View/UI/MainView/AtkShowAnim.h"

#include "Core/Logic/Update/GlobalUpdate/GlobalUpdateManager.h"
#include "Engine/Anim/ClipPlayer.h"
#include "Engine/Assets/TemplateFields.h"
#include "Engine/Core/Node.h"
#include "Engine/Ui/Label.h"

#include <cstdlib>
#include <string>

namespace bb {

void AtkShowAnim::PlayScaleAnim(int32_t changeAtk) {
    // Plays for a change of zero as well; in that case neither pop-up is shown.
    if (engine::ClipPlayer* player = anim.Get()) {
        player->Play();
    }
    if (changeAtk > 0) {
        if (engine::Label* label = addText.Get()) {
            label->SetText("+ " + std::to_string(changeAtk));
        }
        Show(addAnim.Get());
    } else if (changeAtk < 0) {
        if (engine::Label* label = decText.Get()) {
            // Widened to 64 bits before negating, because the lowest int32 value has no positive
            // int32 counterpart. A change of -7 reads "- 7".
            label->SetText("- " + std::to_string(-static_cast<int64_t>(changeAtk)));
        }
        Show(decAnim.Get());
    }
}

void AtkShowAnim::Show(engine::ClipPlayer* player) {
    if (player == nullptr) {
        return;
    }
    engine::Node& node = player->GetNode();
    // Activated before playing, as the delayed call below leaves the node inactive after each
    // showing.
    node.SetActive(true);
    player->Play();
    GlobalUpdateManager::Instance().RegisterDelayed(
        [shown = engine::Ref<engine::Node>(&node)] {
            // The node may be gone by the time the delay ends, so the callback holds a reference
            // and checks it.
            if (engine::Node* n = shown.Get()) {
                n->SetActive(false);
            }
        },
        kShowSeconds);
}

void AtkShowAnim::Read(const engine::TemplateFields& fields) {
    anim = fields.ComponentRef<engine::ClipPlayer>("anim");
    addAnim = fields.ComponentRef<engine::ClipPlayer>("addAnim");
    decAnim = fields.ComponentRef<engine::ClipPlayer>("decAnim");
    addText = fields.ComponentRef<engine::Label>("addText");
    decText = fields.ComponentRef<engine::Label>("decText");
}

} // namespace bb
