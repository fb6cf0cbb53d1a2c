#pragma once

#include "Core/Share/Tools/Singleton.h"
#include "Engine/Anim/Sequence.h"

#include <cstdint>
#include <utility>
#include <vector>

namespace bb {

class ViewBase;

// Gives closed views back to the pool once they have waited stayTime
// seconds: a repeating one-second timer on the interface's frame clock
// compares whole Unix seconds (so a release comes 2 to 4 s after the close).
class OnReleaseViewsMgr : public Singleton<OnReleaseViewsMgr> {
public:
    static constexpr float TickSecond = 1.0f;

    // Starts the repeating release tick.
    void Init();
    // The view is closed: hidden, and waiting from now on.
    void Recycle(ViewBase* view);
    // The view is no longer waiting (opened again, or released).
    void Delete(ViewBase* view);
    void ReleaseByTick();
    void ReleaseTargetView(ViewBase* view);
    // Stops the tick and releases every waiting view.
    void Release();
    void ReleaseAllView();
    bool ContainsViewBase(const ViewBase* view) const;

    // Seconds since 1970-01-01 00:00 UTC, from the engine's wall clock.
    static double GetUnixTimeStamp();

    const std::vector<std::pair<ViewBase*, uint64_t>>& OnReleaseViews() const { return onReleaseViews; }

    uint64_t stayTime = 3;

private:
    std::vector<std::pair<ViewBase*, uint64_t>> onReleaseViews;
    engine::Sequence tickSequence;
    std::vector<ViewBase*> tempItems;
};

} // namespace bb
