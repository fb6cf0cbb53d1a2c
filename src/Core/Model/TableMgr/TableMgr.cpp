/*
 * Loads the game's configuration tables through a supplied loader and answers lookups by id from
 * them. Loading fills the slots in a fixed order and links each table to those before it, so it
 * has to run before lookups can find rows. Block shapes are the exception to plain forwarding:
 * they are converted from table rows on first use and kept in a list until the next load.
 */
#include "Core/Model/TableMgr/TableMgr.h"

#include "Core/Share/Tools/Utils.h"

#include <limits>
#include <string>

namespace bb {
namespace {

// A table that was never loaded answers as an empty one.
template <class Tb>
const Tb& Loaded(const std::unique_ptr<Tb>& table) {
    // One empty table per table type, living until the program ends, so references into it stay
    // valid.
    static const Tb empty;
    return table ? *table : empty;
}

} // namespace

void TableMgr::Init(TableLoader loader) {
    loaderFunc_ = std::move(loader);
    LoadTabels();
}

void TableMgr::LoadTabels() {
    // The cached shapes come from the old rows; without this a reload would keep serving them.
    blocks.clear();
    TableMap tables;
    slots_.ForEachInLoadOrder([&]<class Tb>(std::unique_ptr<Tb>& slot) {
        slot = LoadTable<Tb>(loaderFunc_);
        tables[std::string(RowSchema<typename Tb::RowType>::FileName)] = slot.get();
        // The map holds only this table and those loaded before it, so a table can refer only to
        // rows of these.
        slot->Resolve(tables);
    });
}

const Sounds& TableMgr::Getsound(int32_t id) const {
    return Loaded(slots_.tbSounds).Get(id);
}

const BattleAgentBasic& TableMgr::GetBattleAgentBasic(int32_t id) const {
    return Loaded(slots_.tbBattleAgentBasic).Get(id);
}

const BattleAgentGrowth& TableMgr::GetBattleAgentGrowth(int32_t id) const {
    return Loaded(slots_.tbBattleAgentGrowth).Get(id);
}

const AgentAttack& TableMgr::GetAgentAttack(int32_t id) const {
    return Loaded(slots_.tbAgentAttack).Get(id);
}

const AgentSkill* TableMgr::GetAgentSkill(int32_t id) const {
    return Loaded(slots_.tbAgentSkill).GetOrDefault(id);
}

const TbLevelMonsters::RowList& TableMgr::GetLevelMonsters() const {
    return Loaded(slots_.tbLevelMonsters).DataList();
}

const LevelMap* TableMgr::GetLevelMap(int32_t id) const {
    return Loaded(slots_.tbLevelMap).GetOrDefault(id);
}

const DrawBlockCommon* TableMgr::GetDrawCommonData(int32_t id) const {
    return Loaded(slots_.tbDrawBlockCommon).GetOrDefault(id);
}

const TbDrawBlock::RowList& TableMgr::GetAllDrawBlockData() const {
    return Loaded(slots_.tbDrawBlock).DataList();
}

const TbDrawBlockCommon::RowList& TableMgr::GetAllDrawCommonData() const {
    return Loaded(slots_.tbDrawBlockCommon).DataList();
}

std::shared_ptr<const TableMgr::Block> TableMgr::GetBlock(int32_t id) {
    const BlockList& all = GetAllBlock();
    // The id is a 1-based position in the list, not a match on the row's Id: 1 gives the first
    // row, while 0 or size + 1 throws.
    if (id < 1 || static_cast<std::size_t>(id) > all.size()) {
        throw TableKeyError("no block shape at position " + std::to_string(id) + " of " + std::to_string(all.size()));
    }
    return all[static_cast<std::size_t>(id) - 1];
}

const TableMgr::BlockList& TableMgr::GetAllBlock() {
    if (!blocks.empty()) {
        return blocks;
    }
    // Built aside and stored only when every cell text parsed, so a bad row
    // never leaves a partial list that later calls would take as complete.
    BlockList built;
    for (const auto& row : Loaded(slots_.tbBlockShape).DataList()) {
        auto block = std::make_shared<Block>();
        block->id = row->Id;
        block->structure.reserve(row->Items.size());
        for (const std::string& item : row->Items) {
            block->structure.push_back(Utils::StringToIntInt(item));
        }
        built.push_back(std::move(block));
    }
    blocks = std::move(built);
    return blocks;
}

const BlockGrowth* TableMgr::GetBlockGrowth(int32_t id, int32_t level) const {
    // Id and level share one key: id 3 at level 7 looks up 307. The 64-bit product cannot
    // overflow, so id 21474837 gives a key above the 32-bit range and returns null instead of
    // wrapping onto another row.
    const int64_t key = int64_t{id} * 100 + level;
    if (key < std::numeric_limits<int32_t>::min() || key > std::numeric_limits<int32_t>::max()) {
        return nullptr;
    }
    return Loaded(slots_.tbBlockGrowth).GetOrDefault(static_cast<int32_t>(key));
}

const SwordGrowth* TableMgr::GetSwordGrowth(int32_t id) const {
    return Loaded(slots_.tbSwordGrowth).GetOrDefault(id);
}

void TableMgr::Release() {
    loaderFunc_ = nullptr;
    slots_.tbSounds.reset();
}

} // namespace bb
