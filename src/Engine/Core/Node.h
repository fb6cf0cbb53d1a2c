#pragma once

#include "Engine/Core/Component.h"
#include "Engine/Core/Object.h"

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

namespace engine {

class Scene;

// A scene object: a name, a tag, a place in a tree (children in sibling
// order: later siblings draw and take pointer hits above earlier ones), an
// own active flag, a local pose and components.
//
// Nodes are owned by their parent, root nodes by their scene. Create them with
// Node::Create; free them with engine::Destroy (Destruction.h).
//
// Space: y up; a rotation's forward is +z; Euler angles are degrees applied
// z, then x, then y (yaw 0 looks along +z, yaw +90 along +x; positive pitch
// looks down).
class Node final : public Object {
public:
    // A new active node at the origin: under `parent`, or a root of the
    // current scene when `parent` is null.
    static Node* Create(std::string name, Node* parent = nullptr);
    // A node in no scene and under no parent: inactive in the hierarchy, so
    // none of its components wakes until it is placed (templates build copies
    // this way).
    static std::unique_ptr<Node> CreateDetached(std::string name);
    // Places a detached node under `parent` (null: a root of the current
    // scene) as its last child; its components wake if it is now active.
    static Node* Adopt(std::unique_ptr<Node> node, Node* parent);
    ~Node() override;

    const std::string& Name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    const std::string& Tag() const { return tag_; }
    void SetTag(std::string tag) { tag_ = std::move(tag); }

    // --- Tree ---
    Node* Parent() const { return parent_; }
    Scene* GetScene() const { return scene_; }
    Node& Root();
    // Moves this node under `parent` (null: a root of its scene, or of the
    // current scene when it has none), as its last child. With keepWorldPose
    // the world pose stays and the local pose changes; without it the local
    // pose stays. Refuses (and logs) a parent inside this node's own subtree.
    void SetParent(Node* parent, bool keepWorldPose = true);
    std::size_t ChildCount() const { return children_.size(); }
    Node* Child(std::size_t index) const;
    // The first direct child with that name, or null.
    Node* FindChild(std::string_view name) const;
    // A descendant by a path of child names separated by '/', or null.
    Node* Find(std::string_view path) const;
    std::size_t SiblingIndex() const;
    void SetSiblingIndex(std::size_t index);
    void SetAsLastSibling();
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    bool IsChildOf(const Node& ancestor) const;

    // --- Activation ---
    bool ActiveSelf() const { return activeSelf_; }
    // Active itself, every ancestor active, and placed in a scene.
    bool ActiveInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool active);

    // --- Pose ---
    glm::vec3 LocalPosition() const { return localPosition_; }
    void SetLocalPosition(glm::vec3 position) { localPosition_ = position; }
    glm::quat LocalRotation() const { return localRotation_; }
    void SetLocalRotation(glm::quat rotation) { localRotation_ = glm::normalize(rotation); }
    glm::vec3 LocalScale() const { return localScale_; }
    void SetLocalScale(glm::vec3 scale) { localScale_ = scale; }
    glm::vec3 LocalEulerAngles() const;
    void SetLocalEulerAngles(glm::vec3 degrees);

    glm::vec3 Position() const;
    void SetPosition(glm::vec3 position);
    glm::quat Rotation() const;
    void SetRotation(glm::quat rotation);
    glm::vec3 EulerAngles() const;
    void SetEulerAngles(glm::vec3 degrees);
    // The product of the scales down the tree (exact without rotated, non-uniform parents).
    glm::vec3 LossyScale() const;
    glm::mat4 LocalMatrix() const;
    glm::mat4 WorldMatrix() const;
    glm::vec3 Forward() const { return Rotation() * glm::vec3(0.0f, 0.0f, 1.0f); }
    glm::vec3 Right() const { return Rotation() * glm::vec3(1.0f, 0.0f, 0.0f); }
    glm::vec3 Up() const { return Rotation() * glm::vec3(0.0f, 1.0f, 0.0f); }
    // Turns the node so that its forward points at `target` (world space).
    void LookAt(glm::vec3 target, glm::vec3 worldUp = glm::vec3(0.0f, 1.0f, 0.0f));

    static glm::quat EulerToRotation(glm::vec3 degrees);
    static glm::vec3 RotationToEuler(glm::quat rotation);

    // --- Components ---
    template <class T, class... Args>
    T& AddComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>);
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *component;
        Attach(std::move(component));
        return ref;
    }
    // Takes a component built elsewhere (the component registry).
    Component& Attach(std::unique_ptr<Component> component);

    // The first live component of type T on this node, or null.
    template <class T>
    T* GetComponent() const {
        for (const auto& c : components_) {
            if (!c->IsDestroyed()) {
                if (T* t = dynamic_cast<T*>(c.get())) {
                    return t;
                }
            }
        }
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> found;
        for (const auto& c : components_) {
            if (!c->IsDestroyed()) {
                if (T* t = dynamic_cast<T*>(c.get())) {
                    found.push_back(t);
                }
            }
        }
        return found;
    }
    // This node's or the first descendant's (depth first) component of type T.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!IsDestroyed() && (includeInactive || activeInHierarchy_)) {
            if (T* t = GetComponent<T>()) {
                return t;
            }
        }
        for (const auto& child : children_) {
            if (T* t = child->GetComponentInChildren<T>(includeInactive)) {
                return t;
            }
        }
        return nullptr;
    }
    std::size_t ComponentCount() const { return components_.size(); }
    Component* ComponentAt(std::size_t index) const { return components_[index].get(); }

    // Visits this node and every descendant, depth first in sibling order.
    template <class F>
    void ForEachInSubtree(F&& visit) {
        visit(*this);
        for (std::size_t i = 0; i < children_.size(); ++i) {
            children_[i]->ForEachInSubtree(visit);
        }
    }

private:
    friend class Scene;
    friend class SceneManager;
    friend class Destruction;
    friend class Component;

    explicit Node(std::string name);

    // Takes this node out of its owner (parent or scene) and returns it.
    std::unique_ptr<Node> TakeFromOwner();
    void AddChild(std::unique_ptr<Node> child);
    void SetSceneInSubtree(Scene* scene);
    // Recomputes active-in-hierarchy here and below and runs the component
    // callbacks the change calls for.
    void RefreshActivation();
    bool ParentAllowsActive() const;
    void MarkSubtreeDestroyed();

    std::string name_;
    std::string tag_;
    Node* parent_ = nullptr;
    Scene* scene_ = nullptr;
    std::vector<std::unique_ptr<Node>> children_;
    std::vector<std::unique_ptr<Component>> components_;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = false;
    glm::vec3 localPosition_{0.0f};
    glm::quat localRotation_{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 localScale_{1.0f};
};

} // namespace engine
