#pragma once

#include "Core/Model/ConfigScripts/TableRow.h"

#include <cstdint>
#include <memory>
#include <string>

namespace bb {

class TableBuffer;

// One attack sound; `AgentAttack.AtkSoundId` names the row.
class Sounds final : public TableRow {
public:
    static constexpr int32_t __ID__ = 1;

    int32_t Id = 0;           // sound id
    std::string ResourcePath; // name of the sound clip; empty: the attack plays no sound

    Sounds() = default;
    // Reads the fields in file order and leaves the buffer after the row.
    explicit Sounds(TableBuffer& buffer);
    static std::shared_ptr<Sounds> DeserializeSounds(TableBuffer& buffer);

    std::string ToString() const override;
    int32_t GetTypeId() const override { return __ID__; }

    bool operator==(const Sounds&) const = default;
};

} // namespace bb
