#include "Engine/World/VirtualCamera.h"

#include "Engine/Assets/TemplateFields.h"
#include "Engine/Core/LiveList.h"
#include "Engine/Core/Node.h"
#include "Engine/Ui/FieldChoice.h"
#include "Engine/World/CameraExtension.h"
#include "Engine/World/CameraRig.h"

#include <cmath>

namespace engine {
namespace {

uint64_t NextActivation() {
    static uint64_t counter = 0;
    return ++counter;
}

// The offset turned by the yaw of the target's forward (pitch and roll left out).
glm::vec3 TurnedByHeading(const Node& target, glm::vec3 offset) {
    const glm::vec3 forward = target.Forward();
    if (std::abs(forward.x) < 1e-6f && std::abs(forward.z) < 1e-6f) {
        return offset;
    }
    const float yaw = std::atan2(forward.x, forward.z);
    return glm::angleAxis(yaw, glm::vec3(0.0f, 1.0f, 0.0f)) * offset;
}

} // namespace

void VirtualCamera::UpdatePose() {
    Node& node = GetNode();
    glm::vec3 position = node.Position();
    if (const Node* target = follow_.Get()) {
        const glm::vec3 offset =
            offsetSpace_ == OffsetSpace::TargetHeading ? TurnedByHeading(*target, followOffset_) : followOffset_;
        position = target->Position() + offset;
    }
    for (CameraExtension* extension : node.GetComponents<CameraExtension>()) {
        if (extension->IsActiveAndEnabled()) {
            extension->AfterBody(*this, position);
        }
    }
    node.SetPosition(position);
    if (const Node* target = lookAt_.Get()) {
        node.LookAt(target->Position() + lookAtOffset_);
    }
}

VirtualCamera* VirtualCamera::Live() {
    VirtualCamera* best = nullptr;
    for (VirtualCamera* camera : LiveList<VirtualCamera>::All()) {
        if (best == nullptr || camera->priority_ > best->priority_ ||
            (camera->priority_ == best->priority_ && camera->activationOrder_ > best->activationOrder_)) {
            best = camera;
        }
    }
    return best;
}

const std::vector<VirtualCamera*>& VirtualCamera::Active() {
    return LiveList<VirtualCamera>::All();
}

void VirtualCamera::OnEnable() {
    activationOrder_ = NextActivation();
    LiveList<VirtualCamera>::Add(this);
    CameraRig::EnsureInstalled();
}

void VirtualCamera::OnDisable() {
    LiveList<VirtualCamera>::Remove(this);
}

void VirtualCamera::Read(const TemplateFields& fields) {
    static constexpr std::pair<std::string_view, OffsetSpace> kSpaces[] = {
        {"World", OffsetSpace::World}, {"TargetHeading", OffsetSpace::TargetHeading}};
    priority_ = fields.Int("priority", priority_);
    follow_ = fields.NodeRef("follow");
    lookAt_ = fields.NodeRef("lookAt");
    followOffset_ = fields.Vec3("followOffset", followOffset_);
    offsetSpace_ = ReadChoice(fields, "offsetSpace", kSpaces, offsetSpace_);
    lookAtOffset_ = fields.Vec3("lookAtOffset", lookAtOffset_);
    fieldOfView_ = fields.Float("fieldOfView", fieldOfView_);
}

} // namespace engine
