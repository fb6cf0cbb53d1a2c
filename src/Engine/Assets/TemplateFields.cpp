/*
 * Gives a component typed access to its JSON fields while a template or scene is being copied. The
 * readers go through Get, which decides what counts as absent; they then return a default or check
 * the kind, and call Fail on a mismatch. Node references and event bindings add a second step,
 * passing path texts to the resolver supplied by the copy under construction. The target nodes
 * must therefore exist before any field is read.
 */
#include "Engine/Assets/TemplateFields.h"

#include "Engine/Assets/AssetError.h"
#include "Engine/Assets/ComponentRegistry.h"
#include "Engine/Core/Node.h"
#include "Engine/Core/SceneEvent.h"

namespace engine {

// The JSON is held by reference, not copied, so it must outlive this object. The context and
// resolver are owned.
TemplateFields::TemplateFields(const nlohmann::json& fields, std::string context, NodeResolver resolver)
    : fields_(fields), context_(std::move(context)), resolver_(std::move(resolver)) {}

// A field set to null counts as absent, so it gives the default instead of a kind error. The
// pointer refers into the caller's JSON.
const nlohmann::json* TemplateFields::Get(std::string_view key) const {
    if (!fields_.is_object()) {
        return nullptr;
    }
    auto it = fields_.find(key);
    return it == fields_.end() || it->is_null() ? nullptr : &*it;
}

// Never returns, which is why callers go on to use the value without an else. A message reads:
// template Unit: node Unit/Body BlockView: field "cell": expected a text.
void TemplateFields::Fail(std::string_view key, std::string_view why) const {
    throw AssetError(context_ + ": field \"" + std::string(key) + "\": " + std::string(why));
}

bool TemplateFields::Has(std::string_view key) const {
    return Get(key) != nullptr;
}

bool TemplateFields::Bool(std::string_view key, bool fallback) const {
    const nlohmann::json* v = Get(key);
    if (v == nullptr) {
        return fallback;
    }
    if (!v->is_boolean()) {
        Fail(key, "expected true or false");
    }
    return v->get<bool>();
}

int64_t TemplateFields::Int64(std::string_view key, int64_t fallback) const {
    const nlohmann::json* v = Get(key);
    if (v == nullptr) {
        return fallback;
    }
    // The test is on how the number is written: 3 passes, while 3.0 is parsed as a floating-point
    // value and fails.
    if (!v->is_number_integer()) {
        Fail(key, "expected a whole number");
    }
    return v->get<int64_t>();
}

int32_t TemplateFields::Int(std::string_view key, int32_t fallback) const {
    // Reading at 64 bits first lets the range be tested before narrowing, so 2147483648 is
    // reported and does not turn into a negative number.
    const int64_t value = Int64(key, fallback);
    if (value < INT32_MIN || value > INT32_MAX) {
        Fail(key, "out of range");
    }
    return static_cast<int32_t>(value);
}

float TemplateFields::Float(std::string_view key, float fallback) const {
    const nlohmann::json* v = Get(key);
    if (v == nullptr) {
        return fallback;
    }
    // Whole numbers are accepted too, so a file may say 1 instead of 1.0.
    if (!v->is_number()) {
        Fail(key, "expected a number");
    }
    return v->get<float>();
}

std::string TemplateFields::String(std::string_view key, std::string_view fallback) const {
    const nlohmann::json* v = Get(key);
    if (v == nullptr) {
        return std::string(fallback);
    }
    if (!v->is_string()) {
        Fail(key, "expected a text");
    }
    return v->get<std::string>();
}

// An absent field and an empty list both give an empty result. A single item of the wrong kind
// fails the whole field.
std::vector<std::string> TemplateFields::Strings(std::string_view key) const {
    std::vector<std::string> out;
    const nlohmann::json* v = Get(key);
    if (v == nullptr) {
        return out;
    }
    if (!v->is_array()) {
        Fail(key, "expected a list of texts");
    }
    for (const auto& item : *v) {
        if (!item.is_string()) {
            Fail(key, "expected a list of texts");
        }
        out.push_back(item.get<std::string>());
    }
    return out;
}

std::vector<float> TemplateFields::Floats(std::string_view key) const {
    std::vector<float> out;
    const nlohmann::json* v = Get(key);
    if (v == nullptr) {
        return out;
    }
    if (!v->is_array()) {
        Fail(key, "expected a list of numbers");
    }
    for (const auto& item : *v) {
        if (!item.is_number()) {
            Fail(key, "expected a list of numbers");
        }
        out.push_back(item.get<float>());
    }
    return out;
}

glm::vec2 TemplateFields::Vec2(std::string_view key, glm::vec2 fallback) const {
    // Floats returns an empty list both for an absent field and for [], so absence is tested
    // first: absent gives the fallback, while [] fails the size check.
    if (!Has(key)) {
        return fallback;
    }
    const std::vector<float> v = Floats(key);
    if (v.size() != 2) {
        Fail(key, "expected 2 numbers");
    }
    return {v[0], v[1]};
}

glm::vec3 TemplateFields::Vec3(std::string_view key, glm::vec3 fallback) const {
    if (!Has(key)) {
        return fallback;
    }
    const std::vector<float> v = Floats(key);
    if (v.size() != 3) {
        Fail(key, "expected 3 numbers");
    }
    return {v[0], v[1], v[2]};
}

glm::vec4 TemplateFields::Vec4(std::string_view key, glm::vec4 fallback) const {
    if (!Has(key)) {
        return fallback;
    }
    const std::vector<float> v = Floats(key);
    if (v.size() != 4) {
        Fail(key, "expected 4 numbers");
    }
    return {v[0], v[1], v[2], v[3]};
}

Node* TemplateFields::NodeRef(std::string_view key) const {
    // Absence is tested on the field, not on the text, because "" is a real path that names a
    // template copy's root.
    if (!Has(key)) {
        return nullptr;
    }
    const std::string path = String(key);
    Node* node = resolver_(path);
    if (node == nullptr) {
        Fail(key, "no node at \"" + path + "\"");
    }
    return node;
}

std::vector<Node*> TemplateFields::NodeRefs(std::string_view key) const {
    std::vector<Node*> nodes;
    for (const std::string& path : Strings(key)) {
        Node* node = resolver_(path);
        if (node == nullptr) {
            Fail(key, "no node at \"" + path + "\"");
        }
        nodes.push_back(node);
    }
    return nodes;
}

// Each entry is resolved in turn: path to node, type name to registry entry, method name to
// function, and finally the matching component on that node. An absent field binds nothing, and a
// step that finds nothing throws.
void TemplateFields::BindEvent(std::string_view key, SceneEvent& event) const {
    const nlohmann::json* v = Get(key);
    if (v == nullptr) {
        return;
    }
    if (!v->is_array()) {
        Fail(key, "expected a list of {node, component, method}");
    }
    for (const auto& binding : *v) {
        // A missing member is read as null, which is not a text, so missing and wrongly typed
        // members give the same error.
        if (!binding.is_object() || !binding.value("node", nlohmann::json()).is_string() ||
            !binding.value("component", nlohmann::json()).is_string() ||
            !binding.value("method", nlohmann::json()).is_string()) {
            Fail(key, "expected a list of {node, component, method}");
        }
        const std::string path = binding["node"].get<std::string>();
        const std::string typeName = binding["component"].get<std::string>();
        const std::string methodName = binding["method"].get<std::string>();
        Node* node = resolver_(path);
        if (node == nullptr) {
            Fail(key, "no node at \"" + path + "\"");
        }
        const ComponentRegistry::TypeInfo* type = ComponentRegistry::Find(typeName);
        auto method = type != nullptr ? type->methods.find(methodName) : decltype(type->methods.end()){};
        // The null test must come first: for an unknown type `method` is only an empty
        // placeholder, and there is no method table to compare it with.
        if (type == nullptr || method == type->methods.end()) {
            Fail(key, "no method " + typeName + "." + methodName);
        }
        Component* target = nullptr;
        for (std::size_t i = 0; i < node->ComponentCount(); ++i) {
            // The type name must match exactly, and if the node has several such components the
            // first one is bound.
            if (node->ComponentAt(i)->TypeName() == typeName) {
                target = node->ComponentAt(i);
                break;
            }
        }
        if (target == nullptr) {
            Fail(key, "node \"" + path + "\" has no " + typeName);
        }
        event.AddBinding(Ref<Component>(target), method->second);
    }
}

} // namespace engine
