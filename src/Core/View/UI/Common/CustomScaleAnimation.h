#pragma once

#include "Engine/Core/Ref.h"

#include <functional>
#include <glm/glm.hpp>
#include <memory>
#include <vector>

namespace engine {
class Node;
}

namespace bb {

// One multi-step scale animation: the node goes through the target scales in
// order, each in its own duration.
struct ScaleAnimation {
    engine::Ref<engine::Node> targetTransform;
    std::vector<glm::vec3> targetScale;
    std::vector<float> duration;
    float timer = 0.0f;
    bool isScaling = false;
    std::function<void()> onCompleteCallback;
};

// A queue of scale animations, ticked once per rendered frame by the game's
// update. Each frame covers the fraction timer / duration of the remaining
// gap, so a step ends exactly on its target. Finished records are kept for
// reuse.
class CustomScaleAnimation {
public:
    static void DoScale(engine::Node* targetTransform, std::vector<glm::vec3> targetScale, std::vector<float> duration,
                        std::function<void()> onComplete);
    static void Update();

    static std::size_t PlayingCount() { return animationQueue().size(); }
    static std::size_t UnusedCount() { return unUse().size(); }
    static void ResetForTest();

private:
    static std::vector<std::shared_ptr<ScaleAnimation>>& animationQueue();
    static std::vector<std::shared_ptr<ScaleAnimation>>& unUse();
    // Advances one record; true when it has finished.
    static bool Step(ScaleAnimation& animation, float delta);
};

} // namespace bb
