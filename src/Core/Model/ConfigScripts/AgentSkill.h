#pragma once

#include "Core/Model/ConfigScripts/TableRow.h"

#include <cstdint>
#include <memory>
#include <string>

namespace bb {

class TableBuffer;

// The skill values of one kind of unit; Id = agent id x 100 + skill number.
class AgentSkill final : public TableRow {
public:
    static constexpr int32_t __ID__ = 6;

    int32_t Id = 0;             // agent id x 100 + skill number
    int32_t BaseHarm = 0;       // meteor damage: fixed part
    float HarmPer = 0;          // meteor damage: multiple of the caster's Atk
    int32_t SkillTimes = 0;     // skill attacks before the skill boss rests
    int32_t AfterSkillTime = 0; // rest in logic ms
    float CircleRange = 0;      // radius around a meteor's landing point that hits
    int32_t SkillDuration = 0;  // logic ms a skill swing lasts beyond the swing
    int32_t ShowSlider = 0;     // above 0: the unit shows a skill bar

    AgentSkill() = default;
    // Reads the fields in file order and leaves the buffer after the row.
    explicit AgentSkill(TableBuffer& buffer);
    static std::shared_ptr<AgentSkill> DeserializeAgentSkill(TableBuffer& buffer);

    std::string ToString() const override;
    int32_t GetTypeId() const override { return __ID__; }

    bool operator==(const AgentSkill&) const = default;
};

} // namespace bb
