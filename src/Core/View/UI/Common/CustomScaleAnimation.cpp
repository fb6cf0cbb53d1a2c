/*
 * Plays scale animations from one static queue shared by all callers. DoScale fills a record,
 * recycled if one is free, and queues it; Update advances the queued records through Step, calls
 * the callback of a finished one and moves it to the unused list.
 */
#include "Core/View/UI/Common/CustomScaleAnimation.h"

#include "Engine/Core/Node.h"
#include "Engine/Core/Time.h"

#include <algorithm>

namespace bb {

std::vector<std::shared_ptr<ScaleAnimation>>& CustomScaleAnimation::animationQueue() {
    // Allocated once and never deleted, so the list stays usable while other statics are destroyed
    // at exit.
    static auto* queue = new std::vector<std::shared_ptr<ScaleAnimation>>();
    return *queue;
}

std::vector<std::shared_ptr<ScaleAnimation>>& CustomScaleAnimation::unUse() {
    static auto* unused = new std::vector<std::shared_ptr<ScaleAnimation>>();
    return *unused;
}

void CustomScaleAnimation::DoScale(engine::Node* targetTransform, std::vector<glm::vec3> targetScale,
                                   std::vector<float> duration, std::function<void()> onComplete) {
    std::shared_ptr<ScaleAnimation> record;
    if (!unUse().empty()) {
        record = unUse().front();
        unUse().erase(unUse().begin());
    } else {
        record = std::make_shared<ScaleAnimation>();
    }
    // Each field is overwritten, so a recycled record carries nothing over from its last run.
    record->targetTransform = targetTransform;
    record->targetScale = std::move(targetScale);
    record->duration = std::move(duration);
    record->timer = 0.0f;
    record->isScaling = true;
    record->onCompleteCallback = std::move(onComplete);
    animationQueue().push_back(std::move(record));
}

bool CustomScaleAnimation::Step(ScaleAnimation& animation, float delta) {
    // Unequal lists or a gone node end the animation where it is.
    if (animation.targetScale.empty() || animation.duration.size() < animation.targetScale.size()) {
        return true;
    }
    engine::Node* node = animation.targetTransform.Get();
    animation.timer += delta;
    const float length = animation.duration.front();
    const float t = length > 0.0f ? std::clamp(animation.timer / length, 0.0f, 1.0f) : 1.0f;
    if (node != nullptr) {
        const glm::vec3 current = node->LocalScale();
        // The gap is measured from the current scale, not the starting one. A 1 s step from 0 to 1
        // in 0.25 s frames passes 0.25, 0.625 and 0.90625 before reaching 1.
        node->SetLocalScale(current + t * (animation.targetScale.front() - current));
    }
    if (animation.timer < length) {
        return false;
    }
    animation.duration.erase(animation.duration.begin());
    animation.targetScale.erase(animation.targetScale.begin());
    if (!animation.targetScale.empty()) {
        // Time beyond the finished step is dropped, so the next one starts from zero.
        animation.timer = 0.0f;
        return false;
    }
    return true;
}

void CustomScaleAnimation::Update() {
    const float delta = engine::Time::DeltaTime();
    auto& queue = animationQueue();
    // Backwards, by index: a callback may queue a new animation, which goes last.
    for (std::size_t i = queue.size(); i-- > 0;) {
        if (i >= queue.size()) {
            continue;
        }
        // A copy of the pointer, since a callback that queues an animation may reallocate the
        // vector.
        std::shared_ptr<ScaleAnimation> record = queue[i];
        if (!record->isScaling || !Step(*record, delta)) {
            continue;
        }
        record->isScaling = false;
        if (record->onCompleteCallback) {
            record->onCompleteCallback();
        }
        // Recycled only after the callback, so a DoScale inside it cannot pick this record and
        // overwrite the function still running.
        unUse().push_back(record);
        queue.erase(std::find(queue.begin(), queue.end(), record));
    }
}

void CustomScaleAnimation::ResetForTest() {
    animationQueue().clear();
    unUse().clear();
}

} // namespace bb
