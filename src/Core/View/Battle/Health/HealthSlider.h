#pragma once

#include "Core/View/Battle/Health/IDamageable.h"
#include "Engine/Core/Component.h"
#include "Engine/Core/Ref.h"

#include <string>

namespace engine {
class Label;
class Slider;
} // namespace engine

namespace bb {

// A health bar: over a unit in the arena, or a screen bar of the battle
// display. The text shows the health at once; the bar follows it over the
// rendered frames. A hit can pop up its damage number (a world label on the
// pop-up's first child) above the bar.
//
// Template fields: "_healthSlider" (path of the slider's node, whose animator
// has the state "UIDamageEnemy"), "_healthText" (path of the label's node),
// "xVariation" (the damage numbers' horizontal scatter), "showPopup",
// "alwaysShow" (the bar is visible from Init on and stays after Die).
class HealthSlider : public engine::Component, public IDamageable {
public:
    static constexpr const char* DMGPopUpRes = "DMGPopUp";

    virtual void Init(int maxHealth);
    void Damage(float damage) override;
    virtual void Die();
    // Once per rendered frame while running: shows the bar and moves it
    // toward the health; a bar whose health is gone dies.
    void UpdateSlider();

    engine::Slider* healthSlider() const;
    engine::Label* healthText() const;

    // The damage number's text: whole numbers without decimals (12), any
    // other value with one (12.5; 0 gives "0.0", as 0 / 0 is no whole number).
    static std::string DamageText(float damage);

    void Read(const engine::TemplateFields& fields) override;

    int health = 0;
    int maxHealth = 0;
    bool haveInit = false;
    float xVariation = 0.0f;
    bool showPopup = false;
    bool alwaysShow = false;
    engine::Ref<engine::Slider> _healthSlider;
    engine::Ref<engine::Label> _healthText;

private:
    void DamageToHp(float damage);
    void ShowText();
    void PopUp(float damage);
};

} // namespace bb
