#pragma once

#include "Core/Model/ConfigScripts/ConfigTable.h"
#include "Core/Model/ConfigScripts/Sounds.h"

namespace bb {

// File "tbsounds": the Sounds rows.
class TbSounds final : public ConfigTable<Sounds> {
public:
    using ConfigTable::ConfigTable;
};

} // namespace bb
