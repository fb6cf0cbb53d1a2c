/*
 * Instantiates particle systems, lines, world labels and world sprites from template JSON and
 * steps them with the world fixture. The particle tests count live particles after a known number
 * of frames, so their numbers follow from rate, burst, lifetime and simulation speed at 30 frames
 * a second. Two of them also switch copies off and on, the way a pool reuses them, and expect each
 * use to start afresh. The remaining tests read back line points, text and sprites.
 */
#include "Engine/Assets/Template.h"
#include "Engine/Core/Node.h"
#include "Engine/World/LineRenderer.h"
#include "Engine/World/ParticleSystem.h"
#include "Engine/World/WorldLabel.h"
#include "Engine/World/WorldSprite.h"
#include "support/WorldFixture.h"

#include <algorithm>
#include <glm/geometric.hpp>
#include <gtest/gtest.h>

namespace {

using engine::Node;
using engine::ParticleSystem;

class EffectsTest : public support::WorldTest {};

// Shared by several tests, whose counts depend on these figures. At simulation speed 2 a frame of
// 1/30 s advances the effect by 1/15 s, so the rate of 30 yields two particles a frame.
const char* kSparks = R"({
    "name": "Sparks",
    "components": [{"type": "ParticleSystem", "rate": 30, "burst": 5, "lifetime": 0.5, "speed": 2,
                    "duration": 1, "loop": false, "simulationSpeed": 2, "color": [1, 0, 0, 1],
                    "endColor": [1, 1, 0, 0], "size": 0.4, "endSize": 0.1, "shape": "Sphere", "seed": 7}]})";

TEST_F(EffectsTest, AnEmitterSpawnsAtItsRateAndItsParticlesAgeOut) {
    Node* node = engine::Template::Parse("Sparks", kSparks)->Instantiate();
    auto* sparks = node->GetComponent<ParticleSystem>();
    ASSERT_NE(sparks, nullptr);
    EXPECT_TRUE(sparks->IsPlaying()) << "plays on awake";
    EXPECT_EQ(sparks->ParticleCount(), 0u) << "the burst waits for the first step";
    EXPECT_TRUE(sparks->IsAlive());
    Frames(1);
    // 5 from the burst + 30 * 2 / 30 = 2 from the rate.
    EXPECT_EQ(sparks->ParticleCount(), 7u) << "the burst and a frame of the rate";

    // Simulation speed 2: eight frames are 0.53 s of the effect: the burst
    // has aged out, and of the 16 from the rate the first is gone too.
    Frames(7);
    // A range, not an exact number, because rounding decides whether a particle right at its
    // lifetime is still counted.
    EXPECT_GE(sparks->ParticleCount(), 14u);
    EXPECT_LE(sparks->ParticleCount(), 16u);
    for (const ParticleSystem::Particle& p : sparks->Particles()) {
        EXPECT_LT(p.age, p.lifetime);
        const glm::vec4 c = sparks->ColorAt(p);
        // Red is 1 in both the start and the end colour, so it holds at any age. Size runs from
        // 0.4 down to 0.1 and cannot fall below that.
        EXPECT_FLOAT_EQ(c.r, 1.0f);
        EXPECT_LE(c.a, 1.0f);
        EXPECT_GE(sparks->SizeAt(p), 0.1f);
    }
    // A one-second effect at double speed ends after half a second; its
    // particles are gone a quarter second later.
    Frames(8);
    EXPECT_FALSE(sparks->IsPlaying());
    // By now 24 frames have covered 1.6 s of the effect. The last particles were born by 1.0 and
    // lived 0.5, so none are left.
    Frames(8);
    EXPECT_FALSE(sparks->IsAlive());
}

TEST_F(EffectsTest, ReactivationRestartsAtTheTemplateSpeedSoFactorsNeverCompound) {
    Node* node = engine::Template::Parse("Sparks", kSparks)->Instantiate();
    auto* sparks = node->GetComponent<ParticleSystem>();
    for (int use = 0; use < 3; ++use) {
        node->SetActive(false);
        node->SetActive(true); // taken from the pool again
        EXPECT_FLOAT_EQ(sparks->SimulationSpeed(), 2.0f);
        // Scales the current speed, as a caller of a pooled effect might. If reactivation did not
        // restore 2, the second round would start at 0.9 and end at 0.405.
        sparks->SetSimulationSpeed(sparks->SimulationSpeed() * 0.45f);
        EXPECT_FLOAT_EQ(sparks->SimulationSpeed(), 0.9f);
        EXPECT_EQ(sparks->ParticleCount(), 0u) << "started over";
        Frames(1);
        // At speed 0.9 a frame owes 30 * 0.9 / 30 = 0.9 of a particle, and a fraction spawns
        // nothing yet.
        EXPECT_EQ(sparks->ParticleCount(), 5u) << "the burst; the rate owes less than one";
    }
}

// A pooled copy is switched on first (fresh at the origin, reused under its
// pool's node far away) and put in place afterwards; a world-space burst
// leaves from the place, not from where the copy was switched on.
TEST_F(EffectsTest, AWorldSpaceBurstLeavesFromWhereTheNodeStandsAtItsFirstStep) {
    const auto hit = engine::Template::Parse("Hit", R"({
        "name": "Hit",
        "components": [{"type": "ParticleSystem", "rate": 0, "burst": 40, "lifetime": 1, "speed": 0.5,
                        "duration": 0.3, "loop": false, "shape": "Sphere", "radius": 0.2, "worldSpace": true,
                        "seed": 3}]})");
    // Stands in for a pool: an inactive parent, far from both places, that switches off whatever
    // is put under it.
    Node* waiting = Node::Create("PoolRoot");
    waiting->SetPosition({0, 1000, 0});
    waiting->SetActive(false);
    Node* copy = hit->Instantiate();
    auto* burst = copy->GetComponent<ParticleSystem>();
    // Mean position of the live particles; the max keeps an empty system from dividing by zero.
    auto centroid = [&] {
        glm::vec3 sum(0.0f);
        for (const ParticleSystem::Particle& p : burst->Particles()) {
            sum += p.position;
        }
        return sum / static_cast<float>(std::max<std::size_t>(1, burst->ParticleCount()));
    };
    const glm::vec3 places[] = {{3, 0, 6}, {-4, 1, 12}};
    for (const glm::vec3 place : places) {
        copy->SetPosition(place); // switched on at the origin or under the pool's node
        Frames(1);
        // Also 40 on the second use, so particles of the first one are gone by then.
        ASSERT_EQ(burst->ParticleCount(), 40u);
        // Particles start within 0.2 of the node and fly less than 0.02 in one frame. The mean of
        // 40 spread over a sphere stays close to its centre, while a burst from the pool would be
        // about 1000 off.
        EXPECT_LT(glm::distance(centroid(), place), 0.1f) << place.z;
        copy->SetParent(waiting, false); // given back
        // Puts the copy exactly at the pool's node, so leaving the parent activates it at height
        // 1000.
        copy->SetLocalPosition(glm::vec3(0.0f));
        copy->SetParent(nullptr); // and taken again, switched on up there
    }
}

TEST_F(EffectsTest, TwoEmittersWithOneSeedDrawTheSameParticles) {
    const auto sparks = engine::Template::Parse("Sparks", kSparks);
    auto* a = sparks->Instantiate()->GetComponent<ParticleSystem>();
    auto* b = sparks->Instantiate()->GetComponent<ParticleSystem>();
    Frames(5);
    // Asserted, because the loop below indexes both lists by the first one's count.
    ASSERT_EQ(a->ParticleCount(), b->ParticleCount());
    for (std::size_t i = 0; i < a->ParticleCount(); ++i) {
        // Compared exactly: one seed and the same steps must give the same numbers, not merely
        // close ones.
        EXPECT_EQ(a->Particles()[i].position, b->Particles()[i].position);
    }
}

TEST_F(EffectsTest, ALinesPointsAreInItsNodesSpace) {
    Node* beam = engine::Template::Parse("plasma_beam_blue", R"({
        "name": "plasma_beam_blue",
        "components": [{"type": "LineRenderer", "positions": [[0, 0, 0], [0, 0, 1]], "width": 0.3,
                        "color": [0.3, 0.6, 1, 1]}]})")
                     ->Instantiate();
    auto* line = beam->GetComponent<engine::LineRenderer>();
    ASSERT_NE(line, nullptr);
    ASSERT_EQ(line->PositionCount(), 2u);
    // The template gives one width, and it applies to the line's end as well.
    EXPECT_FLOAT_EQ(line->EndWidth(), 0.3f);
    beam->SetPosition({5, 0, 5});
    line->SetPosition(1, glm::vec3(1, 2, 3));
    line->SetPosition(7, glm::vec3(9)); // past the end: nothing
    const std::vector<glm::vec3> world = line->WorldPositions();
    // The write to index 7 did not grow the line. The second point is the node's {5, 0, 5} plus
    // the local {1, 2, 3}.
    ASSERT_EQ(world.size(), 2u);
    EXPECT_EQ(world[0], glm::vec3(5, 0, 5));
    EXPECT_EQ(world[1], glm::vec3(6, 2, 8));
}

TEST_F(EffectsTest, WorldTextAndSpritesComeFromTheirTemplate) {
    Node* coin = engine::Template::Parse("KillCoin", R"({
        "name": "KillCoin",
        "children": [
            {"name": "Text", "components": [{"type": "WorldLabel", "text": "+ 5", "fontSize": 48,
                                             "color": [1, 0.9, 0.2, 1], "alignment": "MiddleLeft"}]},
            {"name": "Icon", "components": [{"type": "WorldSprite", "sprite": "coin", "size": [0.5, 0.5]}]}
        ]})")
                     ->Instantiate();
    auto* label = coin->Find("Text")->GetComponent<engine::WorldLabel>();
    auto* sprite = coin->Find("Icon")->GetComponent<engine::WorldSprite>();
    ASSERT_NE(label, nullptr);
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(label->Text(), "+ 5");
    EXPECT_EQ(label->FontSize(), 48);
    EXPECT_EQ(label->GetAlignment(), engine::Alignment::MiddleLeft);
    EXPECT_EQ(sprite->Sprite(), "coin");
    EXPECT_EQ(sprite->Size(), glm::vec2(0.5f));
    // Active lists the labels that are switched on across the whole world, so the count of 1
    // relies on no other label being alive. Deactivating the parent must take the child's label
    // off the list.
    EXPECT_EQ(engine::WorldLabel::Active().size(), 1u);
    coin->SetActive(false);
    EXPECT_TRUE(engine::WorldLabel::Active().empty());
}

} // namespace
