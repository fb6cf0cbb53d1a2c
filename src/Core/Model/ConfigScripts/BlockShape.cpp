/*
 * Reads a shape whose cell list goes through the vector overload of ReadField and prints as
 * bar-separated text in brackets.
 */
#include "Core/Model/ConfigScripts/BlockShape.h"

#include "Core/Model/ConfigScripts/RowFields.h"

namespace bb {

BlockShape::BlockShape(TableBuffer& buffer) {
    ReadRowFields(buffer, *this);
}

std::shared_ptr<BlockShape> BlockShape::DeserializeBlockShape(TableBuffer& buffer) {
    return std::make_shared<BlockShape>(buffer);
}

std::string BlockShape::ToString() const {
    return RowText(*this);
}

} // namespace bb
