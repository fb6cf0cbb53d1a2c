/*
 * Resolves the loading screen's parts from template fields. LoadingView checks each reference
 * before use, so a part that does not resolve is skipped while the others still work.
 */
#include "Core/View/UI/LoadingView/LoadingViewComponents.h"

#include "Core/View/UI/Common/BGScaler.h"
#include "Engine/Assets/TemplateFields.h"
#include "Engine/Ui/Image.h"
#include "Engine/Ui/Label.h"
#include "Engine/Ui/Slider.h"

namespace bb {

void LoadingViewComponents::Read(const engine::TemplateFields& fields) {
    progresText = fields.ComponentRef<engine::Label>("progresText");
    mainImg = fields.ComponentRef<engine::Image>("mainImg");
    progresSlider = fields.ComponentRef<engine::Slider>("progresSlider");
    bgScaler = fields.ComponentRef<BGScaler>("bgScaler");
}

} // namespace bb
