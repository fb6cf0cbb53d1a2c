#pragma once

#include "Core/Model/ConfigScripts/ConfigTable.h"
#include "Core/Model/ConfigScripts/LevelMonsters.h"

namespace bb {

// File "tblevelmonsters": the LevelMonsters rows.
class TbLevelMonsters final : public ConfigTable<LevelMonsters> {
public:
    using ConfigTable::ConfigTable;
};

} // namespace bb
