#pragma once

#include "Core/Model/ConfigScripts/TableLoading.h"
#include "Core/Model/ConfigScripts/TableSchema.h"

#include <vector>

namespace bb::test {

// A small set of tables written in code and served through the real file
// format, for tests that need TableMgr loaded with rows of their own.
//
//     test::TableFixture tables;
//     tables.agentBasic.push_back(hero);
//     tables.LoadIntoTableMgr();
struct TableFixture {
    std::vector<Sounds> sounds;
    std::vector<BattleAgentBasic> agentBasic;
    std::vector<BattleAgentGrowth> agentGrowth;
    std::vector<LevelMonsters> levelMonsters;
    std::vector<AgentAttack> agentAttack;
    std::vector<AgentSkill> agentSkill;
    std::vector<LevelMap> levelMap;
    std::vector<DrawBlock> drawBlock;
    std::vector<DrawBlockCommon> drawBlockCommon;
    std::vector<BlockShape> blockShape;
    std::vector<BlockGrowth> blockGrowth;
    std::vector<SwordGrowth> swordGrowth;

    // Serves the encoded file of each table; nothing for other names.
    TableLoader Loader() const;
    // Replaces TableMgr's instance with a fresh one and loads these tables.
    void LoadIntoTableMgr() const;
};

} // namespace bb::test
