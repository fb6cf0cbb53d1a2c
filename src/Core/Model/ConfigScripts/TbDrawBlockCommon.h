#pragma once

#include "Core/Model/ConfigScripts/ConfigTable.h"
#include "Core/Model/ConfigScripts/DrawBlockCommon.h"

namespace bb {

// File "tbdrawblockcommon": the DrawBlockCommon rows.
class TbDrawBlockCommon final : public ConfigTable<DrawBlockCommon> {
public:
    using ConfigTable::ConfigTable;
};

} // namespace bb
