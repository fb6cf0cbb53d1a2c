#pragma once

#include "Core/Model/ConfigScripts/ConfigTable.h"
#include "Core/Model/ConfigScripts/AgentSkill.h"

namespace bb {

// File "tbagentskill": the AgentSkill rows.
class TbAgentSkill final : public ConfigTable<AgentSkill> {
public:
    using ConfigTable::ConfigTable;
};

} // namespace bb
