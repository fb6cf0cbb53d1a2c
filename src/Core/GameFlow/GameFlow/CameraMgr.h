#pragma once

#include "Core/Share/Tools/Singleton.h"
#include "Engine/Core/Ref.h"

namespace engine {
class Camera;
class CameraBrain;
class Canvas;
class LockHeightExtension;
class Node;
class TargetGroup;
class VirtualCamera;
} // namespace engine

namespace bb {

// The references to the cameras, the interface canvas and the camera rig
// that the rest of the game uses, taken once at start-up from the start
// scene's camera holder; and, during a battle, the pooled boss camera with
// its height lock. The brain on the main camera is enabled for each battle
// and disabled after it, so outside battles the main camera stays put.
class CameraMgr : public Singleton<CameraMgr> {
public:
    static constexpr const char* kBossVCamRes = "BossVCam";

    void Init();
    // A copy of the boss camera at priority 0, with its height lock when the
    // copy has one.
    void InitVirtualCamera();
    void ReleaseVirtualCamera();

    void AddTargetGroupMember(engine::Node* objTransform, float weight, int radius);
    // Without a height lock: nothing, and the height reads as 0.
    void SetBossCamLockY(float y);
    float GetBossCamLockY() const;

    engine::Camera* MainCamera() const;
    engine::Node* DefaultMainCameraTransform() const;
    engine::Camera* UICamera() const;
    engine::Canvas* Canvas() const;
    engine::TargetGroup* TargetGroup() const;
    engine::CameraBrain* CameraBrain() const;
    engine::VirtualCamera* BossVCamera() const;
    engine::LockHeightExtension* LockCameraY() const;

private:
    engine::Ref<engine::Camera> mainCamera;
    engine::Ref<engine::Node> defaultMainCameraTransform;
    engine::Ref<engine::Camera> uiCamera;
    engine::Ref<engine::Canvas> canvas;
    engine::Ref<engine::TargetGroup> targetGroup;
    engine::Ref<engine::CameraBrain> cameraBrain;
    engine::Ref<engine::VirtualCamera> bossVCamera;
    engine::Ref<engine::LockHeightExtension> _lockCameraY;
};

} // namespace bb
