// assetcheck over a copy of the built bundle with faults put in: each problem
// names the asset and who asked for it.
#include "assetcheck/AssetCheck.h"

#include "Engine/Assets/VersionList.h"
#include "support/EngineFixture.h"
#include "support/GameFixture.h"
#include "support/TempDir.h"

#include <filesystem>
#include <fstream>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sstream>

namespace assetcheck {
namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;
using ::testing::Not;

// Each test damages its own copy of the bundle, calls Rescan and runs the checker in-process, then
// reads its exit code and two streams. The shared built bundle stays untouched.
class AssetCheckRun : public support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // The target directory already exists, so the bundle's contents land directly in it and
        // not in a subdirectory.
        fs::copy(support::BundleDir(), bundle.Path(),
                 fs::copy_options::recursive | fs::copy_options::overwrite_existing);
    }
    // Rebuilds the version list from the files as they now are. Without it, the list would still
    // describe the bundle before the edits.
    void Rescan() {
        std::ofstream(bundle.Path() / engine::VersionList::kFileName)
            << engine::VersionList::Scan(bundle.Path(), 1).ToJson();
    }
    // Sprites are made a pending kind here, so missing ones don't fail the run. The streams aren't
    // cleared, so a second run would add to the first one's text.
    int Run() { return RunAssetCheck({"--bundle", bundle.Path().string(), "--pending", "sprite"}, out, err); }
    // Replaces the whole file. The temporary stream closes at the end of the statement, so the
    // text is on disk before Rescan reads it.
    void Write(const std::string& relative, const std::string& text) {
        std::ofstream(bundle.Path() / relative, std::ios::binary | std::ios::trunc) << text;
    }

    bb::test::TempDir bundle;
    std::ostringstream out;
    std::ostringstream err;
};

// Five faults are put in together and all are expected from one run, so the checker must carry on
// after the first problem.
TEST_F(AssetCheckRun, EachFaultNamesTheAssetAndWhoAskedForIt) {
    fs::remove(bundle.Path() / "templates/BossVCam.json");
    fs::remove(bundle.Path() / "sounds/SFX_Wolf_Bite.wav");
    // A health bar without its bar component, and an attack effect that
    // never gives itself back.
    Write("templates/Sliders.json", R"({"name": "Sliders", "children": [{"name": "Bar"}]})");
    Write("templates/FX_Slime_Hit.json", R"({"name": "FX_Slime_Hit"})");
    // A unit model whose reference points at a node it does not have.
    Write("templates/BattleUnit_2.json",
          R"({"name": "BattleUnit_2", "components": [{"type": "MonsterView", "_healthTrans": "Nowhere"}]})");
    Rescan();

    EXPECT_EQ(Run(), 1);
    const std::string problems = err.str();
    EXPECT_THAT(problems, HasSubstr("template \"BossVCam\" (asked by CameraMgr (the boss camera)): missing"));
    EXPECT_THAT(problems, HasSubstr("audio \"SFX_Wolf_Bite\" (asked by tbsounds row 6): missing"));
    EXPECT_THAT(problems, HasSubstr("template \"Sliders\" (asked by AgentSliderView (health bars)): no HealthSlider"));
    EXPECT_THAT(problems, HasSubstr("template \"FX_Slime_Hit\" (asked by tbagentattack row 101 (AtkEffectRes)): no "
                                    "AutoReturnToPool"));
    // The row number is left open, and the reason is checked separately below.
    EXPECT_THAT(problems, HasSubstr("template \"BattleUnit_2\" (asked by tblevelmonsters row"));
    EXPECT_THAT(problems, HasSubstr("cannot be built"));
    // The leading space matters: without it, "10 problems" would match as well.
    EXPECT_THAT(out.str(), Not(HasSubstr(" 0 problems")));
}

// Two missing assets in one template show the difference: the material fails the run, while the
// sprite only appears in the normal output.
TEST_F(AssetCheckRun, AssetsThatTemplatesNameMustExist) {
    Write("templates/KillCoin.json", R"({"name": "KillCoin", "components": [{"type": "Image", "sprite": "NoCoin"},
        {"type": "MeshRenderer", "material": "NoStone"}]})");
    Rescan();
    EXPECT_EQ(Run(), 1);
    EXPECT_THAT(err.str(), HasSubstr("material \"NoStone\" (asked by template KillCoin): missing"));
    EXPECT_THAT(out.str(), HasSubstr("pending: sprite \"NoCoin\" (asked by template KillCoin): missing"))
        << "a pending kind is reported without failing";
}

TEST_F(AssetCheckRun, APictureWithoutItsSpriteIsReported) {
    Write("templates/TipView.json", R"({"name": "TipView", "components": [{"type": "Image"}], "children": [
        {"name": "TipImg", "components": [{"type": "Image", "color": [0, 0, 0, 1]}]},
        {"name": "Fill", "components": [{"type": "Image", "color": [1, 0, 0, 1]}]},
        {"name": "Badge", "children": [{"name": "Mark", "components": [{"type": "WorldSprite"}]}]}]})");
    Rescan();
    // Calls the checker without the pending option, so sprite problems go to the error stream and
    // fail the run.
    EXPECT_EQ(RunAssetCheck({"--bundle", bundle.Path().string()}, out, err), 1);
    EXPECT_THAT(err.str(), HasSubstr("sprite \"TipView/TipImg\" (asked by template TipView): names no sprite"));
    // The path names every parent from the template's root, which tells apart nodes of the same
    // name.
    EXPECT_THAT(err.str(), HasSubstr("sprite \"TipView/Badge/Mark\" (asked by template TipView)"));
    EXPECT_THAT(err.str(), Not(HasSubstr("TipView/Fill"))) << "a plain fill needs no picture";
    // The closing quote right after TipView limits this to the root node; the reported children
    // have longer paths.
    EXPECT_THAT(err.str(), Not(HasSubstr("\"TipView\" (asked by template"))) << "nor a plain panel";
    // The count covers the whole bundle, so the untouched assets must add no problem of their own.
    EXPECT_THAT(out.str(), HasSubstr(" 2 problems"));
}

} // namespace
} // namespace assetcheck
