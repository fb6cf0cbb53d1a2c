#pragma once

#include "Core/Model/ConfigScripts/TableRow.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace bb {

class TableBuffer;

// The rarity weights of a draw; the draw uses row 1.
class DrawBlockCommon final : public TableRow {
public:
    static constexpr int32_t __ID__ = 9;

    int32_t Id = 0;                       // row id
    int32_t BasePay = 0;                  // not read by the game (the price is fixed in the draw)
    std::vector<float> RarityProbability; // weights of Common, Rare, Epic, Legendary

    DrawBlockCommon() = default;
    // Reads the fields in file order and leaves the buffer after the row.
    explicit DrawBlockCommon(TableBuffer& buffer);
    static std::shared_ptr<DrawBlockCommon> DeserializeDrawBlockCommon(TableBuffer& buffer);

    std::string ToString() const override;
    int32_t GetTypeId() const override { return __ID__; }

    bool operator==(const DrawBlockCommon&) const = default;
};

} // namespace bb
