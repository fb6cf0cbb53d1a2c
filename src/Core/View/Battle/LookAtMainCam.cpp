/*
 * Looks up the main camera once, in Start, and copies its rotation every frame; without a camera
 * the node keeps the rotation it has.
 */
#include "Core/View/Battle/LookAtMainCam.h"

#include "Core/GameFlow/GameFlow/CameraMgr.h"
#include "Engine/Core/Node.h"
#include "Engine/World/Camera.h"

namespace bb {

void LookAtMainCam::Start() {
    engine::Camera* camera = CameraMgr::Instance().MainCamera();
    camTrans = camera != nullptr ? &camera->GetNode() : nullptr;
}

void LookAtMainCam::Update() {
    if (engine::Node* cam = camTrans.Get()) {
        GetNode().SetRotation(cam->Rotation());
    }
}

} // namespace bb
