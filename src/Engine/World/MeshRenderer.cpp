/*
 * Pairs a primitive shape with a material and keeps both of its colours as vectors inside that
 * material, so replacing the material replaces the colours too. Read therefore takes the material
 * before the colours, which then override it. ReadMaterialField accepts either an inline object or
 * an asset name.
 */
#include "Engine/World/MeshRenderer.h"

#include "Engine/Assets/AssetStore.h"
#include "Engine/Assets/TemplateFields.h"
#include "Engine/Core/LiveList.h"
#include "Engine/Core/Log.h"

namespace engine {

glm::vec4 MeshRenderer::Color() const {
    return material_.GetVector(kColor, glm::vec4(1.0f));
}

void MeshRenderer::SetColor(glm::vec4 color) {
    material_.SetVector(kColor, color);
}

glm::vec4 MeshRenderer::BottomColor() const {
    // While no bottom colour is set it follows the top one, so the shape stays a single colour
    // even after SetColor.
    return material_.HasVector(kBottomColor) ? material_.GetVector(kBottomColor) : Color();
}

void MeshRenderer::SetBottomColor(glm::vec4 color) {
    material_.SetVector(kBottomColor, color);
}

const std::vector<MeshRenderer*>& MeshRenderer::Active() {
    return LiveList<MeshRenderer>::All();
}

void MeshRenderer::OnEnable() {
    LiveList<MeshRenderer>::Add(this);
}

void MeshRenderer::OnDisable() {
    LiveList<MeshRenderer>::Remove(this);
}

void MeshRenderer::Read(const TemplateFields& fields) {
    if (fields.Has("mesh")) {
        const std::string name = fields.String("mesh");
        const std::optional<Primitive> mesh = PrimitiveFromName(name);
        if (!mesh) {
            // The dereference below counts on Fail not returning.
            fields.Fail("mesh", "expected one of Box, Sphere, Capsule, Cylinder, Cone, Plane");
        }
        mesh_ = *mesh;
    }
    // The current material is handed over as the fallback and comes back when the field is absent
    // or names an unknown asset.
    material_ = ReadMaterialField(fields, "material", std::move(material_));
    if (fields.Has("color")) {
        SetColor(fields.Vec4("color", Color()));
    }
    if (fields.Has("bottomColor")) {
        SetBottomColor(fields.Vec4("bottomColor", BottomColor()));
    }
}

Material ReadMaterialField(const TemplateFields& fields, std::string_view key, Material fallback) {
    if (!fields.Has(key)) {
        return fallback;
    }
    const nlohmann::json& value = fields.Json()[std::string(key)];
    if (value.is_object()) {
        try {
            return Material::FromJson("", value);
        } catch (const std::exception& e) {
            // Reports a parsing error under the template's key, so the message points at the field
            // that caused it.
            fields.Fail(key, e.what());
        }
    }
    const std::string name = fields.String(key);
    if (std::shared_ptr<Material> asset = AssetStore::Instance().Load<Material>(name)) {
        // Copies the shared asset, so the caller gets a Material object of its own to recolour.
        return *asset;
    }
    Log::Warning("material \"" + name + "\" is not in the bundle; drawn with the default material");
    return fallback;
}

} // namespace engine
