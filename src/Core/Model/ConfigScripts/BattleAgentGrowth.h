#pragma once

#include "Core/Model/ConfigScripts/TableRow.h"

#include <cstdint>
#include <memory>
#include <string>

namespace bb {

class TableBuffer;

// The values of one kind of unit at one level; Id = agent id x 1000 + level.
class BattleAgentGrowth final : public TableRow {
public:
    static constexpr int32_t __ID__ = 3;

    int32_t Id = 0;       // agent id x 1000 + level (a monster's MonsterId)
    int32_t Lv = 0;       // not read by the game (the level comes from Id)
    std::string Name;     // not read by the game
    int32_t MaxHp = 0;    // hit points at creation
    int32_t Atk = 0;      // attack power
    int32_t AtkSpeed = 0; // thousandths of a swing per second
    int32_t KillCoin = 0; // coins paid when the unit is killed

    BattleAgentGrowth() = default;
    // Reads the fields in file order and leaves the buffer after the row.
    explicit BattleAgentGrowth(TableBuffer& buffer);
    static std::shared_ptr<BattleAgentGrowth> DeserializeBattleAgentGrowth(TableBuffer& buffer);

    std::string ToString() const override;
    int32_t GetTypeId() const override { return __ID__; }

    bool operator==(const BattleAgentGrowth&) const = default;
};

} // namespace bb
