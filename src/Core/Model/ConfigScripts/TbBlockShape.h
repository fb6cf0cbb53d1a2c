#pragma once

#include "Core/Model/ConfigScripts/BlockShape.h"
#include "Core/Model/ConfigScripts/ConfigTable.h"

namespace bb {

// File "tbblockshape": the BlockShape rows.
class TbBlockShape final : public ConfigTable<BlockShape> {
public:
    using ConfigTable::ConfigTable;
};

} // namespace bb
