#pragma once

namespace engine {

// The world module's registrations: its components under their class names
// ("Camera", "CameraBrain", "VirtualCamera", "LockHeightExtension",
// "TargetGroup", "MeshRenderer", "NavSurface", "NavObstacle", "NavAgent",
// "CharacterController", "ParticleSystem", "LineRenderer", "WorldLabel",
// "WorldSprite"), so templates can declare them. Idempotent.
class WorldSystem {
public:
    static void RegisterComponents();
    // Forgets the navigation mesh, the render settings and the screenshot
    // requests.
    static void ResetForTest();
};

} // namespace engine
