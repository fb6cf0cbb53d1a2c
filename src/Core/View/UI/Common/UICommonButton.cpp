/*
 * Plays a two-part scale animation on its node when the button or toggle on that node is used.
 * Start hooks the listeners, BtnAnim clears a running animation, and DoAnim chains the shrink to
 * the growth back.
 */
#include "Core/View/UI/Common/UICommonButton.h"

#include "Engine/Core/Node.h"
#include "Engine/Ui/Button.h"
#include "Engine/Ui/Toggle.h"

namespace bb {

void UICommonButton::Start() {
    const engine::Ref<UICommonButton> self(this);
    btn = GetNode().GetComponent<engine::Button>();
    if (engine::Button* button = btn.Get()) {
        button->OnClick().AddListener([self] {
            if (UICommonButton* b = self.Get()) {
                b->BtnAnim();
            }
        });
    }
    toggle = GetNode().GetComponent<engine::Toggle>();
    if (engine::Toggle* t = toggle.Get()) {
        // Turning the toggle off plays nothing.
        t->AddListener([self](bool on) {
            UICommonButton* b = self.Get();
            if (b != nullptr && on) {
                b->BtnAnim();
            }
        });
    }
}

void UICommonButton::BtnAnim() {
    // Either half may be running. Both are killed and the scale is restored, since a killed tween
    // can leave the node part-way.
    if (btnTweener.IsActive() || backTweener.IsActive()) {
        btnTweener.Kill();
        backTweener.Kill();
        GetNode().SetLocalScale(glm::vec3(1.0f));
    }
    DoAnim();
}

void UICommonButton::DoAnim() {
    const engine::Ref<UICommonButton> self(this);
    btnTweener =
        engine::Tween::LocalScale(GetNode(), kPressedScale, kSeconds).SetEase(engine::Ease::Linear).OnComplete([self] {
            // The return tween is stored so that BtnAnim and OnDestroy can kill it too.
            if (UICommonButton* b = self.Get()) {
                b->backTweener = engine::Tween::LocalScale(b->GetNode(), 1.0f, kSeconds).SetEase(engine::Ease::Linear);
            }
        });
}

void UICommonButton::OnDestroy() {
    btnTweener.Kill();
    backTweener.Kill();
}

} // namespace bb
