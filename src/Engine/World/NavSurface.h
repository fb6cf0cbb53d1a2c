#pragma once

#include "Engine/Core/Component.h"

namespace engine {

// Marks the shapes of its node's subtree (their mesh renderers, at their
// world poses) as the ground agents walk on. The navigation mesh is built
// from every active surface, less the obstacles, the next time navigation
// runs after a surface or an obstacle comes or goes: so an arena copy
// placed in the same frame it was taken is built where it ends up.
class NavSurface final : public Component {
public:
    void OnEnable() override;
    void OnDisable() override;
};

} // namespace engine
