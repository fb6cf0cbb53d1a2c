#pragma once

#include "Engine/Core/Component.h"

#include <glm/glm.hpp>

namespace engine {

class VirtualCamera;

// A step a virtual camera runs on its node's extensions after the body has
// placed the camera and before the aim turns it.
class CameraExtension : public Component {
public:
    virtual void AfterBody(const VirtualCamera& camera, glm::vec3& position) = 0;
};

} // namespace engine
