#pragma once

#include "Core/Model/ConfigScripts/TableRow.h"

#include <cstdint>
#include <memory>
#include <string>

namespace bb {

class TableBuffer;

// The sword of one board; Id = board id.
class SwordGrowth final : public TableRow {
public:
    static constexpr int32_t __ID__ = 12;

    int32_t Id = 0;           // board id
    int32_t BaseAttack = 0;   // base attack once this board is complete
    int32_t SkillId = 0;      // sword skill; 0 or less: none
    int32_t SkillAttack = 0;  // attack of the sword skill
    std::string SwordName;    // shown by the sword view
    std::string SwordCName;   // not read by the game
    std::string SwordIconRes; // sprite of the sword picture
    std::string SkillIconRes; // sprite of the skill icon

    SwordGrowth() = default;
    // Reads the fields in file order and leaves the buffer after the row.
    explicit SwordGrowth(TableBuffer& buffer);
    static std::shared_ptr<SwordGrowth> DeserializeSwordGrowth(TableBuffer& buffer);

    std::string ToString() const override;
    int32_t GetTypeId() const override { return __ID__; }

    bool operator==(const SwordGrowth&) const = default;
};

} // namespace bb
