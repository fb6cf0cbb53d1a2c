#pragma once

#include "Core/Model/ConfigScripts/TableLoading.h"
#include "Core/Model/ConfigScripts/TableSlots.h"

#include <memory>
#include <vector>

namespace bb {

// A holder of all twelve tables, loaded in the same order as TableMgr loads
// them. The game uses TableMgr; this holder serves tools that want a set of
// tables of their own.
class Tables {
public:
    // Loads the twelve files, registers each table under its class name
    // ("TbSounds", ...) and resolves all of them. Throws TableLoadError at the
    // first file that fails.
    explicit Tables(const TableLoader& loader);

    void TranslateText(const TextTranslator& translator) const;

    const bb::TbSounds& TbSounds() const { return *slots_.tbSounds; }
    const bb::TbBattleAgentBasic& TbBattleAgentBasic() const { return *slots_.tbBattleAgentBasic; }
    const bb::TbBattleAgentGrowth& TbBattleAgentGrowth() const { return *slots_.tbBattleAgentGrowth; }
    const bb::TbAgentAttack& TbAgentAttack() const { return *slots_.tbAgentAttack; }
    const bb::TbLevelMonsters& TbLevelMonsters() const { return *slots_.tbLevelMonsters; }
    const bb::TbAgentSkill& TbAgentSkill() const { return *slots_.tbAgentSkill; }
    const bb::TbLevelMap& TbLevelMap() const { return *slots_.tbLevelMap; }
    const bb::TbDrawBlock& TbDrawBlock() const { return *slots_.tbDrawBlock; }
    const bb::TbDrawBlockCommon& TbDrawBlockCommon() const { return *slots_.tbDrawBlockCommon; }
    const bb::TbBlockShape& TbBlockShape() const { return *slots_.tbBlockShape; }
    const bb::TbBlockGrowth& TbBlockGrowth() const { return *slots_.tbBlockGrowth; }
    const bb::TbSwordGrowth& TbSwordGrowth() const { return *slots_.tbSwordGrowth; }

private:
    TableSlots slots_;
    std::vector<const TableBase*> loadOrder_;
};

} // namespace bb
