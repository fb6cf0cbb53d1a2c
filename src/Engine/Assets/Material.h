#pragma once

#include <glm/glm.hpp>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

namespace engine {

// A shader name and its named float and vector properties (colours are
// vectors). Graphics keep their own copy, so setting a property on one
// image never changes another that was made from the same asset.
//
// As an asset or a template field:
//     {"shader": "GuideMask", "floats": {"_SliderX": 0}, "vectors": {"_Center": [0, 0, 0, 0]}}
// A vector may have 2 to 4 numbers; missing ones are 0.
class Material {
public:
    static constexpr std::string_view kAssetType = "material";

    Material() = default;
    explicit Material(std::string name) : name_(std::move(name)) {}

    // Throws AssetError naming `name` when the JSON does not have this form.
    static Material FromJson(std::string name, const nlohmann::json& json);
    static std::shared_ptr<Material> FromBytes(std::string name, std::string bytes);

    const std::string& Name() const { return name_; }
    const std::string& Shader() const { return shader_; }
    void SetShader(std::string shader) { shader_ = std::move(shader); }

    bool HasFloat(std::string_view property) const { return floats_.find(property) != floats_.end(); }
    float GetFloat(std::string_view property, float fallback = 0.0f) const;
    void SetFloat(std::string_view property, float value);
    bool HasVector(std::string_view property) const { return vectors_.find(property) != vectors_.end(); }
    glm::vec4 GetVector(std::string_view property, glm::vec4 fallback = glm::vec4(0.0f)) const;
    void SetVector(std::string_view property, glm::vec4 value);

    const std::map<std::string, float, std::less<>>& Floats() const { return floats_; }
    const std::map<std::string, glm::vec4, std::less<>>& Vectors() const { return vectors_; }

private:
    std::string name_;
    std::string shader_;
    std::map<std::string, float, std::less<>> floats_;
    std::map<std::string, glm::vec4, std::less<>> vectors_;
};

} // namespace engine
