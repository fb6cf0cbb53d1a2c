/*
 * Keeps a list of weighted members and derives from it the centre and radius that frame them.
 * Counts decides who takes part, and IsEmpty, Center and Radius share it so that they agree.
 * Results are computed from current positions on each call, with nothing cached.
 */
#include "Engine/World/TargetGroup.h"

#include "Engine/Core/LiveList.h"
#include "Engine/Core/Node.h"
#include "Engine/World/CameraRig.h"

#include <algorithm>

namespace engine {
namespace {

bool Counts(const TargetGroup::Member& m) {
    return m.weight > 0.0f && m.target.Get() != nullptr;
}

} // namespace

void TargetGroup::AddMember(Node* target, float weight, float radius) {
    members_.push_back({Ref<Node>(target), weight, radius});
}

void TargetGroup::RemoveMember(const Node* target) {
    const int index = FindMember(target);
    if (index >= 0) {
        // Later members move down one place, so indices obtained earlier from FindMember may no
        // longer fit.
        members_.erase(members_.begin() + index);
    }
}

int TargetGroup::FindMember(const Node* target) const {
    // A destroyed member's reference also reads as null, so a null search would otherwise match
    // it.
    if (target == nullptr) {
        return -1;
    }
    for (std::size_t i = 0; i < members_.size(); ++i) {
        if (members_[i].target.Get() == target) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

void TargetGroup::SetMemberWeight(int index, float weight) {
    if (index >= 0 && static_cast<std::size_t>(index) < members_.size()) {
        members_[static_cast<std::size_t>(index)].weight = weight;
    }
}

bool TargetGroup::IsEmpty() const {
    return std::none_of(members_.begin(), members_.end(), Counts);
}

glm::vec3 TargetGroup::Center() const {
    glm::vec3 sum(0.0f);
    float total = 0.0f;
    for (const Member& m : members_) {
        if (Counts(m)) {
            sum += m.target->Position() * m.weight;
            total += m.weight;
        }
    }
    // Members at x = 0 with weight 1 and x = 10 with weight 3 give 7.5.
    return total > 0.0f ? sum / total : GetNode().Position();
}

float TargetGroup::Radius() const {
    const glm::vec3 center = Center();
    float radius = 0.0f;
    for (const Member& m : members_) {
        if (Counts(m)) {
            // Weight matters here just through the centre: with radius 1 each, those two members
            // give max(8.5, 3.5) = 8.5.
            radius = std::max(radius, glm::length(m.target->Position() - center) + m.radius);
        }
    }
    return radius;
}

void TargetGroup::UpdatePosition() {
    if (!IsEmpty()) {
        GetNode().SetPosition(Center());
    }
}

const std::vector<TargetGroup*>& TargetGroup::Active() {
    return LiveList<TargetGroup>::All();
}

void TargetGroup::OnEnable() {
    LiveList<TargetGroup>::Add(this);
    CameraRig::EnsureInstalled();
}

void TargetGroup::OnDisable() {
    LiveList<TargetGroup>::Remove(this);
}

} // namespace engine
