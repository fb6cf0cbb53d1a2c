#pragma once

#include <cstdint>
#include <functional>
#include <glm/glm.hpp>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Node;
class SceneEvent;

// The fields of one component in a template or scene file, as its Read sees
// them. Absent fields give the default; a field of the wrong kind throws
// AssetError naming the template, the node, the component and the field.
//
// References to other nodes of the same copy are paths of node names: in a
// template relative to the copy's root ("" is the root, "Body/Head" a
// grandchild); in a scene file from a root ("GameEntry/UIRoot").
class TemplateFields {
public:
    using NodeResolver = std::function<Node*(std::string_view path)>;

    TemplateFields(const nlohmann::json& fields, std::string context, NodeResolver resolver);

    bool Has(std::string_view key) const;
    bool Bool(std::string_view key, bool fallback) const;
    int32_t Int(std::string_view key, int32_t fallback) const;
    int64_t Int64(std::string_view key, int64_t fallback) const;
    float Float(std::string_view key, float fallback) const;
    std::string String(std::string_view key, std::string_view fallback = {}) const;
    std::vector<std::string> Strings(std::string_view key) const;
    std::vector<float> Floats(std::string_view key) const;
    glm::vec2 Vec2(std::string_view key, glm::vec2 fallback) const;
    glm::vec3 Vec3(std::string_view key, glm::vec3 fallback) const;
    glm::vec4 Vec4(std::string_view key, glm::vec4 fallback) const;

    // The node a path field names; null when the field is absent.
    Node* NodeRef(std::string_view key) const;
    // The nodes a list of paths names, in order; empty when the field is absent.
    std::vector<Node*> NodeRefs(std::string_view key) const;
    // A component on the node a path field names; null when the field is absent.
    template <class T>
    T* ComponentRef(std::string_view key) const {
        Node* node = NodeRef(key);
        if (node == nullptr) {
            return nullptr;
        }
        T* component = FindOn<T>(*node);
        if (component == nullptr) {
            Fail(key, "the node it names has no such component");
        }
        return component;
    }
    // Binds a scene event to the methods a field lists:
    //     [{"node": "GameEntry", "component": "GameEntry", "method": "Init"}]
    void BindEvent(std::string_view key, SceneEvent& event) const;

    const nlohmann::json& Json() const { return fields_; }
    [[noreturn]] void Fail(std::string_view key, std::string_view why) const;

private:
    template <class T>
    static T* FindOn(Node& node);
    const nlohmann::json* Get(std::string_view key) const;

    const nlohmann::json& fields_;
    std::string context_;
    NodeResolver resolver_;
};

} // namespace engine

#include "Engine/Core/Node.h"

template <class T>
T* engine::TemplateFields::FindOn(Node& node) {
    return node.GetComponent<T>();
}
