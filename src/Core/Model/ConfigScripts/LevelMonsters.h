#pragma once

#include "Core/Model/ConfigScripts/TableRow.h"

#include <cstdint>
#include <memory>
#include <string>

namespace bb {

class TableBuffer;

// One monster of one wave of one level.
class LevelMonsters final : public TableRow {
public:
    static constexpr int32_t __ID__ = 4;

    int32_t Id = 0;        // row id
    int32_t Level = 0;     // game level
    int32_t BatchId = 0;   // wave number within the level, from 1
    int32_t MonsterId = 0; // agent id x 1000 + level; the range gives the kind of enemy
    std::string Pos;       // spawn position "x,y,z"

    LevelMonsters() = default;
    // Reads the fields in file order and leaves the buffer after the row.
    explicit LevelMonsters(TableBuffer& buffer);
    static std::shared_ptr<LevelMonsters> DeserializeLevelMonsters(TableBuffer& buffer);

    std::string ToString() const override;
    int32_t GetTypeId() const override { return __ID__; }

    bool operator==(const LevelMonsters&) const = default;
};

} // namespace bb
