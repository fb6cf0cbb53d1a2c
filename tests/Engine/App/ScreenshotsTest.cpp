/*
 * Checks the queue of screenshot requests: a label waits in Screenshots until its delay has
 * passed, then TakeDue returns it and removes it. Scene changes queue labels the same way, and
 * FileLabel turns a label into a file name.
 */
#include "Engine/App/Screenshots.h"

#include "Engine/Core/Node.h"
#include "Engine/Core/SceneManager.h"
#include "support/EngineFixture.h"

#include <gtest/gtest.h>

namespace {

using engine::Screenshots;

// The queue is static state, so it is emptied on both sides of each test.
class ScreenshotsTest : public support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        Screenshots::ResetForTest();
    }
    void TearDown() override {
        Screenshots::ResetForTest();
        EngineTest::TearDown();
    }
};

TEST_F(ScreenshotsTest, ARequestFallsDueOnceItsViewHasSettled) {
    Screenshots::Request("BattleView");
    Screenshots::Request("Now", 0.0);
    EXPECT_EQ(Screenshots::TakeDue(), std::vector<std::string>{"Now"});
    // Fourteen frames of a thirtieth of a second fall just short of the default delay, and the
    // fifteenth reaches 0.5 s.
    Frames(14); // 0.47 s
    EXPECT_TRUE(Screenshots::TakeDue().empty());
    EXPECT_TRUE(Screenshots::HasPending());
    Frames(1);
    EXPECT_EQ(Screenshots::TakeDue(), std::vector<std::string>{"BattleView"});
    EXPECT_FALSE(Screenshots::HasPending());
}

TEST_F(ScreenshotsTest, AChangeOfSceneIsNotedOnce) {
    // The repeated call adds nothing, since the scene is still the same; only the load makes the
    // next call queue a second label.
    Screenshots::NoteSceneChange();
    Screenshots::NoteSceneChange();
    engine::SceneManager::SetResolver([](std::string_view) { return [](engine::Scene&) {}; });
    ASSERT_TRUE(engine::SceneManager::LoadScene("Res/Scenes/Battle"));
    Screenshots::NoteSceneChange();
    Frames(15);
    EXPECT_EQ(Screenshots::TakeDue(), (std::vector<std::string>{"scene", "Res/Scenes/Battle"}));
}

TEST_F(ScreenshotsTest, ALabelNeverBecomesAPath) {
    const std::pair<std::string, std::string> cases[] = {
        {"SettlementView", "SettlementView"},
        {"Res/Scenes/Battle", "Res_Scenes_Battle"},
        {"../../etc/passwd", "______etc_passwd"},
        {"", "screen"},
        {"a b\\c", "a_b_c"},
    };
    for (const auto& [label, file] : cases) {
        EXPECT_EQ(Screenshots::FileLabel(label), file) << label;
    }
    EXPECT_EQ(Screenshots::FileLabel(std::string(200, 'x')).size(), 64u);
}

} // namespace
