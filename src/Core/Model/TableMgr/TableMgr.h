#pragma once

#include "Core/Model/ConfigScripts/TableLoading.h"
#include "Core/Model/ConfigScripts/TableSlots.h"
#include "Core/Share/Tools/Singleton.h"

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

namespace bb {

// The twelve configuration tables of the game, loaded once at start-up, and
// the look-ups by which the game reads them. Look-ups that return a reference
// throw TableKeyError for an absent key; those that return a pointer give
// null. A table that was never loaded answers like an empty one.
class TableMgr : public Singleton<TableMgr> {
public:
    // One block shape: its cells as (dx, dy) offsets from the anchor cell, in
    // the order of the shape row's Items. There is one instance per shape
    // row, shared by every block of that shape (the saved record writes it
    // once and refers to it afterwards).
    class Block {
    public:
        int32_t id = 0;
        std::vector<std::pair<int32_t, int32_t>> structure;
    };
    using BlockList = std::vector<std::shared_ptr<const Block>>;

    // Stores the loader and loads every table (LoadTabels).
    void Init(TableLoader loader);
    // Loads the twelve files in their fixed order. The first failure stops the
    // load with TableLoadError: the tables before it stay, later ones are not
    // built.
    void LoadTabels();

    // Key: an attack row's AtkSoundId.
    const Sounds& Getsound(int32_t id) const;
    // Key: agent id (the hero is 201, a monster MonsterId / 1000).
    const BattleAgentBasic& GetBattleAgentBasic(int32_t id) const;
    // Key: agent id x 1000 + level (the hero 201001, a monster its MonsterId).
    const BattleAgentGrowth& GetBattleAgentGrowth(int32_t id) const;
    // Key: agent id x 100 + the agent's AttackId.
    const AgentAttack& GetAgentAttack(int32_t id) const;
    // Key: agent id x 100 + skill id.
    const AgentSkill* GetAgentSkill(int32_t id) const;
    // Every LevelMonsters row, in file order.
    const bb::TbLevelMonsters::RowList& GetLevelMonsters() const;
    // Key: game level.
    const LevelMap* GetLevelMap(int32_t id) const;
    // Key: the draw uses 1.
    const DrawBlockCommon* GetDrawCommonData(int32_t id) const;
    const bb::TbDrawBlock::RowList& GetAllDrawBlockData() const;
    const bb::TbDrawBlockCommon::RowList& GetAllDrawCommonData() const;
    // The shape at position id - 1 of the shape list, whatever that row's Id;
    // TableKeyError outside 1 to the number of shapes.
    std::shared_ptr<const Block> GetBlock(int32_t id);
    // The shape list, built from the BlockShape rows on the first call and
    // kept. A cell text that is not two integers throws FormatError (or
    // std::out_of_range) and leaves the list unbuilt.
    const BlockList& GetAllBlock();
    // Key: id x 100 + level (callers pass a block id and level 1).
    const BlockGrowth* GetBlockGrowth(int32_t id, int32_t level) const;
    // Key: board id.
    const SwordGrowth* GetSwordGrowth(int32_t id) const;
    // Forgets the loader and the sounds table.
    void Release();

    const TableLoader& loaderFunc() const { return loaderFunc_; }

    // The tables themselves; null until loaded.
    const bb::TbSounds* TbSounds() const { return slots_.tbSounds.get(); }
    const bb::TbBattleAgentBasic* TbBattleAgentBasic() const { return slots_.tbBattleAgentBasic.get(); }
    const bb::TbBattleAgentGrowth* TbBattleAgentGrowth() const { return slots_.tbBattleAgentGrowth.get(); }
    const bb::TbAgentAttack* TbAgentAttack() const { return slots_.tbAgentAttack.get(); }
    const bb::TbLevelMonsters* TbLevelMonsters() const { return slots_.tbLevelMonsters.get(); }
    const bb::TbAgentSkill* TbAgentSkill() const { return slots_.tbAgentSkill.get(); }
    const bb::TbLevelMap* TbLevelMap() const { return slots_.tbLevelMap.get(); }
    const bb::TbDrawBlock* TbDrawBlock() const { return slots_.tbDrawBlock.get(); }
    const bb::TbDrawBlockCommon* TbDrawBlockCommon() const { return slots_.tbDrawBlockCommon.get(); }
    const bb::TbBlockShape* TbBlockShape() const { return slots_.tbBlockShape.get(); }
    const bb::TbBlockGrowth* TbBlockGrowth() const { return slots_.tbBlockGrowth.get(); }
    const bb::TbSwordGrowth* TbSwordGrowth() const { return slots_.tbSwordGrowth.get(); }

private:
    TableLoader loaderFunc_;
    TableSlots slots_;
    BlockList blocks;
};

} // namespace bb
