#pragma once

#include "Core/Model/ConfigScripts/BattleAgentBasic.h"
#include "Core/Model/ConfigScripts/ConfigTable.h"

namespace bb {

// File "tbbattleagentbasic": the BattleAgentBasic rows.
class TbBattleAgentBasic final : public ConfigTable<BattleAgentBasic> {
public:
    using ConfigTable::ConfigTable;
};

} // namespace bb
