#pragma once

#include "Core/Share/EventMgr/CoreEvent.h"
#include "Core/Share/Tools/Lifetime.h"

#include <cstdint>
#include <deque>
#include <map>
#include <memory>

namespace bb {

class BaseGuideBehavior;
struct GuideViewData;

// Decides which tutorial guide is due. Screens raise TriggerGuide at fixed
// moments; only the head of the queue of unfinished guides is started, and
// it leaves the queue whether or not it shows, so a guide whose condition
// fails is due again only at the next start of the game.
class GuideManager {
public:
    void Init();
    void Release();
    // TriggerGuide: object1 a GuideViewData.
    void CheckGuide(CoreEvent& coreEvent);
    void StartNextBehavior(const GuideViewData& data);

    const std::deque<int32_t>& GuideQueue() const { return mGuideQueue; }
    std::weak_ptr<const void> Lifetime() const { return life_.Watch(); }

private:
    std::map<int32_t, std::shared_ptr<BaseGuideBehavior>> mBehaviorMap;
    std::deque<int32_t> mGuideQueue;
    ::bb::Lifetime life_;
};

} // namespace bb
