#pragma once

#include "Core/Share/Tools/BindableGameEvent.h"
#include "Engine/Core/Component.h"
#include "Engine/Core/Task.h"

namespace bb {

// The start scene's asset start-up: makes its object persistent, sets up the
// asset store (verify mode, automatic update, a custom loader on the same
// object), waits for the version list and then raises `completed`, which the
// scene binds to GameEntry::Init. Each frame it copies `loggable` into the
// store's log switch.
class GameEngineLoaderStartup : public engine::Component {
public:
    bool loggable = false;
    bool autoUpdate = true;
    int verifyMode = 0; // 0 by size, 1 by hash
    BindableGameEvent completed;

    bool Loggable() const { return loggable; }
    bool AutoUpdate() const { return autoUpdate; }
    const BindableGameEvent& Completed() const { return completed; }

    void Read(const engine::TemplateFields& fields) override;
    void Start() override;
    void Update() override;

private:
    engine::Task Run();
};

} // namespace bb
