#pragma once

#include "Engine/Core/Component.h"
#include "Engine/Core/Task.h"

namespace bb {

// The other asset start-up: sets the store's log switch, verify mode and
// automatic update and waits for the version list. It reports nothing when
// done; the start scene uses GameEngineLoaderStartup instead.
class Startup : public engine::Component {
public:
    bool loggable = false;
    bool autoUpdate = true;
    int verifyMode = 1; // by hash

    void Read(const engine::TemplateFields& fields) override;
    engine::Task OnStart();
};

} // namespace bb
