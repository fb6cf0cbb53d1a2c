/*
 * Checks that Utils::SetActive compares against a node's own active flag, not its visible state,
 * and acts only when the two differ. A counting component on the child shows which calls had an
 * effect.
 */
#include "Core/Share/Tools/Utils.h"
#include "Engine/Core/Node.h"
#include "support/EngineFixture.h"

#include <gtest/gtest.h>

namespace bb {
namespace {

class CountsEnables : public engine::Component {
public:
    int enables = 0;
    int disables = 0;
    void OnEnable() override { ++enables; }
    void OnDisable() override { ++disables; }
};

using UtilsSetActive = support::EngineTest;

// The calls are ordered so that the child's own flag and its parent's state disagree in both
// directions.
TEST_F(UtilsSetActive, ChangesOnlyAnOwnFlagThatDiffers) {
    engine::Node* parent = engine::Node::Create("parent");
    engine::Node* child = engine::Node::Create("child", parent);
    CountsEnables& counter = child->AddComponent<CountsEnables>();
    parent->SetActive(false);

    Utils::SetActive(child, true); // already set, though hidden by its parent
    EXPECT_TRUE(child->ActiveSelf());
    EXPECT_EQ(counter.disables, 1);

    Utils::SetActive(child, false);
    Utils::SetActive(child, false);
    parent->SetActive(true);
    EXPECT_FALSE(child->ActiveInHierarchy());
    Utils::SetActive(child, true);
    // Adding the component to a visible child gave the first enable. Turning the parent on gave
    // none, since the child's own flag was off by then, and the last SetActive gave the second.
    EXPECT_EQ(counter.enables, 2);
    Utils::SetActive(nullptr, true);
}

} // namespace
} // namespace bb
