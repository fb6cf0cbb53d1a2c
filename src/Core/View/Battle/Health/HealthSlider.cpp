/*
 * Keeps a unit's health as an integer and shows it as a text, a bar and optional damage numbers.
 * Init fills the bar and opens it for updates; Damage lowers the health and the text at once,
 * while UpdateSlider moves the bar after it frame by frame. The haveInit flag joins the two: Init
 * sets it, Die clears it, and the bar stands still in between lives.
 */
#include "Core/View/Battle/Health/HealthSlider.h"

#include "Core/Share/TemplatePool/TemplatePoolMgr.h"
#include "Core/Share/Tools/NumberText.h"
#include "Core/Share/Tools/Truncate.h"
#include "Core/Share/Tools/Utils.h"
#include "Core/View/Battle/Slider/BarApproach.h"
#include "Engine/Anim/Animator.h"
#include "Engine/Assets/TemplateFields.h"
#include "Engine/Core/Node.h"
#include "Engine/Ui/Label.h"
#include "Engine/Ui/RectTransform.h"
#include "Engine/Ui/Slider.h"
#include "Engine/World/WorldLabel.h"

#include <cmath>
#include <random>

namespace bb {
namespace {

// The scatter of damage numbers is decoration: it draws from a generator of
// its own, so that how many numbers pop up never changes a battle's course.
float Scatter(float range) {
    // One generator shared by all bars, with a fixed seed: the sequence of offsets is the same in
    // every run.
    static std::mt19937 generator(20240229u);
    // Also catches a negative or NaN range, for which the distribution below is undefined.
    if (!(range > 0.0f)) {
        return 0.0f;
    }
    return std::uniform_real_distribution<float>(-range, range)(generator);
}

} // namespace

void HealthSlider::Init(int maxHealthValue) {
    health = maxHealthValue;
    maxHealth = maxHealthValue;
    if (engine::Slider* slider = _healthSlider.Get()) {
        // The maximum first: the slider clamps a value above its old maximum,
        // and a recycled bar would start part-empty.
        slider->SetMaxValue(static_cast<float>(maxHealthValue));
        slider->SetValue(static_cast<float>(maxHealthValue));
        Utils::SetActive(&slider->GetNode(), alwaysShow);
    }
    ShowText();
    // Opens UpdateSlider, which does nothing before this.
    haveInit = true;
}

engine::Slider* HealthSlider::healthSlider() const {
    return _healthSlider.Get();
}

engine::Label* HealthSlider::healthText() const {
    return _healthText.Get();
}

void HealthSlider::UpdateSlider() {
    if (!haveInit) {
        return;
    }
    if (engine::Slider* slider = _healthSlider.Get()) {
        Utils::SetActive(&slider->GetNode(), true);
        // The step starts from the value the bar shows now, so several hits between two frames
        // merge into one movement toward the latest health.
        slider->SetValue(BarApproach(slider->Value(), static_cast<float>(health)));
    }
    if (health <= 0) {
        // Die clears haveInit, so this runs once per Init; the bar has already made this frame's
        // step and makes no further one.
        Die();
    }
}

void HealthSlider::Damage(float damage) {
    // The sign is dropped: -5 and 5 both take 5 health, so this path can't heal.
    damage = std::fabs(damage);
    DamageToHp(damage);
    if (showPopup) {
        PopUp(damage);
    }
}

void HealthSlider::DamageToHp(float damage) {
    // Health is whole, so a fraction of the damage is lost here although the damage number still
    // shows it. It isn't clamped at 0; the text can go negative.
    health -= TruncToInt(damage);
    ShowText();
    if (engine::Slider* slider = _healthSlider.Get()) {
        if (auto* animator = slider->GetNode().GetComponent<engine::Animator>()) {
            animator->Play("UIDamageEnemy");
        }
    }
}

void HealthSlider::Die() {
    if (engine::Slider* slider = _healthSlider.Get()) {
        if (!alwaysShow) {
            Utils::SetActive(&slider->GetNode(), false);
        }
    }
    haveInit = false;
}

void HealthSlider::ShowText() {
    if (engine::Label* label = _healthText.Get()) {
        label->SetText(std::to_string(health));
    }
}

void HealthSlider::PopUp(float damage) {
    engine::Node* popup = TemplatePoolMgr::Instance().GetObject(DMGPopUpRes);
    if (popup == nullptr) {
        return;
    }
    popup->SetName(DMGPopUpRes);
    popup->SetPosition(GetNode().Position());
    if (popup->ChildCount() > 0) {
        if (auto* label = popup->Child(0)->GetComponent<engine::WorldLabel>()) {
            label->SetText(DamageText(damage));
        }
    }
    // The scatter is along the world's x axis only, from the bar's own position set above.
    popup->SetPosition(popup->Position() + glm::vec3(Scatter(xVariation), 0.0f, 0.0f));
}

std::string HealthSlider::DamageText(float damage) {
    // 12 / 12 is exactly 1 and gives "12"; 12.5 / 12 is about 1.04 and gives "12.5". Below 1 the
    // division is by zero: 0.5 / 0 is infinite, not 1, and gives "0.5".
    const float whole = std::floor(damage);
    return FormatFixed(damage, damage / whole == 1.0f ? 0 : 1);
}

void HealthSlider::Read(const engine::TemplateFields& fields) {
    _healthSlider = fields.ComponentRef<engine::Slider>("_healthSlider");
    _healthText = fields.ComponentRef<engine::Label>("_healthText");
    xVariation = fields.Float("xVariation", xVariation);
    showPopup = fields.Bool("showPopup", showPopup);
    alwaysShow = fields.Bool("alwaysShow", alwaysShow);
}

} // namespace bb
