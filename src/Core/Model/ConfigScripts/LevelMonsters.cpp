/*
 * Reads one wave entry from the buffer, keeping the spawn position as plain text, since nothing
 * here splits it into coordinates.
 */
#include "Core/Model/ConfigScripts/LevelMonsters.h"

#include "Core/Model/ConfigScripts/RowFields.h"

namespace bb {

LevelMonsters::LevelMonsters(TableBuffer& buffer) {
    ReadRowFields(buffer, *this);
}

std::shared_ptr<LevelMonsters> LevelMonsters::DeserializeLevelMonsters(TableBuffer& buffer) {
    return std::make_shared<LevelMonsters>(buffer);
}

std::string LevelMonsters::ToString() const {
    return RowText(*this);
}

} // namespace bb
