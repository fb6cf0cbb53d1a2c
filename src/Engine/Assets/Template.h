#pragma once

#include "Engine/Assets/ComponentRegistry.h"

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Node;
class Scene;

// A node tree read from JSON, from which copies are made.
//
//     {"name": "Block", "active": true, "tag": "",
//      "position": [0, 0, 0], "rotation": [0, 90, 0], "scale": [1, 1, 1],
//      "components": [{"type": "BlockView", "enabled": true, "cell": "Cell"}],
//      "children": [{"name": "Cell", ...}]}
//
// "rotation" is Euler degrees. Each component's other members are its fields
// (see TemplateFields). Every component type must be registered when the
// template is read; an unknown one makes the whole template unreadable.
// A scene file is {"nodes": [node, node, ...]}.
class Template {
public:
    static constexpr std::string_view kAssetType = "template";

    // Reads a template; throws AssetError naming `name` and the fault.
    static std::shared_ptr<Template> Parse(std::string name, std::string_view json);
    static std::shared_ptr<Template> FromBytes(std::string name, std::string bytes) {
        return Parse(std::move(name), bytes);
    }
    // Reads a scene file's root list.
    static std::shared_ptr<Template> ParseScene(std::string name, std::string_view json);

    const std::string& Name() const { return name_; }
    std::size_t NodeCount() const;

    // A copy under `parent` (null: a root of the current scene). The copy's
    // root is named after the template. All its components read their fields
    // before any of them wakes. A field fault throws AssetError and leaves no
    // part of the copy behind.
    Node* Instantiate(Node* parent = nullptr) const;
    // Builds every root of a scene file into `scene`.
    void InstantiateInto(Scene& scene) const;

private:
    struct ComponentSpec {
        const ComponentRegistry::TypeInfo* type = nullptr;
        bool enabled = true;
        nlohmann::json fields;
    };
    struct NodeSpec {
        std::string name;
        std::string tag;
        bool active = true;
        glm::vec3 position{0.0f};
        glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
        glm::vec3 scale{1.0f};
        std::vector<ComponentSpec> components;
        std::vector<NodeSpec> children;
    };
    struct PendingRead {
        Component* component;
        const ComponentSpec* spec;
        std::string context;
    };

    static NodeSpec ParseNode(const nlohmann::json& json, const std::string& here);
    std::unique_ptr<Node> Build(const NodeSpec& spec, std::vector<PendingRead>& reads, const std::string& path) const;
    static void CountNodes(const NodeSpec& spec, std::size_t& count);

    std::string name_;
    std::vector<NodeSpec> roots_;
    bool isScene_ = false;
};

} // namespace engine
