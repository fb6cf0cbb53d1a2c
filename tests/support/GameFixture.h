#pragma once

#include "Core/Share/EventMgr/CoreEvent.h"
#include "Core/Share/EventMgr/EEventType.h"
#include "Engine/Core/Component.h"
#include "support/EngineFixture.h"
#include "support/TempDir.h"

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace engine {
class Node;
}

namespace support {

// The asset bundle the build assembled (templates, sounds, compiled tables),
// beside the folder of the test executables.
std::filesystem::path BundleDir();

// Stands in for the initialised entry: each frame and fixed step go to
// GameMgr, as the entry forwards them once the start-up chain has finished.
// `beforeUpdate` runs first in each frame (a test's pointer input).
class GameLoopDriver : public engine::Component {
public:
    std::function<void()> beforeUpdate;
    void Update() override;
    void FixedUpdate() override;
};

// Records every event of some ids as it crosses the bus: the id and its
// simple slots.
class BusRecorder {
public:
    struct Entry {
        bb::EEventType type = bb::EEventType::None;
        int64_t long1 = 0;
        int32_t int1 = 0;
        float float1 = 0;
        bool bool1 = false;
        std::string string1;
    };
    ~BusRecorder();
    void Listen(std::initializer_list<bb::EEventType> types);
    void OnEvent(bb::CoreEvent& e);
    std::vector<Entry> Of(bb::EEventType type) const;
    std::vector<bb::EEventType> Types() const;
    int Count(bb::EEventType type) const;
    void Clear() { entries.clear(); }

    std::vector<Entry> entries;

private:
    std::vector<bb::EEventType> listened;
};

// A game brought up as the start-up chain brings it up, over the built
// bundle, without the chain itself: the tables, a fresh saved record, the
// logic clock, analytics (reports captured in `reports`), the bus, the
// camera holder and views (GameViewMgr), audio, haptics and the battle
// manager, with the entry's loop running (GameLoopDriver). Frames are 1/30 s
// with one fixed step each.
class GameTest : public EngineTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // Runs frames until `done` holds or `maxFrames` have run; true when it held.
    bool RunUntil(const std::function<bool()>& done, int maxFrames);

    engine::Node* Entry() const { return entry_; }
    GameLoopDriver& Loop() const { return *loop_; }

    struct Report {
        std::string name;
        std::string params;
    };
    std::vector<Report> reports;

private:
    bb::test::TempDir data_;
    engine::Node* entry_ = nullptr;
    GameLoopDriver* loop_ = nullptr;
};

// Resets every process-wide manager and record the game and its battles use.
void ResetGameState();

} // namespace support
