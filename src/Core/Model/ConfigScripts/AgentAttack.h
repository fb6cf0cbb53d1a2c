#pragma once

#include "Core/Model/ConfigScripts/TableRow.h"

#include <cstdint>
#include <memory>
#include <string>

namespace bb {

class TableBuffer;

// The attack of one kind of unit; Id = agent id x 100 + AttackId.
class AgentAttack final : public TableRow {
public:
    static constexpr int32_t __ID__ = 5;

    int32_t Id = 0;                 // agent id x 100 + attack number
    float AtkDamageTimePercent = 0; // fraction of the swing after which the hit lands
    int32_t AtkWait = 0;            // pause in logic ms between a monster's or boss's attacks
    int32_t AtkSoundId = 0;         // Sounds row of the attack sound
    float AtkEffectTimePercent = 0; // fraction of the swing after which the effect plays
    std::string AtkEffectRes;       // attack effect resource

    AgentAttack() = default;
    // Reads the fields in file order and leaves the buffer after the row.
    explicit AgentAttack(TableBuffer& buffer);
    static std::shared_ptr<AgentAttack> DeserializeAgentAttack(TableBuffer& buffer);

    std::string ToString() const override;
    int32_t GetTypeId() const override { return __ID__; }

    bool operator==(const AgentAttack&) const = default;
};

} // namespace bb
