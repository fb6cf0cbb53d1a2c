#pragma once

#include "Engine/Core/Component.h"
#include "Engine/Core/Node.h"
#include "Engine/Core/Ref.h"

#include <glm/glm.hpp>
#include <vector>

namespace engine {

// A weighted set of scene objects that cameras frame as one: each
// camera-rig step moves the group's node to the members' weighted mean
// position, so a virtual camera can follow or look at the group's node.
// Members with weight 0 and members whose object has been destroyed take
// no part; a group without such members leaves its node where it is.
// Members are added by code (they are objects made at run time).
class TargetGroup final : public Component {
public:
    struct Member {
        Ref<Node> target;
        float weight = 1.0f;
        float radius = 0.0f;
    };

    // Appends a member (the same object may be added twice).
    void AddMember(Node* target, float weight, float radius);
    // Removes the first member holding `target`; a non-member: nothing.
    void RemoveMember(const Node* target);
    // The index of the first member holding `target`, or -1.
    int FindMember(const Node* target) const;
    // Sets the weight of member `index`; an index out of range: nothing.
    void SetMemberWeight(int index, float weight);
    const std::vector<Member>& Members() const { return members_; }

    bool IsEmpty() const;
    // The weighted mean of the counted members' positions (the node's own
    // position when there are none).
    glm::vec3 Center() const;
    // The radius of a sphere about the centre that holds every counted
    // member with its own radius.
    float Radius() const;
    // The camera-rig step: the node goes to the centre.
    void UpdatePosition();

    static const std::vector<TargetGroup*>& Active();

    void OnEnable() override;
    void OnDisable() override;

private:
    std::vector<Member> members_;
};

} // namespace engine
