#pragma once

#include "Engine/World/CameraExtension.h"

namespace engine {

// Holds its virtual camera at one height: after the body has placed the
// camera, the camera's y becomes the locked height, so the aim then looks
// at the target from there.
//
// Template field: "height" (5.5 by default).
class LockHeightExtension final : public CameraExtension {
public:
    static constexpr float kDefaultHeight = 5.5f;

    float Height() const { return height_; }
    void SetHeight(float y) { height_ = y; }

    void AfterBody(const VirtualCamera& camera, glm::vec3& position) override;
    void Read(const TemplateFields& fields) override;

private:
    float height_ = kDefaultHeight;
};

} // namespace engine
