#pragma once

#include "Engine/Core/Component.h"

#include <vector>

namespace engine {

class VirtualCamera;

// Sits on a camera and, while enabled, gives it the pose (and field of
// view) of the live virtual camera in every camera-rig step. Disabled, the
// camera keeps whatever pose it has. There is no blending: a change of live
// camera is a cut.
class CameraBrain final : public Component {
public:
    VirtualCamera* LiveCamera() const;
    // The camera-rig step for this brain.
    void Apply();

    static const std::vector<CameraBrain*>& Active();

    void OnEnable() override;
    void OnDisable() override;
};

} // namespace engine
