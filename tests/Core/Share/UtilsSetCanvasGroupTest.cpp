/*
 * Checks that Utils::SetCanvasGroup switches alpha, interaction and raycast blocking together, and
 * accepts null.
 */
#include "Core/Share/Tools/Utils.h"
#include "Engine/Core/Node.h"
#include "Engine/Ui/CanvasGroup.h"
#include "support/EngineFixture.h"

#include <gtest/gtest.h>

namespace bb {
namespace {

using UtilsSetCanvasGroup = support::EngineTest;

TEST_F(UtilsSetCanvasGroup, ShowsOrHidesTheGroupAndItsPointerBlocking) {
    engine::Node* node = engine::Node::Create("group");
    engine::CanvasGroup& group = node->AddComponent<engine::CanvasGroup>();
    // A partial alpha to start from: showing the group must give full alpha 1, not bring back the
    // 0.3 it had before it was hidden.
    group.SetAlpha(0.3f);

    Utils::SetCanvasGroup(&group, false);
    EXPECT_FLOAT_EQ(group.Alpha(), 0.0f);
    EXPECT_FALSE(group.Interactable());
    EXPECT_FALSE(group.BlocksRaycasts());

    Utils::SetCanvasGroup(&group, true);
    EXPECT_FLOAT_EQ(group.Alpha(), 1.0f);
    EXPECT_TRUE(group.Interactable());
    EXPECT_TRUE(group.BlocksRaycasts());
    Utils::SetCanvasGroup(nullptr, true);
}

} // namespace
} // namespace bb
