#pragma once

#include "Engine/Core/Component.h"
#include "Engine/Core/Ref.h"

namespace engine {
class Node;
}

namespace bb {

// Keeps its node facing the screen: each rendered frame its forward is the
// main camera's forward (bars, damage numbers, coin pop-ups).
class LookAtMainCam : public engine::Component {
public:
    void Start() override;
    void Update() override;

    engine::Ref<engine::Node> camTrans;
};

} // namespace bb
