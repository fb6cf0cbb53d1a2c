#pragma once

#include "Engine/Core/Component.h"
#include "Engine/Core/Destruction.h"
#include "Engine/Core/Node.h"
#include "Engine/Core/Ref.h"
#include "Engine/Core/SceneManager.h"

namespace bb {

// Base of scene components that exist once (T derives from
// SceneSingleton<T>). The first to wake registers itself; a later one, woken
// while the first still exists, destroys its whole scene object. Instance
// falls back to the first active T in the loaded scenes and never creates one.
// Subclasses put their start-up work in OnStart, not in Awake.
template <class T>
class SceneSingleton : public engine::Component {
public:
    bool global = true;

    static T* Instance() {
        if (!instance_) {
            instance_ = engine::Ref<T>(engine::SceneManager::FindFirst<T>());
        }
        return instance_.Get();
    }

    virtual void OnStart() {}

    void Awake() override {
        if (global) {
            T* registered = instance_.Get();
            if (registered != nullptr && registered != GetNode().template GetComponent<T>()) {
                engine::Destroy(&GetNode());
                return;
            }
            instance_ = engine::Ref<T>(static_cast<T*>(this));
        }
        OnStart();
    }

    static void ResetInstanceForTest() { instance_ = nullptr; }

private:
    static inline engine::Ref<T> instance_;
};

} // namespace bb
