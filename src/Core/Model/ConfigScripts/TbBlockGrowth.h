#pragma once

#include "Core/Model/ConfigScripts/BlockGrowth.h"
#include "Core/Model/ConfigScripts/ConfigTable.h"

namespace bb {

// File "tbblockgrowth": the BlockGrowth rows.
class TbBlockGrowth final : public ConfigTable<BlockGrowth> {
public:
    using ConfigTable::ConfigTable;
};

} // namespace bb
