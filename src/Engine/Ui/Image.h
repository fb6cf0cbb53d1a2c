#pragma once

#include "Engine/Assets/Material.h"
#include "Engine/Ui/Graphic.h"

#include <string>

namespace engine {

// A sprite drawn in its rectangle, tinted by its colour. A filled image
// shows only the fill amount of it (from the fill origin: for horizontal
// fills 0 = left, 1 = right; vertical 0 = bottom, 1 = top; radial 0 =
// bottom, 1 = right, 2 = top, 3 = left, clockwise). A material, when set,
// selects the shader and carries its named properties (the guide's mask).
//
// Template fields: "sprite", "color", "raycastTarget", "imageType" ("Simple",
// "Sliced", "Filled"), "fillMethod" ("Horizontal", "Vertical", "Radial360"),
// "fillOrigin", "fillAmount", "material" (an asset name or an inline
// material, see Material).
class Image final : public Graphic {
public:
    enum class Type { Simple, Sliced, Filled };
    enum class FillMethod { Horizontal, Vertical, Radial360 };

    Kind GetKind() const override { return Kind::Image; }

    // The sprite's asset name; empty: a plain rectangle of the colour.
    const std::string& Sprite() const { return sprite_; }
    void SetSprite(std::string sprite) { sprite_ = std::move(sprite); }
    Type GetType() const { return type_; }
    void SetType(Type type) { type_ = type; }
    FillMethod GetFillMethod() const { return fillMethod_; }
    void SetFillMethod(FillMethod method) { fillMethod_ = method; }
    int FillOrigin() const { return fillOrigin_; }
    void SetFillOrigin(int origin) { fillOrigin_ = origin; }
    float FillAmount() const { return fillAmount_; }
    // Clamped to [0, 1]; NaN counts as 0.
    void SetFillAmount(float amount);

    bool HasMaterial() const { return hasMaterial_; }
    // This image's own material (an empty one until set).
    Material& GetMaterial() { return material_; }
    const Material& GetMaterial() const { return material_; }
    void SetMaterial(Material material);
    void ClearMaterial();

    void Read(const TemplateFields& fields) override;

private:
    std::string sprite_;
    Type type_ = Type::Simple;
    FillMethod fillMethod_ = FillMethod::Horizontal;
    int fillOrigin_ = 0;
    float fillAmount_ = 1.0f;
    bool hasMaterial_ = false;
    Material material_;
};

} // namespace engine
