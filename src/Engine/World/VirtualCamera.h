#pragma once

#include "Engine/Core/Component.h"
#include "Engine/Core/Node.h"
#include "Engine/Core/Ref.h"

#include <cstdint>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <vector>

namespace engine {

// A camera pose the rig computes each frame; a camera brain shows the live
// one (the highest priority among the active, enabled virtual cameras).
//
// Each camera-rig step: the body places the camera at the follow target's
// position plus the follow offset (in world axes, or turned by the
// target's heading), or leaves it where its node is without a follow
// target; the extensions on the node then adjust the position (the height
// lock); last the aim turns it toward the look-at target's position plus
// the look-at offset. The result is written to the node's world pose. A
// target that has been destroyed counts as none.
//
// With "followInView" set (half angles across and up, in degrees) the aim
// keeps the follow target (plus the look-at offset) in view: when aiming
// straight at the look-at point would put it beyond those angles, the aim
// turns toward it just as far as needed. So a camera that follows at a
// fixed offset never loses its target, nor looks straight down at it, when
// the look-at point passes behind the target.
//
// Template fields: "priority", "follow", "lookAt" (node paths),
// "followOffset", "offsetSpace" ("World", "TargetHeading"), "lookAtOffset",
// "fieldOfView", "followInView" ([across, up], off by default).
class VirtualCamera final : public Component {
public:
    enum class OffsetSpace { World, TargetHeading };

    int Priority() const { return priority_; }
    void SetPriority(int priority) { priority_ = priority; }
    Node* Follow() const { return follow_.Get(); }
    void SetFollow(Node* target) { follow_ = target; }
    Node* LookAt() const { return lookAt_.Get(); }
    void SetLookAt(Node* target) { lookAt_ = target; }
    glm::vec3 FollowOffset() const { return followOffset_; }
    void SetFollowOffset(glm::vec3 offset) { followOffset_ = offset; }
    OffsetSpace GetOffsetSpace() const { return offsetSpace_; }
    void SetOffsetSpace(OffsetSpace space) { offsetSpace_ = space; }
    glm::vec3 LookAtOffset() const { return lookAtOffset_; }
    void SetLookAtOffset(glm::vec3 offset) { lookAtOffset_ = offset; }
    float FieldOfView() const { return fieldOfView_; }
    void SetFieldOfView(float degrees) { fieldOfView_ = degrees; }
    // Half angles in degrees; zero turns the framing off.
    glm::vec2 FollowInView() const { return followInView_; }
    void SetFollowInView(glm::vec2 halfAngles) { followInView_ = halfAngles; }

    // Body, extensions, aim: the camera-rig step for this camera.
    void UpdatePose();
    // Later activations win ties of priority.
    uint64_t ActivationOrder() const { return activationOrder_; }

    // The live camera among the active, enabled ones, or null.
    static VirtualCamera* Live();
    static const std::vector<VirtualCamera*>& Active();

    void OnEnable() override;
    void OnDisable() override;
    void Read(const TemplateFields& fields) override;

private:
    int priority_ = 10;
    Ref<Node> follow_;
    Ref<Node> lookAt_;
    glm::vec3 followOffset_{0.0f, 5.0f, -10.0f};
    OffsetSpace offsetSpace_ = OffsetSpace::World;
    glm::vec3 lookAtOffset_{0.0f};
    float fieldOfView_ = 60.0f;
    glm::vec2 followInView_{0.0f};
    uint64_t activationOrder_ = 0;
};

} // namespace engine
