#pragma once

#include "Core/Model/ConfigScripts/ConfigTable.h"
#include "Core/Model/ConfigScripts/SwordGrowth.h"

namespace bb {

// File "tbswordgrowth": the SwordGrowth rows.
class TbSwordGrowth final : public ConfigTable<SwordGrowth> {
public:
    using ConfigTable::ConfigTable;
};

} // namespace bb
