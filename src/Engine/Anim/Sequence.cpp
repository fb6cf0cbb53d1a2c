/*
 * Chainable calls that forward to the SequenceCore behind the handle; a handle without a core
 * ignores them.
 */
#include "Engine/Anim/Sequence.h"

#include "Engine/Anim/SequenceCore.h"

namespace engine {

Sequence Sequence::Create() {
    return Sequence(Start(std::make_shared<SequenceCore>(), 0.0f));
}

SequenceCore* Sequence::Timeline() const {
    // The unchecked cast holds because Create, the one caller of the private constructor, always
    // starts a SequenceCore.
    return static_cast<SequenceCore*>(core_.get());
}

Sequence& Sequence::Append(const Tween& tween) {
    if (SequenceCore* s = Timeline()) {
        // The current duration is the start time, so two appended tweens of 1 second start at 0
        // and 1.
        s->Add(s->duration, tween.core_);
    }
    return *this;
}

Sequence& Sequence::Insert(float at, const Tween& tween) {
    if (SequenceCore* s = Timeline()) {
        s->Add(at, tween.core_);
    }
    return *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
    if (SequenceCore* s = Timeline()) {
        s->AddInterval(seconds);
    }
    return *this;
}

Sequence& Sequence::AppendCallback(std::function<void()> callback) {
    if (SequenceCore* s = Timeline()) {
        s->AddCallback(s->duration, std::move(callback));
    }
    return *this;
}

Sequence& Sequence::InsertCallback(float at, std::function<void()> callback) {
    if (SequenceCore* s = Timeline()) {
        s->AddCallback(at, std::move(callback));
    }
    return *this;
}

} // namespace engine
