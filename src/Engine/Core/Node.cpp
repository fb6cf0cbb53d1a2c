/*
 * Implements the scene tree: ownership, lookup, activation and pose. A placed node is owned by its
 * parent's child list or by its scene's root list, and moving it means taking the unique_ptr from
 * one list and putting it in another. Whether a node is active is cached from its own flag and its
 * parent's cached state, so changes of flag or place end in RefreshActivation, which walks
 * downwards. Only local pose values are stored; world values are computed through the parents on
 * each call.
 */
#include "Engine/Core/Node.h"

#include "Engine/Core/Log.h"
#include "Engine/Core/Scene.h"
#include "Engine/Core/SceneManager.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

namespace engine {
namespace {

constexpr float kDegrees = 57.29577951308232f;

float NormalizedDegrees(float degrees) {
    // fmod keeps the sign of its input, so -30 stays -30 and becomes 330 below, while 725 gives 5.
    float d = std::fmod(degrees, 360.0f);
    if (d < 0.0f) {
        d += 360.0f;
    }
    // Adding 360 to a tiny negative value can round to exactly 360, which would fall outside the
    // range [0, 360).
    return d >= 360.0f ? 0.0f : d;
}

} // namespace

Node::Node(std::string name) : name_(std::move(name)) {}

Node::~Node() {
    // Components first, while their node is still whole.
    components_.clear();
    children_.clear();
}

Node* Node::Create(std::string name, Node* parent) {
    return Adopt(CreateDetached(std::move(name)), parent);
}

std::unique_ptr<Node> Node::CreateDetached(std::string name) {
    // Without parent or scene the node counts as inactive, so its components stay inactive until
    // it is adopted.
    return std::unique_ptr<Node>(new Node(std::move(name)));
}

Node* Node::Adopt(std::unique_ptr<Node> node, Node* parent) {
    Node* raw = node.get();
    if (parent != nullptr) {
        parent->AddChild(std::move(node));
        raw->RefreshActivation();
    } else {
        std::vector<std::unique_ptr<Node>> roots;
        roots.push_back(std::move(node));
        SceneManager::Current().AddRoots(std::move(roots));
    }
    return raw;
}

Node& Node::Root() {
    Node* n = this;
    while (n->parent_ != nullptr) {
        n = n->parent_;
    }
    return *n;
}

Node* Node::Child(std::size_t index) const {
    return index < children_.size() ? children_[index].get() : nullptr;
}

Node* Node::FindChild(std::string_view name) const {
    for (const auto& child : children_) {
        // Destroyed children remain in the list until they are freed, so they are skipped here.
        // Among equal names the first sibling wins.
        if (!child->IsDestroyed() && child->name_ == name) {
            return child.get();
        }
    }
    return nullptr;
}

// Descends one path part per turn: "a/b" looks up "a", then "b" below it. Empty parts are skipped,
// so "/a//b" finds the same node, and a failed lookup ends the loop with null. A path without any
// name, such as "" or "/", also gives null rather than this node.
Node* Node::Find(std::string_view path) const {
    const Node* current = this;
    while (current != nullptr && !path.empty()) {
        const std::size_t slash = path.find('/');
        const std::string_view part = path.substr(0, slash);
        current = part.empty() ? current : current->FindChild(part);
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return const_cast<Node*>(current == this ? nullptr : current);
}

std::size_t Node::SiblingIndex() const {
    // For a detached node the search runs over its own children, where it cannot find itself, so
    // the result is 0.
    const auto& list = parent_ != nullptr ? parent_->children_ : (scene_ != nullptr ? scene_->roots_ : children_);
    for (std::size_t i = 0; i < list.size(); ++i) {
        if (list[i].get() == this) {
            return i;
        }
    }
    return 0;
}

void Node::SetSiblingIndex(std::size_t index) {
    auto* list = parent_ != nullptr ? &parent_->children_ : (scene_ != nullptr ? &scene_->roots_ : nullptr);
    if (list == nullptr) {
        return;
    }
    const std::size_t from = SiblingIndex();
    // The node itself is in the list, so size() - 1 does not wrap around.
    const std::size_t to = std::min(index, list->size() - 1);
    if (from == to) {
        return;
    }
    std::unique_ptr<Node> self = std::move((*list)[from]);
    list->erase(list->begin() + static_cast<std::ptrdiff_t>(from));
    // The target is the index after removal: moving A to 2 in A, B, C first leaves B, C, and
    // inserting at 2 gives B, C, A.
    list->insert(list->begin() + static_cast<std::ptrdiff_t>(to), std::move(self));
}

void Node::SetAsLastSibling() {
    // The conversion yields the largest size_t, which SetSiblingIndex cuts down to the last
    // position.
    SetSiblingIndex(static_cast<std::size_t>(-1));
}

bool Node::IsChildOf(const Node& ancestor) const {
    for (const Node* n = parent_; n != nullptr; n = n->parent_) {
        if (n == &ancestor) {
            return true;
        }
    }
    return false;
}

// Hands ownership to the caller, so dropping the result frees the node. The parent link is cleared
// but scene_ is kept, and placing the node again must set it. A detached node gives null.
std::unique_ptr<Node> Node::TakeFromOwner() {
    auto* list = parent_ != nullptr ? &parent_->children_ : (scene_ != nullptr ? &scene_->roots_ : nullptr);
    if (list == nullptr) {
        return nullptr;
    }
    auto it = std::find_if(list->begin(), list->end(), [this](const auto& n) { return n.get() == this; });
    if (it == list->end()) {
        return nullptr;
    }
    std::unique_ptr<Node> self = std::move(*it);
    list->erase(it);
    parent_ = nullptr;
    return self;
}

// Links and stores the child without refreshing its activation; Adopt and SetParent do that
// afterwards.
void Node::AddChild(std::unique_ptr<Node> child) {
    child->parent_ = this;
    child->SetSceneInSubtree(scene_);
    children_.push_back(std::move(child));
}

void Node::SetSceneInSubtree(Scene* scene) {
    ForEachInSubtree([scene](Node& n) { n.scene_ = scene; });
}

void Node::SetParent(Node* parent, bool keepWorldPose) {
    // Moving a node below itself would make the subtree own itself and cut it off from the scene.
    if (parent != nullptr && (parent == this || parent->IsChildOf(*this))) {
        Log::Error("SetParent: \"" + parent->name_ + "\" lies inside \"" + name_ + "\"");
        return;
    }
    if (parent_ == nullptr && scene_ == nullptr) {
        Log::Error("SetParent: \"" + name_ + "\" is detached; place it with a template or Node::Create");
        return;
    }
    for (const auto& c : components_) {
        c->OnBeforeParentChange();
    }
    // The world pose has to be read while the old parent is still linked, since it is computed
    // through that parent.
    const glm::vec3 worldPosition = Position();
    const glm::quat worldRotation = Rotation();
    const glm::vec3 worldScale = parent_ != nullptr ? parent_->LossyScale() * localScale_ : localScale_;

    Scene* targetScene = parent != nullptr ? parent->scene_ : scene_;
    std::unique_ptr<Node> self = TakeFromOwner();
    if (parent != nullptr) {
        parent->AddChild(std::move(self));
    } else {
        SetSceneInSubtree(targetScene);
        targetScene->roots_.push_back(std::move(self));
    }
    if (keepWorldPose) {
        SetPosition(worldPosition);
        SetRotation(worldRotation);
        const glm::vec3 parentScale = parent_ != nullptr ? parent_->LossyScale() : glm::vec3(1.0f);
        // Undoes the new parent's scale axis by axis: a world scale of 2 under a parent scale of 4
        // gives a local 0.5. Where the parent's scale is 0 the world value is kept, which avoids
        // dividing by zero.
        localScale_ = glm::vec3(parentScale.x != 0.0f ? worldScale.x / parentScale.x : worldScale.x,
                                parentScale.y != 0.0f ? worldScale.y / parentScale.y : worldScale.y,
                                parentScale.z != 0.0f ? worldScale.z / parentScale.z : worldScale.z);
    }
    for (const auto& c : components_) {
        c->OnParentChanged(keepWorldPose);
    }
    // Comes last, so components hear of the new parent before any activation change that it
    // causes.
    RefreshActivation();
}

glm::vec3 Node::LossyScale() const {
    // Multiplies scales per axis and ignores rotation, so it is an approximation when a rotated
    // node sits under a non-uniformly scaled parent.
    return parent_ != nullptr ? parent_->LossyScale() * localScale_ : localScale_;
}

void Node::SetActive(bool active) {
    if (activeSelf_ == active) {
        return;
    }
    activeSelf_ = active;
    RefreshActivation();
}

bool Node::ParentAllowsActive() const {
    if (parent_ != nullptr) {
        // Reads the parent's cached state, so a parent must be updated before its children.
        return parent_->activeInHierarchy_;
    }
    return scene_ != nullptr && scene_->loaded_;
}

void Node::RefreshActivation() {
    if (IsDestroyed()) {
        return;
    }
    const bool want = activeSelf_ && ParentAllowsActive();
    // An unchanged result ends the walk: activating a node below an inactive parent changes
    // activeSelf_ but runs no callbacks.
    if (want == activeInHierarchy_) {
        return;
    }
    // Stored before the callbacks, because the children's refresh reads it through
    // ParentAllowsActive.
    activeInHierarchy_ = want;
    // Snapshots: callbacks may add or remove components and children. When a
    // callback flips this node's state again, that nested change has already
    // brought everything in line, so this walk stops.
    std::vector<Component*> components;
    components.reserve(components_.size());
    for (const auto& c : components_) {
        components.push_back(c.get());
    }
    for (Component* c : components) {
        c->Refresh();
        if (activeInHierarchy_ != want || IsDestroyed()) {
            return;
        }
    }
    std::vector<Node*> children;
    children.reserve(children_.size());
    for (const auto& child : children_) {
        children.push_back(child.get());
    }
    for (Node* child : children) {
        // A callback may have moved the child elsewhere; SetParent has then already refreshed it
        // there.
        if (child->parent_ == this) {
            child->RefreshActivation();
        }
        if (activeInHierarchy_ != want || IsDestroyed()) {
            return;
        }
    }
}

void Node::MarkSubtreeDestroyed() {
    ForEachInSubtree([](Node& n) {
        n.MarkDestroyed();
        for (const auto& c : n.components_) {
            c->MarkDestroyed();
        }
    });
}

Component& Node::Attach(std::unique_ptr<Component> component) {
    Component& ref = *component;
    ref.node_ = this;
    components_.push_back(std::move(component));
    // A component added to a node awaiting destruction is marked too and is not refreshed, so this
    // call does not activate it.
    if (IsDestroyed()) {
        ref.MarkDestroyed();
    } else {
        ref.Refresh();
    }
    return ref;
}

// --- Pose ---

glm::quat Node::EulerToRotation(glm::vec3 degrees) {
    const glm::vec3 r = degrees / kDegrees;
    // The rightmost factor acts first, so the turn is about Z, then X, then Y; RotationToEuler
    // relies on the same order.
    return glm::angleAxis(r.y, glm::vec3(0, 1, 0)) * glm::angleAxis(r.x, glm::vec3(1, 0, 0)) *
           glm::angleAxis(r.z, glm::vec3(0, 0, 1));
}

glm::vec3 Node::RotationToEuler(glm::quat rotation) {
    // R = Ry * Rx * Rz; glm matrices are m[column][row].
    const glm::mat3 m = glm::mat3_cast(glm::normalize(rotation));
    // Rounding can push the value slightly past 1, for which asin would return NaN.
    const float sinX = std::clamp(-m[2][1], -1.0f, 1.0f);
    const float x = std::asin(sinX);
    float y = 0.0f;
    float z = 0.0f;
    if (std::abs(sinX) < 0.9999f) {
        y = std::atan2(m[2][0], m[2][2]);
        z = std::atan2(m[0][1], m[1][1]);
    } else {
        // With X near 90 or -90 degrees, Y and Z turn about the same axis and cannot be told
        // apart, so Z stays 0 and Y takes the whole turn.
        y = std::atan2(-m[0][2], m[0][0]);
    }
    // X comes from asin, so angles may read back in another form: (100, 0, 0) returns as about
    // (80, 180, 180), the same rotation.
    return {NormalizedDegrees(x * kDegrees), NormalizedDegrees(y * kDegrees), NormalizedDegrees(z * kDegrees)};
}

glm::vec3 Node::LocalEulerAngles() const {
    return RotationToEuler(localRotation_);
}
void Node::SetLocalEulerAngles(glm::vec3 degrees) {
    localRotation_ = EulerToRotation(degrees);
}

glm::mat4 Node::LocalMatrix() const {
    glm::mat4 m = glm::translate(glm::mat4(1.0f), localPosition_);
    m = m * glm::mat4_cast(localRotation_);
    // Scale acts first, then rotation, then translation, so the position is not affected by the
    // node's own scale.
    return glm::scale(m, localScale_);
}

glm::mat4 Node::WorldMatrix() const {
    return parent_ != nullptr ? parent_->WorldMatrix() * LocalMatrix() : LocalMatrix();
}

glm::vec3 Node::Position() const {
    return parent_ != nullptr ? glm::vec3(parent_->WorldMatrix() * glm::vec4(localPosition_, 1.0f)) : localPosition_;
}

void Node::SetPosition(glm::vec3 position) {
    // Inverting the parent's matrix needs non-zero scales on every ancestor.
    localPosition_ =
        parent_ != nullptr ? glm::vec3(glm::inverse(parent_->WorldMatrix()) * glm::vec4(position, 1.0f)) : position;
}

glm::quat Node::Rotation() const {
    return parent_ != nullptr ? parent_->Rotation() * localRotation_ : localRotation_;
}

void Node::SetRotation(glm::quat rotation) {
    // From world = parent * local follows local = inverse(parent) * world; normalizing keeps
    // rounding errors from building up.
    localRotation_ = glm::normalize(parent_ != nullptr ? glm::inverse(parent_->Rotation()) * rotation : rotation);
}

glm::vec3 Node::EulerAngles() const {
    return RotationToEuler(Rotation());
}
void Node::SetEulerAngles(glm::vec3 degrees) {
    SetRotation(EulerToRotation(degrees));
}

void Node::LookAt(glm::vec3 target, glm::vec3 worldUp) {
    const glm::vec3 delta = target - Position();
    // A target at the node's own position gives no direction, so the rotation is left as it is.
    if (glm::dot(delta, delta) < 1e-12f) {
        return;
    }
    const glm::vec3 forward = glm::normalize(delta);
    glm::vec3 right = glm::cross(worldUp, forward);
    if (glm::dot(right, right) < 1e-12f) {
        // Looking straight along the up axis: any right angle will do.
        right = glm::cross(glm::vec3(0, 0, 1), forward);
        // Reached when forward lies along Z as well, for instance with worldUp on the Z axis; X is
        // then perpendicular to it.
        if (glm::dot(right, right) < 1e-12f) {
            right = glm::vec3(1, 0, 0);
        }
    }
    right = glm::normalize(right);
    const glm::vec3 up = glm::cross(forward, right);
    // The columns are the images of the local X, Y and Z axes, so local +Z ends up pointing at the
    // target.
    SetRotation(glm::quat_cast(glm::mat3(right, up, forward)));
}

} // namespace engine
