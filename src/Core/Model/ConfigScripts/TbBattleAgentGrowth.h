#pragma once

#include "Core/Model/ConfigScripts/BattleAgentGrowth.h"
#include "Core/Model/ConfigScripts/ConfigTable.h"

namespace bb {

// File "tbbattleagentgrowth": the BattleAgentGrowth rows.
class TbBattleAgentGrowth final : public ConfigTable<BattleAgentGrowth> {
public:
    using ConfigTable::ConfigTable;
};

} // namespace bb
