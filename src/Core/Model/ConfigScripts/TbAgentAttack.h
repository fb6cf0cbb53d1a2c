#pragma once

#include "Core/Model/ConfigScripts/AgentAttack.h"
#include "Core/Model/ConfigScripts/ConfigTable.h"

namespace bb {

// File "tbagentattack": the AgentAttack rows.
class TbAgentAttack final : public ConfigTable<AgentAttack> {
public:
    using ConfigTable::ConfigTable;
};

} // namespace bb
