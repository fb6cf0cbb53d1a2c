#pragma once

#include "Engine/Assets/Material.h"
#include "Engine/Core/Component.h"
#include "Engine/World/PrimitiveMesh.h"

#include <glm/glm.hpp>
#include <vector>

namespace engine {

// Draws one primitive shape at its node's world pose with its own material.
//
// The material's shader is "Lit" (sun and ambient light; the default) or
// "Unlit". Its vector "_Color" is the colour at the top of the shape and
// "_BottomColor" (when set) the colour at its bottom; each vertex takes the
// blend for its height. An alpha below 1 draws the shape see-through, after
// the opaque ones.
//
// Template fields: "mesh" (a Primitive name), "color", "bottomColor",
// "material" (an asset name or an inline material; "color" and
// "bottomColor" are applied over it).
class MeshRenderer final : public Component {
public:
    static constexpr const char* kColor = "_Color";
    static constexpr const char* kBottomColor = "_BottomColor";

    Primitive Mesh() const { return mesh_; }
    void SetMesh(Primitive mesh) { mesh_ = mesh; }
    Material& GetMaterial() { return material_; }
    const Material& GetMaterial() const { return material_; }
    void SetMaterial(Material material) { material_ = std::move(material); }

    glm::vec4 Color() const;
    void SetColor(glm::vec4 color);
    glm::vec4 BottomColor() const;
    void SetBottomColor(glm::vec4 color);
    bool IsLit() const { return material_.Shader() != "Unlit"; }

    static const std::vector<MeshRenderer*>& Active();

    void OnEnable() override;
    void OnDisable() override;
    void Read(const TemplateFields& fields) override;

private:
    Primitive mesh_ = Primitive::Box;
    Material material_;
};

// Reads a "material" field: an asset name (loaded from the asset store) or
// an inline material; absent or unknown: the fallback.
Material ReadMaterialField(const TemplateFields& fields, std::string_view key, Material fallback);

} // namespace engine
