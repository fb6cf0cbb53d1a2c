/*
 * Looks up the scene's cameras once and hands them out as references that may be null. Init fills
 * the lasting ones from the CameraController, while InitVirtualCamera and ReleaseVirtualCamera
 * borrow the boss camera from the template pool and give it back. The setters quietly do nothing
 * when their target is absent, and users of the getters must check for null themselves.
 */
#include "Core/GameFlow/GameFlow/CameraMgr.h"

#include "Core/Share/TemplatePool/TemplatePoolMgr.h"
#include "Core/View/Camera/CameraController.h"
#include "Engine/Core/Node.h"
#include "Engine/Ui/Canvas.h"
#include "Engine/World/Camera.h"
#include "Engine/World/CameraBrain.h"
#include "Engine/World/LockHeightExtension.h"
#include "Engine/World/TargetGroup.h"
#include "Engine/World/VirtualCamera.h"

namespace bb {

void CameraMgr::Init() {
    CameraController* holder = CameraController::Instance();
    // Without a holder the references stay as they were, so the controller has to exist before
    // this runs.
    if (holder == nullptr) {
        return;
    }
    mainCamera = holder->GetCamera();
    // The node and the brain both hang on the main camera, so without one they become null too.
    defaultMainCameraTransform = mainCamera ? &mainCamera->GetNode() : nullptr;
    uiCamera = holder->GetUICamera();
    canvas = holder->GetCanvas();
    cameraBrain = mainCamera ? mainCamera->GetNode().GetComponent<engine::CameraBrain>() : nullptr;
    targetGroup = holder->GetTargetGroup();
}

void CameraMgr::InitVirtualCamera() {
    // When the pool has no copy to give, the references are left unchanged.
    engine::Node* copy = TemplatePoolMgr::Instance().GetObject(kBossVCamRes);
    if (copy == nullptr) {
        return;
    }
    bossVCamera = copy->GetComponent<engine::VirtualCamera>();
    if (engine::VirtualCamera* camera = bossVCamera.Get()) {
        camera->SetPriority(0);
    }
    _lockCameraY = copy->GetComponent<engine::LockHeightExtension>();
}

void CameraMgr::ReleaseVirtualCamera() {
    if (engine::VirtualCamera* camera = bossVCamera.Get()) {
        // Goes back under the same name it was taken with, which is how the pool matches the copy
        // to its template.
        TemplatePoolMgr::Instance().ReturnObject(kBossVCamRes, &camera->GetNode());
    }
    // Cleared so that a second release finds nothing and cannot return the same copy twice.
    bossVCamera = nullptr;
}

void CameraMgr::AddTargetGroupMember(engine::Node* objTransform, float weight, int radius) {
    if (engine::TargetGroup* group = targetGroup.Get()) {
        group->AddMember(objTransform, weight, static_cast<float>(radius));
    }
}

void CameraMgr::SetBossCamLockY(float y) {
    if (engine::LockHeightExtension* lock = _lockCameraY.Get()) {
        lock->SetHeight(y);
    }
}

float CameraMgr::GetBossCamLockY() const {
    const engine::LockHeightExtension* lock = _lockCameraY.Get();
    // A result of 0 can mean a height of 0 or no lock at all; LockCameraY tells the two apart.
    return lock != nullptr ? lock->Height() : 0.0f;
}

engine::Camera* CameraMgr::MainCamera() const {
    return mainCamera.Get();
}

engine::Node* CameraMgr::DefaultMainCameraTransform() const {
    return defaultMainCameraTransform.Get();
}

engine::Camera* CameraMgr::UICamera() const {
    return uiCamera.Get();
}

engine::Canvas* CameraMgr::Canvas() const {
    return canvas.Get();
}

engine::TargetGroup* CameraMgr::TargetGroup() const {
    return targetGroup.Get();
}

engine::CameraBrain* CameraMgr::CameraBrain() const {
    return cameraBrain.Get();
}

engine::VirtualCamera* CameraMgr::BossVCamera() const {
    return bossVCamera.Get();
}

engine::LockHeightExtension* CameraMgr::LockCameraY() const {
    return _lockCameraY.Get();
}

} // namespace bb
