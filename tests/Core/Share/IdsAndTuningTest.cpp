#include "Core/Share/EventMgr/PhoneTools.h"
#include "Core/Share/Tools/IDUtils.h"
#include "Engine/Core/Device.h"
#include "Engine/Core/Log.h"

#include <gtest/gtest.h>
#include <optional>
#include <set>
#include <utility>
#include <vector>

namespace bb {
namespace {

class IDUtilsTest : public ::testing::Test {
protected:
    void SetUp() override {
        IDUtils::ResetForTest();
        IDUtils::SetLocalClock([this] { return now; });
    }
    void TearDown() override { IDUtils::ResetForTest(); }

    int64_t now = 1767225600123; // a 13-digit millisecond time
};

TEST_F(IDUtilsTest, ShortIdsCountFromOne) {
    EXPECT_EQ(IDUtils::GenerateUId(), 1);
    EXPECT_EQ(IDUtils::GenerateUId(), 2);
    EXPECT_EQ(IDUtils::GenerateUId(), 3);
}

TEST_F(IDUtilsTest, UniqueIdsAreTheTimeFollowedByACounter) {
    const int64_t t = now;
    EXPECT_EQ(IDUtils::GenerateUniqueId(0), t * 10);
    EXPECT_EQ(IDUtils::GenerateUniqueId(0), t * 10 + 1);
    EXPECT_EQ(IDUtils::GenerateUniqueId(0), t * 10 + 2);
    for (int i = 3; i < 10; ++i) {
        IDUtils::GenerateUniqueId(0);
    }
    // From the eleventh id in one millisecond the counter has two digits.
    EXPECT_EQ(IDUtils::GenerateUniqueId(0), t * 100 + 10);
    now = t + 1;
    EXPECT_EQ(IDUtils::GenerateUniqueId(0), (t + 1) * 10);
}

TEST_F(IDUtilsTest, IdsNeverRepeatWhenTheClockStepsBack) {
    std::set<int64_t> seen;
    for (int i = 0; i < 5; ++i) {
        ASSERT_TRUE(seen.insert(IDUtils::GenerateUniqueId(0)).second);
    }
    now -= 1000; // the wall clock is set back by a second
    for (int i = 0; i < 20; ++i) {
        ASSERT_TRUE(seen.insert(IDUtils::GenerateUniqueId(0)).second);
        if (i % 3 == 0) {
            now += 1;
        }
    }
    now += 5000;
    EXPECT_TRUE(seen.insert(IDUtils::GenerateUniqueId(0)).second);
}

TEST(PhoneTools, FrameRateFollowsTheMemoryThresholds) {
    struct Case {
        int graphics, system, rate;
    } cases[] = {
        {1024, 3799, 30}, {1025, 3799, 60}, {1024, 3800, 60}, {512, 2048, 30}, {4096, 16000, 60},
    };
    for (const Case& c : cases) {
        PhoneTools::SetMemoryQuery({[&] { return c.graphics; }, [&] { return c.system; }});
        EXPECT_EQ(PhoneTools().PhoneSetting(), c.rate) << c.graphics << " MB / " << c.system << " MB";
    }
    PhoneTools::SetMemoryQuery({});
    EXPECT_GT(PhoneTools().GetSystemMemorySize(), 0);
}

// Without fixed figures the graphics memory is what the window's driver
// reports; a driver that tells nothing, or no window, counts as small.
TEST(PhoneTools, GraphicsMemoryComesFromTheWindowsDriver) {
    PhoneTools::SetMemoryQuery({});
    for (const std::optional<int32_t> reported : {std::optional<int32_t>(6144), std::optional<int32_t>()}) {
        engine::Device::Install({.graphicsMemoryMB = [reported] { return reported; }});
        EXPECT_EQ(PhoneTools().GetGraphicsMemorySize(), reported.value_or(0));
    }
    engine::Device::Install({});
    EXPECT_EQ(PhoneTools().GetGraphicsMemorySize(), 0);
}

// 80 % of the window's width and height, each cut to a whole number, full
// screen; without a window nothing changes and the log says so.
TEST(PhoneTools, SetupResolutionAsksForEightyPercentFullScreen) {
    std::vector<std::pair<glm::ivec2, bool>> asked;
    engine::Device::Install({.resolution = [] { return glm::ivec2(1001, 1919); },
                             .setResolution =
                                 [&asked](glm::ivec2 size, bool fullScreen) {
                                     asked.emplace_back(size, fullScreen);
                                     return true;
                                 }});
    PhoneTools().SetupResolution();
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].first, glm::ivec2(800, 1535));
    EXPECT_TRUE(asked[0].second);
    engine::Device::Install({});
    engine::LogCapture log;
    PhoneTools().SetupResolution();
    EXPECT_TRUE(log.Contains("no window: the resolution stays"));
}

} // namespace
} // namespace bb
