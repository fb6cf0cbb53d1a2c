// The helpers on the engine's own types: animator triggers, the vibration
// pulse, the touch position and the vector conversions.
#include "Core/Share/Tools/Utils.h"
#include "Engine/Anim/Animator.h"
#include "Engine/Core/Haptics.h"
#include "Engine/Core/Input.h"
#include "Engine/Core/Node.h"
#include "support/EngineFixture.h"

#include <gtest/gtest.h>
#include <vector>

namespace bb {
namespace {

using UtilsEngineHelpers = support::EngineTest;

// Two triggers are set so that a reset stopping after the first would fail. The null call at the
// end must simply return.
TEST_F(UtilsEngineHelpers, ResetAllTriggersClearsEveryTriggerThatIsSet) {
    engine::Animator& animator = engine::Node::Create("model")->AddComponent<engine::Animator>();
    animator.SetTrigger("Attack");
    animator.SetTrigger("Die");
    Utils::ResetAllTriggers(&animator);
    EXPECT_FALSE(animator.IsTriggerSet("Attack"));
    EXPECT_FALSE(animator.IsTriggerSet("Die"));
    EXPECT_TRUE(animator.SetTriggers().empty());
    Utils::ResetAllTriggers(nullptr);
}

TEST_F(UtilsEngineHelpers, VibrateAndTheTouchPositionGoThroughTheDevice) {
    // The pulse count is process-wide: the reset before makes one pulse read as exactly 1, and the
    // reset after keeps it from leaking into other tests.
    engine::Haptics::ResetForTest();
    engine::Haptics::Initialize();
    Utils::Vibrate();
    EXPECT_EQ(engine::Haptics::PulseCount(), 1);
    engine::Haptics::ResetForTest();

    engine::Input::SetPointer({120.5f, 640}, true);
    // The pointer's x and y come through unscaled, and z is filled with 0.
    EXPECT_EQ(Utils::GetTouchPosition(), glm::vec3(120.5f, 640, 0));
}

TEST_F(UtilsEngineHelpers, VectorsConvertBetweenTheEnginesAndTheGamesTypes) {
    // The flat forms keep x and z and drop the height: {1, 2, 3} becomes {1, 3}. The integer
    // helpers follow the same rule, so the second component of a 2D cell lands in z, with y set to
    // 0 on the way up.
    EXPECT_EQ(Utils::ListVector3To2d({{1, 2, 3}, {-4, 5, 6.5f}}), (std::vector<glm::vec2>{{1, 3}, {-4, 6.5f}}));
    EXPECT_EQ(Utils::ToVector3IntXZ({7, -2}), glm::ivec3(7, 0, -2));
    EXPECT_EQ(Utils::ToVector2IntXZ({7, 9, -2}), glm::ivec2(7, -2));
    EXPECT_EQ(Utils::V2SV({1.5f, -2, 3}), Vector3(1.5f, -2, 3));
    EXPECT_EQ(Utils::SV2V(Vector3(1.5f, -2, 3)), glm::vec3(1.5f, -2, 3));
    EXPECT_EQ(SVector2Int::FromEngineVector(glm::ivec2(4, -5)), SVector2Int(4, -5));
    EXPECT_EQ(SVector3Int::FromEngineVector(glm::ivec3(4, -5, 6)).ToEngineVector<glm::ivec3>(), glm::ivec3(4, -5, 6));
}

} // namespace
} // namespace bb
