#pragma once

#include "Engine/Anim/ClipPlayer.h"
#include "Engine/Core/Component.h"
#include "Engine/Core/Ref.h"
#include "Engine/Ui/Label.h"

#include <cstdint>

namespace bb {

// The sword attack's change pop-up on the board screen: "+ n" or "- n",
// hidden again after 0.5 s of logic time.
//
// Template fields: "anim", "addAnim", "decAnim" (clip players),
// "addText", "decText" (labels under addAnim and decAnim).
class AtkShowAnim : public engine::Component {
public:
    static constexpr float kShowSeconds = 0.5f;

    void PlayScaleAnim(int32_t changeAtk);
    void Read(const engine::TemplateFields& fields) override;

    engine::Label* AddText() const { return addText.Get(); }
    engine::Label* DecText() const { return decText.Get(); }
    engine::ClipPlayer* AddAnim() const { return addAnim.Get(); }
    engine::ClipPlayer* DecAnim() const { return decAnim.Get(); }

private:
    void Show(engine::ClipPlayer* player);

    engine::Ref<engine::ClipPlayer> anim;
    engine::Ref<engine::ClipPlayer> addAnim;
    engine::Ref<engine::ClipPlayer> decAnim;
    engine::Ref<engine::Label> addText;
    engine::Ref<engine::Label> decText;
};

} // namespace bb
