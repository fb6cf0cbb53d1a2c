/*
 * Reads a board's sword values, numbers and texts alike, in a single schema walk that leaves the
 * buffer at the next row.
 */
#include "Core/Model/ConfigScripts/SwordGrowth.h"

#include "Core/Model/ConfigScripts/RowFields.h"

namespace bb {

SwordGrowth::SwordGrowth(TableBuffer& buffer) {
    ReadRowFields(buffer, *this);
}

std::shared_ptr<SwordGrowth> SwordGrowth::DeserializeSwordGrowth(TableBuffer& buffer) {
    return std::make_shared<SwordGrowth>(buffer);
}

std::string SwordGrowth::ToString() const {
    return RowText(*this);
}

} // namespace bb
