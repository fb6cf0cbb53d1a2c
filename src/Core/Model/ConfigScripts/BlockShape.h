#pragma once

#include "Core/Model/ConfigScripts/TableRow.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace bb {

class TableBuffer;

// The cells of one block shape; shapes are taken by position.
class BlockShape final : public TableRow {
public:
    static constexpr int32_t __ID__ = 10;

    int32_t Id = 0;                 // shape id = block id
    std::vector<std::string> Items; // cells as "dx,dy" offsets from the anchor cell

    BlockShape() = default;
    // Reads the fields in file order and leaves the buffer after the row.
    explicit BlockShape(TableBuffer& buffer);
    static std::shared_ptr<BlockShape> DeserializeBlockShape(TableBuffer& buffer);

    std::string ToString() const override;
    int32_t GetTypeId() const override { return __ID__; }

    bool operator==(const BlockShape&) const = default;
};

} // namespace bb
