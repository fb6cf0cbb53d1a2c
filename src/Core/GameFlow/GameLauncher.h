#pragma once

#include "Core/GameFlow/Startup.h"
#include "Core/Share/Tools/BindableGameEvent.h"
#include "Engine/Core/Component.h"
#include "Engine/Core/Ref.h"

namespace bb {

// Starts the Startup component of its own object without waiting for it.
// `onInitCompleted` is never raised.
class GameLauncher : public engine::Component {
public:
    engine::Ref<Startup> startup;
    BindableGameEvent onInitCompleted;

    void Awake() override;
    void Start() override;
};

} // namespace bb
