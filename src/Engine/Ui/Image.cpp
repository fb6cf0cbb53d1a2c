/*
 * Holds what an image is drawn with: sprite, type, fill and an optional material. Read passes the
 * current values as defaults and sends the fill amount and material through the public setters, so
 * values from templates and from code keep the same limits.
 */
#include "Engine/Ui/Image.h"

#include "Engine/Assets/AssetStore.h"
#include "Engine/Assets/TemplateFields.h"
#include "Engine/Core/Log.h"
#include "Engine/Ui/FieldChoice.h"

#include <algorithm>
#include <cmath>

namespace engine {

void Image::SetFillAmount(float amount) {
    // NaN is caught first because std::clamp would return it unchanged.
    fillAmount_ = std::isnan(amount) ? 0.0f : std::clamp(amount, 0.0f, 1.0f);
}

void Image::SetMaterial(Material material) {
    material_ = std::move(material);
    // The flag tells a set material from the default one, so it has to change together with
    // material_.
    hasMaterial_ = true;
}

void Image::ClearMaterial() {
    material_ = Material();
    hasMaterial_ = false;
}

void Image::Read(const TemplateFields& fields) {
    Graphic::Read(fields);
    sprite_ = fields.String("sprite", sprite_);
    // "type" names the component itself in a template.
    static constexpr std::pair<std::string_view, Type> kTypes[] = {
        {"Simple", Type::Simple}, {"Sliced", Type::Sliced}, {"Filled", Type::Filled}};
    static constexpr std::pair<std::string_view, FillMethod> kMethods[] = {{"Horizontal", FillMethod::Horizontal},
                                                                           {"Vertical", FillMethod::Vertical},
                                                                           {"Radial360", FillMethod::Radial360}};
    type_ = ReadChoice(fields, "imageType", kTypes, type_);
    fillMethod_ = ReadChoice(fields, "fillMethod", kMethods, fillMethod_);
    fillOrigin_ = fields.Int("fillOrigin", fillOrigin_);
    SetFillAmount(fields.Float("fillAmount", fillAmount_));
    // This test has to come before the lookup, since the const operator[] of nlohmann::json does
    // not check for a missing key.
    if (!fields.Has("material")) {
        return;
    }
    const nlohmann::json& material = fields.Json()["material"];
    if (material.is_string()) {
        const std::string name = material.get<std::string>();
        // A name missing from the store only logs a warning and leaves the material as it was,
        // whereas an inline object that cannot be parsed fails the field.
        if (std::shared_ptr<Material> asset = AssetStore::Instance().Load<Material>(name)) {
            SetMaterial(*asset);
        } else {
            Log::Warning("image material \"" + name + "\" is not in the bundle; the image is drawn without it");
        }
    } else if (material.is_object()) {
        try {
            SetMaterial(Material::FromJson("", material));
        } catch (const std::exception& e) {
            fields.Fail("material", e.what());
        }
    } else {
        fields.Fail("material", "expected a material name or a material object");
    }
}

} // namespace engine
