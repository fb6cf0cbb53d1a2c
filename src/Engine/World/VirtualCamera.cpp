/*
 * Computes the pose of a virtual camera and picks which enabled camera is live. Enabling a camera
 * stamps it with a fresh activation number and puts it in the shared live list, and disabling
 * takes it out; Live and Active read that list. UpdatePose works in a fixed order, body,
 * extensions, then aim, because the aim starts from the position the extensions leave. The helpers
 * above it are pure geometry, with angles in radians and y as the vertical axis.
 */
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

// Starts at 1, so an activation order of 0 means the camera was never enabled.
uint64_t NextActivation() {
    static uint64_t counter = 0;
    return ++counter;
}

// The offset turned by the yaw of the target's forward (pitch and roll left out).
glm::vec3 TurnedByHeading(const Node& target, glm::vec3 offset) {
    const glm::vec3 forward = target.Forward();
    // A forward that is vertical has no heading, so the offset stays in world axes.
    if (std::abs(forward.x) < 1e-6f && std::abs(forward.z) < 1e-6f) {
        return offset;
    }
    // Yaw is measured from +z toward +x. A target facing +x gives 90 degrees, and the offset (0,
    // 5, -10) becomes (-10, 5, 0), still behind it.
    const float yaw = std::atan2(forward.x, forward.z);
    return glm::angleAxis(yaw, glm::vec3(0.0f, 1.0f, 0.0f)) * offset;
}

// Whether `point` lies within the half angles (radians) of a view from `eye`
// along `forward`, upright in world axes.
bool WithinView(glm::vec3 eye, glm::vec3 forward, glm::vec3 point, glm::vec2 halfAngles) {
    glm::vec3 right = glm::cross(glm::vec3(0.0f, 1.0f, 0.0f), forward);
    if (glm::dot(right, right) < 1e-12f) {
        return false; // straight up or down: no upright view
    }
    right = glm::normalize(right);
    const glm::vec3 up = glm::cross(forward, right);
    const glm::vec3 d = point - eye;
    const float ahead = glm::dot(d, forward);
    // A point behind the eye is rejected first; the two angles are then tested separately, so the
    // view is a rectangle and not a cone.
    return ahead > 0.0f && std::abs(std::atan2(glm::dot(d, right), ahead)) <= halfAngles.x &&
           std::abs(std::atan2(glm::dot(d, up), ahead)) <= halfAngles.y;
}

glm::vec3 Between(glm::vec3 from, glm::vec3 to, float t) {
    const glm::vec3 d = from + (to - from) * t;
    // Opposite directions cancel out halfway and leave nothing to normalize, hence the fallback to
    // the end direction.
    return glm::dot(d, d) > 1e-12f ? glm::normalize(d) : to;
}

// The direction from `eye` toward `look`, turned toward `keep` as little as
// keeps `keep` within the half angles.
glm::vec3 AimKeeping(glm::vec3 eye, glm::vec3 look, glm::vec3 keep, glm::vec2 halfAngles) {
    const glm::vec3 toLook = look - eye;
    const glm::vec3 toKeep = keep - eye;
    if (glm::dot(toKeep, toKeep) < 1e-12f || glm::dot(toLook, toLook) < 1e-12f) {
        // With either point at the eye there is no angle to measure, so the plain aim is returned,
        // not normalized.
        return toLook;
    }
    const glm::vec3 from = glm::normalize(toLook);
    const glm::vec3 to = glm::normalize(toKeep);
    if (WithinView(eye, from, keep, halfAngles)) {
        return from;
    }
    // Bisects between the look direction, known to fail, and the keep direction, taken to pass.
    // With both level, a keep point 40 degrees aside and a limit of 30, the aim turns about 10
    // degrees. Returning the inside end favours the passing side.
    float outside = 0.0f;
    float inside = 1.0f;
    for (int i = 0; i < 20; ++i) {
        const float mid = (outside + inside) * 0.5f;
        (WithinView(eye, Between(from, to, mid), keep, halfAngles) ? inside : outside) = mid;
    }
    return Between(from, to, inside);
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
        glm::vec3 aim = target->Position() + lookAtOffset_;
        const Node* followed = follow_.Get();
        // Both half angles must be positive: (30, 0) leaves the framing off.
        if (followed != nullptr && followInView_.x > 0.0f && followInView_.y > 0.0f) {
            aim =
                position + AimKeeping(position, aim, followed->Position() + lookAtOffset_, glm::radians(followInView_));
        }
        node.LookAt(aim);
    }
}

VirtualCamera* VirtualCamera::Live() {
    VirtualCamera* best = nullptr;
    for (VirtualCamera* camera : LiveList<VirtualCamera>::All()) {
        // With equal priorities of 10 and activation orders 3 and 5, the camera with 5 wins. An
        // empty list gives null.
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
    // Renewed at each enabling, so switching a camera off and on again puts it ahead of its
    // equals.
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
    followInView_ = fields.Vec2("followInView", followInView_);
}

} // namespace engine
