#pragma once

#include "Core/Model/ConfigScripts/TableRow.h"

#include <cstdint>
#include <memory>
#include <string>

namespace bb {

class TableBuffer;

// The scenery of one game level.
class LevelMap final : public TableRow {
public:
    static constexpr int32_t __ID__ = 7;

    int32_t Id = 0;         // game level
    std::string MapRes;     // template of the arena
    std::string BossMapRes; // template of the boss area; empty for none
    std::string SkyboxRes;  // material of the sky

    LevelMap() = default;
    // Reads the fields in file order and leaves the buffer after the row.
    explicit LevelMap(TableBuffer& buffer);
    static std::shared_ptr<LevelMap> DeserializeLevelMap(TableBuffer& buffer);

    std::string ToString() const override;
    int32_t GetTypeId() const override { return __ID__; }

    bool operator==(const LevelMap&) const = default;
};

} // namespace bb
