#pragma once

#include "Core/Model/ConfigScripts/TableRow.h"

#include <cstdint>
#include <memory>
#include <string>

namespace bb {

class TableBuffer;

// One block that a draw can give.
class DrawBlock final : public TableRow {
public:
    static constexpr int32_t __ID__ = 8;

    int32_t Id = 0;          // block id = shape id = the block's typeId
    int32_t Probability = 0; // weight within its rarity
    int32_t Rarity = 0;      // CardRarity

    DrawBlock() = default;
    // Reads the fields in file order and leaves the buffer after the row.
    explicit DrawBlock(TableBuffer& buffer);
    static std::shared_ptr<DrawBlock> DeserializeDrawBlock(TableBuffer& buffer);

    std::string ToString() const override;
    int32_t GetTypeId() const override { return __ID__; }

    bool operator==(const DrawBlock&) const = default;
};

} // namespace bb
