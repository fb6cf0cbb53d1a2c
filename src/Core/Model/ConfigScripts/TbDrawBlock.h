#pragma once

#include "Core/Model/ConfigScripts/ConfigTable.h"
#include "Core/Model/ConfigScripts/DrawBlock.h"

namespace bb {

// File "tbdrawblock": the DrawBlock rows.
class TbDrawBlock final : public ConfigTable<DrawBlock> {
public:
    using ConfigTable::ConfigTable;
};

} // namespace bb
