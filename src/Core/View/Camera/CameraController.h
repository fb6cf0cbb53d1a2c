#pragma once

#include "Core/Share/Tools/SceneSingleton.h"
#include "Engine/Core/Ref.h"

namespace engine {
class Camera;
class Canvas;
class TargetGroup;
} // namespace engine

namespace bb {

// The start scene's camera holder: names the main camera (which carries the
// camera brain), the camera that renders the interface, the interface canvas
// and the camera target group. The camera references are taken from it once
// at start-up.
//
// Scene fields: "mainCamera", "uiCamera", "canvas", "targetGroup" (paths of
// the nodes with those components, from a root of the scene).
class CameraController : public SceneSingleton<CameraController> {
public:
    engine::Camera* GetCamera() const;
    engine::Camera* GetUICamera() const;
    engine::Canvas* GetCanvas() const;
    engine::TargetGroup* GetTargetGroup() const;

    void Read(const engine::TemplateFields& fields) override;

    engine::Ref<engine::Camera> mainCamera;
    engine::Ref<engine::Camera> uiCamera;
    engine::Ref<engine::Canvas> canvas;
    engine::Ref<engine::TargetGroup> targetGroup;
};

} // namespace bb
