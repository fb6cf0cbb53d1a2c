#pragma once

#include "Core/Model/ConfigScripts/ConfigTable.h"
#include "Core/Model/ConfigScripts/LevelMap.h"

namespace bb {

// File "tblevelmap": the LevelMap rows.
class TbLevelMap final : public ConfigTable<LevelMap> {
public:
    using ConfigTable::ConfigTable;
};

} // namespace bb
