/*
 * Takes the main camera's node once, in Awake, and turns this node towards it on each Update; a
 * later change of main camera is not followed.
 */
#include "Core/View/Tools/LookatCamera.h"

#include "Core/GameFlow/GameFlow/CameraMgr.h"
#include "Engine/Core/Node.h"
#include "Engine/World/Camera.h"

namespace bb {

void LookatCamera::Awake() {
    engine::Camera* camera = CameraMgr::Instance().MainCamera();
    mainCamera = camera != nullptr ? &camera->GetNode() : nullptr;
}

void LookatCamera::Update() {
    if (engine::Node* camera = mainCamera.Get()) {
        GetNode().LookAt(camera->Position());
    }
}

} // namespace bb
