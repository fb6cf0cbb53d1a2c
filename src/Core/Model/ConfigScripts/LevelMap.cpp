/*
 * Reads a level's scenery names; each text is preceded by its size, and a size of zero gives an
 * empty name.
 */
#include "Core/Model/ConfigScripts/LevelMap.h"

#include "Core/Model/ConfigScripts/RowFields.h"

namespace bb {

LevelMap::LevelMap(TableBuffer& buffer) {
    ReadRowFields(buffer, *this);
}

std::shared_ptr<LevelMap> LevelMap::DeserializeLevelMap(TableBuffer& buffer) {
    return std::make_shared<LevelMap>(buffer);
}

std::string LevelMap::ToString() const {
    return RowText(*this);
}

} // namespace bb
