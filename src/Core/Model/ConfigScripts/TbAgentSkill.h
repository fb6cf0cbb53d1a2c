#pragma once

#include "Core/Model/ConfigScripts/AgentSkill.h"
#include "Core/Model/ConfigScripts/ConfigTable.h"

namespace bb {

// File "tbagentskill": the AgentSkill rows.
class TbAgentSkill final : public ConfigTable<AgentSkill> {
public:
    using ConfigTable::ConfigTable;
};

} // namespace bb
