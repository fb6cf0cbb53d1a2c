/*
 * Copies the pose and field of view of the live virtual camera onto the brain's own node.
 * CameraRig calls Apply on each enabled brain, after the virtual cameras have updated their poses;
 * calling it earlier would show the previous ones.
 */
#include "Engine/World/CameraBrain.h"

#include "Engine/Core/LiveList.h"
#include "Engine/Core/Node.h"
#include "Engine/World/Camera.h"
#include "Engine/World/CameraRig.h"
#include "Engine/World/VirtualCamera.h"

namespace engine {

VirtualCamera* CameraBrain::LiveCamera() const {
    return VirtualCamera::Live();
}

void CameraBrain::Apply() {
    const VirtualCamera* live = LiveCamera();
    if (live == nullptr) {
        return;
    }
    Node& node = GetNode();
    const Node& source = live->GetNode();
    node.SetPosition(source.Position());
    node.SetRotation(source.Rotation());
    // The Camera component is optional: without one the node still takes the pose.
    if (Camera* camera = node.GetComponent<Camera>()) {
        camera->SetFieldOfView(live->FieldOfView());
    }
}

const std::vector<CameraBrain*>& CameraBrain::Active() {
    return LiveList<CameraBrain>::All();
}

void CameraBrain::OnEnable() {
    LiveList<CameraBrain>::Add(this);
    CameraRig::EnsureInstalled();
}

void CameraBrain::OnDisable() {
    LiveList<CameraBrain>::Remove(this);
}

} // namespace engine
