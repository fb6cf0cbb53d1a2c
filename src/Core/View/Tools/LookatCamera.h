#pragma once

#include "Engine/Core/Component.h"
#include "Engine/Core/Ref.h"

namespace engine {
class Node;
}

namespace bb {

// Keeps its node facing the main camera (world-space labels and bars).
// Without a main camera it stays as it is.
class LookatCamera : public engine::Component {
public:
    void Awake() override;
    void Update() override;

    engine::Node* MainCamera() const { return mainCamera.Get(); }

private:
    engine::Ref<engine::Node> mainCamera;
};

} // namespace bb
