/*
 * Turns changes of the enabled flag and the node's active state into lifecycle callbacks. Refresh
 * compares the wanted state with the flags and acts on the difference; Teardown closes whatever is
 * still open.
 */
#include "Engine/Core/Component.h"

#include "Engine/Core/ComponentRunner.h"
#include "Engine/Core/Guarded.h"
#include "Engine/Core/Node.h"

namespace engine {

void Component::SetEnabled(bool enabled) {
    if (enabled_ == enabled) {
        return;
    }
    enabled_ = enabled;
    Refresh();
}

bool Component::IsActiveAndEnabled() const {
    return !IsDestroyed() && enabled_ && node_ != nullptr && node_->ActiveInHierarchy();
}

void Component::Refresh() {
    if (IsDestroyed() || node_ == nullptr) {
        return;
    }
    if (node_->ActiveInHierarchy() && !awoken_) {
        // Set before the call, so a Refresh from inside Awake does not run it again.
        awoken_ = true;
        Guarded("Awake", [this] { Awake(); });
        // Awake may have destroyed the component or deactivated its node.
        if (IsDestroyed() || !node_->ActiveInHierarchy()) {
            return;
        }
    }
    // Computed after Awake, which may have changed the enabled flag.
    const bool shouldLive = enabled_ && node_->ActiveInHierarchy();
    if (shouldLive && !live_) {
        live_ = true;
        ComponentRunner::Add(*this);
        Guarded("OnEnable", [this] { OnEnable(); });
    } else if (!shouldLive && live_) {
        live_ = false;
        ComponentRunner::Remove(*this);
        Guarded("OnDisable", [this] { OnDisable(); });
    }
}

void Component::Teardown() {
    // A live component gets OnDisable before OnDestroy; the flags make a second Teardown do
    // nothing.
    if (live_) {
        live_ = false;
        ComponentRunner::Remove(*this);
        Guarded("OnDisable", [this] { OnDisable(); });
    }
    if (awoken_ && !destroyCalled_) {
        destroyCalled_ = true;
        Guarded("OnDestroy", [this] { OnDestroy(); });
    }
}

} // namespace engine
