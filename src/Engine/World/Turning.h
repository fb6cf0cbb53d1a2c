#pragma once

#include <glm/glm.hpp>

namespace engine {

class Node;

// Turns a node about the vertical axis toward a direction (its x and z), by
// at most `maxDegrees`; a limit of 0 or less turns it all the way at once.
// Pitch and roll become 0: walkers stand upright.
void TurnToward(Node& node, glm::vec3 direction, float maxDegrees);

} // namespace engine
