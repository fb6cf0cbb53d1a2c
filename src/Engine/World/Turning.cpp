/*
 * Turns a node about the y axis toward a direction's horizontal part, resetting pitch and roll; a
 * limit of zero or less turns it fully at once.
 */
#include "Engine/World/Turning.h"

#include "Engine/Core/Node.h"

#include <algorithm>
#include <cmath>

namespace engine {

void TurnToward(Node& node, glm::vec3 direction, float maxDegrees) {
    if (std::abs(direction.x) < 1e-6f && std::abs(direction.z) < 1e-6f) {
        return;
    }
    constexpr float kDegrees = 57.29577951308232f;
    const float target = std::atan2(direction.x, direction.z) * kDegrees;
    const glm::vec3 forward = node.Forward();
    const float current = std::atan2(forward.x, forward.z) * kDegrees;
    // Takes the shorter way round: from 170 to -170 degrees is +20, not -340.
    float delta = std::remainder(target - current, 360.0f);
    if (maxDegrees > 0.0f) {
        delta = std::clamp(delta, -maxDegrees, maxDegrees);
    }
    node.SetEulerAngles({0.0f, current + delta, 0.0f});
}

} // namespace engine
