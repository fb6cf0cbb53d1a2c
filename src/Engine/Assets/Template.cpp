/*
 * Parses template and scene JSON into node specs, then builds live node trees from them. Parsing
 * resolves component types once, so a spec tree can be copied many times without searching the
 * registry again. Copying has two passes: Build creates the detached nodes and components and
 * queues one pending read per component, then the queue is run with a resolver that turns paths
 * into nodes of the new copy. Only after every read has succeeded is the result attached to a
 * parent or scene.
 */
#include "Engine/Assets/Template.h"

#include "Engine/Assets/AssetError.h"
#include "Engine/Assets/TemplateFields.h"
#include "Engine/Core/Node.h"
#include "Engine/Core/Scene.h"

#include <algorithm>

namespace engine {
namespace {

// An absent key gives the fallback, but a key that is present must hold exactly three numbers;
// even null is rejected.
glm::vec3 ReadVec3(const nlohmann::json& node, const char* key, glm::vec3 fallback, const std::string& where) {
    auto it = node.find(key);
    if (it == node.end()) {
        return fallback;
    }
    if (!it->is_array() || it->size() != 3 || !(*it)[0].is_number() || !(*it)[1].is_number() || !(*it)[2].is_number()) {
        throw AssetError(where + ": \"" + key + "\" must be 3 numbers");
    }
    return {(*it)[0].get<float>(), (*it)[1].get<float>(), (*it)[2].get<float>()};
}

const char* const kNodeKeys[] = {"name", "tag", "active", "position", "rotation", "scale", "components", "children"};

} // namespace

// `here` names the node in messages: "template Unit", "template Unit/Body".
Template::NodeSpec Template::ParseNode(const nlohmann::json& json, const std::string& here) {
    if (!json.is_object()) {
        throw AssetError(here + ": a node must be an object");
    }
    // Unknown members are refused instead of ignored, so a misspelt "postion" is reported and does
    // not silently leave the node at its default position.
    for (const auto& [key, value] : json.items()) {
        if (std::find(std::begin(kNodeKeys), std::end(kNodeKeys), key) == std::end(kNodeKeys)) {
            throw AssetError(here + ": unknown node member \"" + key + "\"");
        }
    }
    NodeSpec spec;
    spec.name = json.value("name", std::string());
    spec.tag = json.value("tag", std::string());
    spec.active = json.value("active", true);
    // The spec's own initial values serve as fallbacks, so an absent position is (0, 0, 0) and an
    // absent scale is (1, 1, 1).
    spec.position = ReadVec3(json, "position", spec.position, here);
    spec.rotation = Node::EulerToRotation(ReadVec3(json, "rotation", glm::vec3(0.0f), here));
    spec.scale = ReadVec3(json, "scale", spec.scale, here);
    if (auto it = json.find("components"); it != json.end()) {
        if (!it->is_array()) {
            throw AssetError(here + ": \"components\" must be a list");
        }
        for (const auto& c : *it) {
            if (!c.is_object() || !c.contains("type") || !c["type"].is_string()) {
                throw AssetError(here + ": a component needs a \"type\"");
            }
            const std::string typeName = c["type"].get<std::string>();
            ComponentSpec component;
            // The registry entry is kept in the spec and Build creates the component straight from
            // it, which is why the type must be registered before parsing.
            component.type = ComponentRegistry::Find(typeName);
            if (component.type == nullptr) {
                throw AssetError(here + ": unknown component type \"" + typeName + "\"");
            }
            component.enabled = c.value("enabled", true);
            component.fields = c;
            // These two members belong to the template format. Removing them leaves only the
            // component's own fields for its Read.
            component.fields.erase("type");
            component.fields.erase("enabled");
            spec.components.push_back(std::move(component));
        }
    }
    if (auto it = json.find("children"); it != json.end()) {
        if (!it->is_array()) {
            throw AssetError(here + ": \"children\" must be a list");
        }
        for (const auto& child : *it) {
            const std::string childName = child.is_object() ? child.value("name", std::string()) : std::string();
            // The location grows with each level, so a fault in Head under Body is reported at
            // "template Unit/Body/Head". A child that is not an object gets an empty name here and
            // is rejected by the nested call.
            spec.children.push_back(ParseNode(child, here + "/" + childName));
        }
    }
    return spec;
}

std::shared_ptr<Template> Template::Parse(std::string name, std::string_view json) {
    auto t = std::make_shared<Template>();
    t->name_ = name;
    nlohmann::json doc = nlohmann::json::parse(json, nullptr, false);
    if (doc.is_discarded()) {
        throw AssetError("template " + name + ": not valid JSON");
    }
    // A template file is itself a single node, so there is exactly one root, which Instantiate
    // relies on.
    t->roots_.push_back(ParseNode(doc, "template " + name));
    // A copy is named after its template.
    t->roots_.front().name = std::move(name);
    return t;
}

std::shared_ptr<Template> Template::ParseScene(std::string name, std::string_view json) {
    auto t = std::make_shared<Template>();
    t->name_ = name;
    t->isScene_ = true;
    nlohmann::json doc = nlohmann::json::parse(json, nullptr, false);
    // The order of these tests matters: "nodes" may be indexed only once the document is known to
    // be an object that contains it.
    if (doc.is_discarded() || !doc.is_object() || !doc.contains("nodes") || !doc["nodes"].is_array()) {
        throw AssetError("scene " + name + ": expected {\"nodes\": [...]}");
    }
    for (const auto& node : doc["nodes"]) {
        const std::string rootName = node.is_object() ? node.value("name", std::string()) : std::string();
        // Scene roots keep the names from the file, unlike a template's root, because reference
        // paths in a scene begin with a root's name.
        t->roots_.push_back(ParseNode(node, "scene " + name + ": " + rootName));
    }
    return t;
}

// Counts the node itself and everything below it: a node with two children, one of which has a
// child of its own, adds 4.
void Template::CountNodes(const NodeSpec& spec, std::size_t& count) {
    ++count;
    for (const NodeSpec& child : spec.children) {
        CountNodes(child, count);
    }
}

std::size_t Template::NodeCount() const {
    std::size_t count = 0;
    for (const NodeSpec& root : roots_) {
        CountNodes(root, count);
    }
    return count;
}

// Creates the node, then its components, then its children, so reads are queued parent first and
// in file order. The queue holds plain pointers to components owned by the returned tree and to
// specs owned by this template, so both must outlive it.
std::unique_ptr<Node> Template::Build(const NodeSpec& spec, std::vector<PendingRead>& reads,
                                      const std::string& path) const {
    std::unique_ptr<Node> node = Node::CreateDetached(spec.name);
    node->SetTag(spec.tag);
    node->SetActive(spec.active);
    node->SetLocalPosition(spec.position);
    node->SetLocalRotation(spec.rotation);
    node->SetLocalScale(spec.scale);
    for (const ComponentSpec& c : spec.components) {
        Component& component = node->Attach(ComponentRegistry::Create(*c.type));
        component.SetEnabled(c.enabled);
        // The context ends with the component type, for example "template Unit: node Unit/Body
        // BlockView", and opens any field error raised during the read.
        reads.push_back({&component, &c, path + " " + c.type->name});
    }
    for (const NodeSpec& child : spec.children) {
        Node::Adopt(Build(child, reads, path + "/" + child.name), node.get());
    }
    return node;
}

Node* Template::Instantiate(Node* parent) const {
    if (isScene_ || roots_.size() != 1) {
        throw AssetError(name_ + " is a scene file, not a template");
    }
    // The whole tree exists before the first read, so a field can refer to a node that comes later
    // in the file.
    std::vector<PendingRead> reads;
    std::unique_ptr<Node> root = Build(roots_.front(), reads, "template " + name_ + ": node " + name_);
    Node* rootNode = root.get();
    // An empty path is the copy's root itself; anything else is searched for from that root, so
    // paths leave out the root's own name.
    const TemplateFields::NodeResolver resolve = [rootNode](std::string_view path) -> Node* {
        return path.empty() ? rootNode : rootNode->Find(path);
    };
    // On a fault the detached copy is simply freed: none of it has woken.
    for (const PendingRead& r : reads) {
        r.component->Read(TemplateFields(r.spec->fields, r.context, resolve));
    }
    return Node::Adopt(std::move(root), parent);
}

void Template::InstantiateInto(Scene& scene) const {
    std::vector<PendingRead> reads;
    std::vector<std::unique_ptr<Node>> roots;
    for (const NodeSpec& spec : roots_) {
        roots.push_back(Build(spec, reads, "scene " + name_ + ": node " + spec.name));
    }
    // The part before the first slash picks a root and the rest is searched for below it:
    // "GameEntry/UIRoot" splits into "GameEntry" and "UIRoot". Without a slash the whole path is
    // the root's name. If roots share a name, the first one in the file is used. The capture by
    // reference is valid because the reads finish before the list is moved into the scene.
    const TemplateFields::NodeResolver resolve = [&roots](std::string_view path) -> Node* {
        const std::size_t slash = path.find('/');
        const std::string_view first = path.substr(0, slash);
        for (const auto& root : roots) {
            if (root->Name() == first) {
                return slash == std::string_view::npos ? root.get() : root->Find(path.substr(slash + 1));
            }
        }
        return nullptr;
    };
    // All roots are built by now, so fields may point from one root into another. If a read
    // throws, the local list frees every root and the scene has received nothing.
    for (const PendingRead& r : reads) {
        r.component->Read(TemplateFields(r.spec->fields, r.context, resolve));
    }
    scene.AddRoots(std::move(roots));
}

} // namespace engine
