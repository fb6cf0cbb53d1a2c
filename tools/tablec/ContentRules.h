#pragma once

#include "tablec/AssetManifest.h"
#include "tablec/Content.h"
#include "tablec/Diagnostics.h"

#include <cstdint>

namespace bb::tablec {

// What kind of unit an agent id (BattleAgentBasic.Id) makes.
enum class AgentKind { None, Hero, Monster, Boss, FrozenBoss, SkillBoss };

AgentKind KindOfAgent(int32_t agent);

// The kind a LevelMonsters.MonsterId spawns, by the ranges the battle uses
// (above 500999 a skill boss, above 400999 a frozen boss, above 300999 a
// boss, else a monster); None when the id is not agent x 1000 + level of an
// agent of that range with a level of 1 to 999.
AgentKind KindOfMonsterId(int32_t monsterId);

// The rules that keep the game's content playable, across all twelve tables
// and the asset manifest. Every broken rule is reported at the line that
// breaks it (line 1, the header, for a row that is missing).
void CheckContent(const Content& content, AssetManifest& manifest, Diagnostics& diagnostics);

} // namespace bb::tablec
