#pragma once

#include "Core/Model/ConfigScripts/TableRow.h"

#include <cstdint>
#include <memory>
#include <string>

namespace bb {

class TableBuffer;

// What a placed block adds to the sword; Id = block id x 100 + level.
class BlockGrowth final : public TableRow {
public:
    static constexpr int32_t __ID__ = 11;

    int32_t Id = 0;           // block id x 100 + block level
    int32_t Attack = 0;       // attack added to the sword
    int32_t DissolveCoin = 0; // not read by the game

    BlockGrowth() = default;
    // Reads the fields in file order and leaves the buffer after the row.
    explicit BlockGrowth(TableBuffer& buffer);
    static std::shared_ptr<BlockGrowth> DeserializeBlockGrowth(TableBuffer& buffer);

    std::string ToString() const override;
    int32_t GetTypeId() const override { return __ID__; }

    bool operator==(const BlockGrowth&) const = default;
};

} // namespace bb
