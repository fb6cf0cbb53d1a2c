/*
 * Resolves the scene's camera, canvas and target group components from named fields and hands them
 * out as plain pointers. Read must run before the getters are of use.
 */
#include "Core/View/Camera/CameraController.h"

#include "Engine/Assets/TemplateFields.h"
#include "Engine/Ui/Canvas.h"
#include "Engine/World/Camera.h"
#include "Engine/World/TargetGroup.h"

namespace bb {

// The pointer is looked up again on each call, so a caller that stores it does not follow later
// changes to the reference.
engine::Camera* CameraController::GetCamera() const {
    return mainCamera.Get();
}

engine::Camera* CameraController::GetUICamera() const {
    return uiCamera.Get();
}

engine::Canvas* CameraController::GetCanvas() const {
    return canvas.Get();
}

engine::TargetGroup* CameraController::GetTargetGroup() const {
    return targetGroup.Get();
}

void CameraController::Read(const engine::TemplateFields& fields) {
    mainCamera = fields.ComponentRef<engine::Camera>("mainCamera");
    uiCamera = fields.ComponentRef<engine::Camera>("uiCamera");
    canvas = fields.ComponentRef<engine::Canvas>("canvas");
    targetGroup = fields.ComponentRef<engine::TargetGroup>("targetGroup");
}

} // namespace bb
