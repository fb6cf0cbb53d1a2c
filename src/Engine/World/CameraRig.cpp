/*
 * Runs the camera work of a frame as one late-update hook. The order matters because each stage
 * reads what the one before wrote: group positions, then virtual camera poses, then the brains
 * that copy them.
 */
#include "Engine/World/CameraRig.h"

#include "Engine/Core/FrameLoop.h"
#include "Engine/Core/Guarded.h"
#include "Engine/World/CameraBrain.h"
#include "Engine/World/TargetGroup.h"
#include "Engine/World/VirtualCamera.h"

#include <vector>

namespace engine {

void CameraRig::EnsureInstalled() {
    static int hook = 0;
    if (!FrameLoop::HasHook(hook)) {
        hook = FrameLoop::AddHook(FramePhase::LateUpdate, Step);
    }
}

void CameraRig::Step() {
    // Each loop walks a copy of its list, since an update may enable or disable components and so
    // change the original.
    for (TargetGroup* group : std::vector<TargetGroup*>(TargetGroup::Active())) {
        Guarded("target group", [&] { group->UpdatePosition(); });
    }
    for (VirtualCamera* camera : std::vector<VirtualCamera*>(VirtualCamera::Active())) {
        Guarded("virtual camera", [&] { camera->UpdatePose(); });
    }
    for (CameraBrain* brain : std::vector<CameraBrain*>(CameraBrain::Active())) {
        Guarded("camera brain", [&] { brain->Apply(); });
    }
}

} // namespace engine
