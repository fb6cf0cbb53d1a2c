#pragma once

#include "support/TableFixture.h"

#include <cstdint>
#include <string>

namespace bb::test {

// A small table set for whole battles, with round numbers:
//  hero 201: 120 hp, Atk 10, an 800 ms swing (hit at 40 %), patrol range 12;
//  agent 1 (melee): levels 1001 (25 hp, 15 coins) and 1002 (40 hp, 20 coins),
//    a 1250 ms attack (hit at 50 %) of 4 after a 600 ms wait, patrol range 20,
//    and a skill row 101 (3 skill attacks, 900 ms rest);
//  agent 2 (projectile): 2001, no skill row, an attack sound with an empty path;
//  agent 3: 3001, whose attack names a sound row that does not exist;
//  agent 300: 300999;
//  bosses (level 1 each): 301 melee, 302 projectile, 401 freezing, 501 meteor
//    and 502 laser (patrol range 100, skill rows x01 with SkillId 1; 50301
//    is a skill swing row for an agent 503 that has no skills).
// Levels: 1 two waves (2 x 1001, then 1002); 2 no rows; 3 waves 1, 2 and 4;
// 4 a strong level the steady bot loses; 5 a 1001, then the meteor boss;
// 6 one 300999; 7 a 1001, then the melee boss; 8 the freezing boss; 10 the
// projectile boss; 11 and 12 a 1001, then the meteor or the laser boss at
// (5, 0, 100).
TableFixture BattleTables();

// Row builders for tests that extend the set.
LevelMonsters MonsterRow(int32_t id, int32_t level, int32_t batch, int32_t monsterId, const std::string& pos);

} // namespace bb::test
