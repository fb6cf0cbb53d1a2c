// The whole game played level after level in one process, as a long session
// plays it: every battle ends, and nothing piles up from one to the next.
#include "Core/Share/EventMgr/EventMgr.h"
#include "Core/Share/TemplatePool/TemplatePoolMgr.h"
#include "Core/View/UI/UIBase/Base/ViewMgr.h"
#include "Engine/Audio/AudioSource.h"
#include "Engine/Core/LiveList.h"
#include "Engine/Core/Node.h"
#include "Engine/Core/Object.h"
#include "Engine/Core/SceneManager.h"
#include "autoplay/AutoPlay.h"
#include "autoplay/LevelLog.h"

#include <algorithm>
#include <cstdio>
#include <gtest/gtest.h>
#include <malloc.h>
#include <sstream>
#include <string>
#include <vector>

namespace {

// What a leak would grow, read each time a battle has just been left.
struct Counts {
    int busHandlers = 0;
    // Active nodes of the scenes, without the audio manager's sources: its
    // pool keeps as many as were ever heard at once (counted apart).
    std::size_t liveNodes = 0;
    // Pooled copies still in use, without the views' own copies.
    std::size_t battleCopiesInUse = 0;
    std::size_t audioSourcesPlaying = 0;
    std::size_t audioSources = 0;
    std::size_t engineObjects = 0; // idle pooled copies included

    bool operator==(const Counts& o) const {
        return busHandlers == o.busHandlers && liveNodes == o.liveNodes && battleCopiesInUse == o.battleCopiesInUse &&
               audioSourcesPlaying == o.audioSourcesPlaying;
    }
};

Counts Now() {
    Counts counts;
    counts.busHandlers = bb::EventMgr::Instance().HandlerCount();
    engine::SceneManager::ForEachActiveNode([&counts](engine::Node&) {
        ++counts.liveNodes;
        return false;
    });
    const std::vector<engine::AudioSource*>& sources = engine::LiveList<engine::AudioSource>::All();
    counts.audioSources = sources.size();
    counts.liveNodes -= counts.audioSources;
    counts.audioSourcesPlaying = static_cast<std::size_t>(
        std::count_if(sources.begin(), sources.end(), [](const engine::AudioSource* a) { return a->IsPlaying(); }));
    std::size_t viewCopies = 0;
    for (const auto& view : bb::ViewMgr::Instance().AllViews()) {
        viewCopies += view->GetViewComponents() != nullptr ? 1 : 0;
    }
    counts.battleCopiesInUse = bb::TemplatePoolMgr::Instance().CopiesInUse() - viewCopies;
    counts.engineObjects = engine::Object::AllocatedCount();
    return counts;
}

// The battle manager reports the loading bar once it has left a battle and
// before it enters the next: the first quiet moment after a settlement.
struct DepartureProbe {
    std::vector<Counts> samples;
    void OnChangeProValue(bb::CoreEvent& e) {
        constexpr int32_t kLeftBattle = 45;
        if (e.int1 == kLeftBattle) {
            samples.push_back(Now());
        }
    }
};

TEST(Soak, LevelAfterLevelEveryBattleEndsAndNothingPilesUp) {
    std::vector<bb::autoplay::LevelLine> lines;
    // Resident memory at each settlement once the allocator has handed back
    // what it holds free: what the game keeps, not the allocator's slack.
    std::vector<double> residentMb;
    DepartureProbe probe;
    bool listening = false;
    std::ostringstream out;
    std::ostringstream err;
    const int status = bb::autoplay::RunAutoPlay(
        {"--levels", std::to_string(BB_SOAK_LEVELS)}, out, err, [&](const bb::autoplay::LevelLine& line) {
            lines.push_back(line);
            malloc_trim(0);
            residentMb.push_back(bb::autoplay::LevelLog::ResidentMb());
            if (!listening) {
                bb::EventMgr::Instance().Register<&DepartureProbe::OnChangeProValue>(bb::EEventType::ChangeProValue,
                                                                                     &probe);
                listening = true;
            }
        });
    ASSERT_EQ(status, 0) << err.str();
    ASSERT_EQ(lines.size(), static_cast<std::size_t>(BB_SOAK_LEVELS));
    // The last battle is not left: the game quits on its settlement screen.
    ASSERT_EQ(probe.samples.size(), lines.size() - 1);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const bb::autoplay::LevelLine& line = lines[i];
        std::printf("battle %2zu  level %2d  %-4s  %5.1f s  rss %5.1f MB (%5.1f MB untrimmed)", i + 1, line.level,
                    line.result.c_str(), line.logicMs / 1000.0, residentMb[i], line.rssMb);
        if (i < probe.samples.size()) {
            const Counts& c = probe.samples[i];
            std::printf("  left: bus handlers %d, live nodes %zu, battle copies in use %zu, sounds playing %zu, "
                        "audio sources %zu, engine objects %zu",
                        c.busHandlers, c.liveNodes, c.battleCopiesInUse, c.audioSourcesPlaying, c.audioSources,
                        c.engineObjects);
        }
        std::printf("\n");
        EXPECT_TRUE(line.result == "win" || line.result == "lose") << "battle " << i + 1 << ": " << line.result;
    }
    for (std::size_t i = 1; i < probe.samples.size(); ++i) {
        const Counts& first = probe.samples[0];
        const Counts& c = probe.samples[i];
        EXPECT_EQ(c.busHandlers, first.busHandlers) << "after battle " << i + 1;
        EXPECT_EQ(c.liveNodes, first.liveNodes) << "after battle " << i + 1;
        EXPECT_EQ(c.battleCopiesInUse, first.battleCopiesInUse) << "after battle " << i + 1;
        EXPECT_EQ(c.audioSourcesPlaying, first.audioSourcesPlaying) << "after battle " << i + 1;
        EXPECT_GE(c.audioSources, probe.samples[i - 1].audioSources) << "the sources are kept for reuse";
    }
    EXPECT_EQ(probe.samples.front().battleCopiesInUse, 0u) << "a battle left gives back every copy it took";
#ifdef BB_SOAK_MEMORY_CHECK
    const double fifth = residentMb[4];
    const double last = residentMb.back();
    std::printf("resident memory: %.1f MB after battle 5, %.1f MB after battle %zu (%+.1f %%)\n", fifth, last,
                lines.size(), (last / fifth - 1.0) * 100.0);
    EXPECT_LE(last, fifth * 1.10);
    EXPECT_GE(last, fifth * 0.90);
#endif
}

} // namespace
