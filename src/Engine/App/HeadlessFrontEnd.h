#pragma once

#include "Engine/App/PointerScript.h"

#include <cstdint>
#include <functional>

namespace engine {

// Runs the game without a window: a virtual clock and scripted input drive
// the same frame loop as the windowed front end, so every run is repeatable.
//
// Clock modes: a fixed frame delta (fixed steps then follow the accumulator),
// or N frames per fixed step (each frame lasts a fixed step / N, and exactly
// every N-th frame runs one fixed step, with no float drift).
class HeadlessFrontEnd {
public:
    struct Settings {
        double frameDelta = 1.0 / 60.0;
        int framesPerFixedStep = 0; // > 0 selects that mode
    };

    HeadlessFrontEnd();
    explicit HeadlessFrontEnd(Settings settings);
    ~HeadlessFrontEnd();
    HeadlessFrontEnd(const HeadlessFrontEnd&) = delete;
    HeadlessFrontEnd& operator=(const HeadlessFrontEnd&) = delete;

    void SetScript(PointerScript script) { script_ = std::move(script); }
    // A program that plays the game (the autoplayer) feeds the pointer
    // itself: called in every frame's poll, after the script's events, with
    // the frame's number (Input::SetPointer as a front end would).
    void SetPointerSource(std::function<void(int64_t frame)> source) { source_ = std::move(source); }

    // One frame; false once the game has quit.
    bool RunFrame();
    // Up to `count` frames; returns how many ran.
    int RunFrames(int count);
    // Frames until `done` holds (checked after each frame) or `maxFrames`
    // have run; returns whether it held.
    bool RunUntil(const std::function<bool()>& done, int maxFrames);

    double VirtualTime() const { return virtualTime_; }
    int64_t FramesRun() const { return framesRun_; }

private:
    void ApplyScript();

    Settings settings_;
    PointerScript script_;
    std::function<void(int64_t frame)> source_;
    double virtualTime_ = 0.0;
    int64_t framesRun_ = 0;
    int pollHook_ = 0;
};

} // namespace engine
