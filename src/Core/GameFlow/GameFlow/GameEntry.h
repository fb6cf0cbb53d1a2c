#pragma once

#include "Engine/Core/Component.h"
#include "Engine/Core/Ref.h"

namespace bb {

// The game's one entry point: a component of the start scene. The scene binds
// Init to the asset start-up's completion; from then on the entry forwards
// frames and fixed steps to GameMgr, saves on pause and saves and releases
// on quit, but only once the start-up chain has finished.
class GameEntry : public engine::Component {
public:
    static GameEntry* Instance() { return instance_.Get(); }

    void Init();
    bool IsInitialized() const { return _isInitialized; }

    void Update() override;
    void FixedUpdate() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;

    static void ResetInstanceForTest() { instance_ = nullptr; }
    // Publishes an entry without starting the chain (tests that bring up
    // only some of the managers).
    static void SetInstanceForTest(GameEntry* entry) { instance_ = engine::Ref<GameEntry>(entry); }

private:
    static inline engine::Ref<GameEntry> instance_;
    bool _isInitialized = false;
};

} // namespace bb
