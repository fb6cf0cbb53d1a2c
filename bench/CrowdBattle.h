#pragma once

#include "Core/Logic/Battle/Player/PlayerUnit.h"
#include "Core/Logic/BattleScene.h"
#include "support/BattleTables.h"
#include "support/HeadlessBattle.h"

#include <cstdint>
#include <functional>
#include <string>

namespace bench {

// A battle of the small table set on one level whose first wave is 40
// enemies around the hero, where nobody can die, so that the fight goes on
// for as long as a benchmark runs.
struct CrowdBattle {
    static constexpr int32_t kLevel = 9;
    static constexpr int kEnemies = 40;
    static constexpr int32_t kEndless = 1000000000;

    // gameMovement: units move the game's way (its unit views on the arena);
    // without it the straight-line stand-in, for measures of the battle tick
    // alone, whose allocations the views' own would hide.
    static bb::test::HeadlessBattle::Options Options(bool gameMovement = true) {
        bb::test::HeadlessBattle::Options options;
        options.gameLevel = kLevel;
        options.keepEvents = false;
        options.sword = bb::SwordValues{0, 0, 1, 5}; // sword-skill swings included
        if (gameMovement) {
            options.arenaBundle = BB_BUNDLE_DIR;
        }
        return options;
    }

    // addToWave may add rows to the wave; afterStart runs once the battle
    // exists. Then 600 frames, so that everyone is engaged and every pool and
    // buffer warm.
    static void Start(bb::test::HeadlessBattle& battle,
                      const std::function<void(bb::test::TableFixture&)>& addToWave = {},
                      const std::function<void(bb::BattleScene&)>& afterStart = {}) {
        bb::test::TableFixture tables = bb::test::BattleTables();
        for (int i = 0; i < kEnemies; ++i) {
            const int ring = i % 8;
            // On the default arena's walkable ground, ahead of the hero.
            const float x = static_cast<float>(ring - 2) * 1.5f;
            const float z = 5.0f + static_cast<float>(i / 8) * 1.5f;
            tables.levelMonsters.push_back(
                bb::test::MonsterRow(1000 + i, kLevel, 1, 1002, std::to_string(x) + ",0," + std::to_string(z)));
        }
        bb::LevelMap arena;
        arena.Id = kLevel;
        arena.MapRes = "Arena_Default";
        tables.levelMap.push_back(arena);
        if (addToWave) {
            addToWave(tables);
        }
        tables.LoadIntoTableMgr();
        battle.Start();
        bb::BattleScene& scene = battle.Scene();
        scene.GetPlayer()->unitData->Hp = kEndless;
        for (const auto& group : {bb::UnitType::Enemy, bb::UnitType::Boss}) {
            for (const auto& [id, unit] : *scene.GetGroup(group)) {
                unit->unitData->Hp = kEndless;
            }
        }
        if (afterStart) {
            afterStart(scene);
        }
        battle.Frames(600);
    }
};

} // namespace bench
