#pragma once

#include "Core/Model/ConfigScripts/TableRow.h"

#include <cstdint>
#include <memory>
#include <string>

namespace bb {

class TableBuffer;

// The fixed values of one kind of unit; the hero is 201, a monster's
// agent id is its MonsterId / 1000.
class BattleAgentBasic final : public TableRow {
public:
    static constexpr int32_t __ID__ = 2;

    int32_t Id = 0;           // agent id
    std::string Name;         // not read by the game
    float BodyX = 0;          // body radius: striking distance is AtkRange plus both radii
    float BodyY = 0;          // not read by the game
    float BodyZ = 0;          // not read by the game
    float PatrolRange = 0;    // radius within which the unit looks for an enemy
    int32_t AtkType = 0;      // AttackType of monsters and bosses
    float AtkRange = 0;       // attack reach
    float MoveSpeed = 0;      // not read by the game (the unit templates set the speed)
    int32_t AttackId = 0;     // the AgentAttack row is Id x 100 + AttackId
    int32_t BaseAtkSpeed = 0; // attack speed at which the attack animation plays at normal speed
    int32_t SkillId = 0;      // the AgentSkill row is Id x 100 + SkillId

    BattleAgentBasic() = default;
    // Reads the fields in file order and leaves the buffer after the row.
    explicit BattleAgentBasic(TableBuffer& buffer);
    static std::shared_ptr<BattleAgentBasic> DeserializeBattleAgentBasic(TableBuffer& buffer);

    std::string ToString() const override;
    int32_t GetTypeId() const override { return __ID__; }

    bool operator==(const BattleAgentBasic&) const = default;
};

} // namespace bb
