/*
 * Turns JSON into a material and gives keyed access to its values. FromBytes parses the text and
 * hands the document to FromJson, which checks the kind of each member it reads and throws
 * AssetError on a mismatch. The members are optional: an absent one leaves its part empty, and an
 * unknown one is ignored.
 */
#include "Engine/Assets/Material.h"

#include "Engine/Assets/AssetError.h"

namespace engine {
namespace {

glm::vec4 ReadVector(const nlohmann::json& value, const std::string& where) {
    if (!value.is_array() || value.size() < 2 || value.size() > 4) {
        throw AssetError(where + ": a vector must be 2 to 4 numbers");
    }
    // Starting from zeros fills the components the list leaves out: [1, 2] becomes (1, 2, 0, 0).
    glm::vec4 v(0.0f);
    for (std::size_t i = 0; i < value.size(); ++i) {
        if (!value[i].is_number()) {
            throw AssetError(where + ": a vector must be 2 to 4 numbers");
        }
        v[static_cast<glm::length_t>(i)] = value[i].get<float>();
    }
    return v;
}

} // namespace

Material Material::FromJson(std::string name, const nlohmann::json& json) {
    // Built before `name` is moved into the material, because the error messages below still need
    // it.
    const std::string where = "material " + name;
    if (!json.is_object()) {
        throw AssetError(where + ": expected an object");
    }
    Material m(std::move(name));
    if (auto it = json.find("shader"); it != json.end()) {
        if (!it->is_string()) {
            throw AssetError(where + ": \"shader\" must be a text");
        }
        m.shader_ = it->get<std::string>();
    }
    if (auto it = json.find("floats"); it != json.end()) {
        if (!it->is_object()) {
            throw AssetError(where + ": \"floats\" must be an object");
        }
        for (const auto& [key, value] : it->items()) {
            if (!value.is_number()) {
                throw AssetError(where + ": float \"" + key + "\" must be a number");
            }
            m.floats_[key] = value.get<float>();
        }
    }
    if (auto it = json.find("vectors"); it != json.end()) {
        if (!it->is_object()) {
            throw AssetError(where + ": \"vectors\" must be an object");
        }
        for (const auto& [key, value] : it->items()) {
            m.vectors_[key] = ReadVector(value, where + ": vector \"" + key + "\"");
        }
    }
    return m;
}

std::shared_ptr<Material> Material::FromBytes(std::string name, std::string bytes) {
    // With exceptions turned off, malformed text comes back as a discarded value, which is
    // reported below as an AssetError that names the material.
    const nlohmann::json json = nlohmann::json::parse(bytes, nullptr, false);
    if (json.is_discarded()) {
        throw AssetError("material " + name + ": not valid JSON");
    }
    return std::make_shared<Material>(FromJson(std::move(name), json));
}

// The fallback is returned only when the property is absent; a stored 0 is returned as 0.
float Material::GetFloat(std::string_view property, float fallback) const {
    auto it = floats_.find(property);
    return it == floats_.end() ? fallback : it->second;
}

void Material::SetFloat(std::string_view property, float value) {
    // The map's transparent comparator lets the lookup use the string_view directly, so a
    // std::string is built only when a new property is added.
    auto it = floats_.find(property);
    if (it == floats_.end()) {
        floats_.emplace(std::string(property), value);
    } else {
        it->second = value;
    }
}

glm::vec4 Material::GetVector(std::string_view property, glm::vec4 fallback) const {
    auto it = vectors_.find(property);
    return it == vectors_.end() ? fallback : it->second;
}

void Material::SetVector(std::string_view property, glm::vec4 value) {
    auto it = vectors_.find(property);
    if (it == vectors_.end()) {
        vectors_.emplace(std::string(property), value);
    } else {
        it->second = value;
    }
}

} // namespace engine
