/*
 * Reads a sound row and prints it; an empty clip name is kept as read and raises no error.
 */
#include "Core/Model/ConfigScripts/Sounds.h"

#include "Core/Model/ConfigScripts/RowFields.h"

namespace bb {

Sounds::Sounds(TableBuffer& buffer) {
    ReadRowFields(buffer, *this);
}

std::shared_ptr<Sounds> Sounds::DeserializeSounds(TableBuffer& buffer) {
    return std::make_shared<Sounds>(buffer);
}

std::string Sounds::ToString() const {
    return RowText(*this);
}

} // namespace bb
