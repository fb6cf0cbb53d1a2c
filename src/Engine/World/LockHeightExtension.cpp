/*
 * Replaces the y of the position a virtual camera passes in with a fixed height, leaving x and z
 * alone.
 */
#include "Engine/World/LockHeightExtension.h"

#include "Engine/Assets/TemplateFields.h"

namespace engine {

void LockHeightExtension::AfterBody(const VirtualCamera& /*camera*/, glm::vec3& position) {
    position.y = height_;
}

void LockHeightExtension::Read(const TemplateFields& fields) {
    height_ = fields.Float("height", height_);
}

} // namespace engine
