/*
 * Reads one drawable block and prints it; both delegate to the schema walk, so no field is named
 * here.
 */
#include "Core/Model/ConfigScripts/DrawBlock.h"

#include "Core/Model/ConfigScripts/RowFields.h"

namespace bb {

DrawBlock::DrawBlock(TableBuffer& buffer) {
    ReadRowFields(buffer, *this);
}

std::shared_ptr<DrawBlock> DrawBlock::DeserializeDrawBlock(TableBuffer& buffer) {
    return std::make_shared<DrawBlock>(buffer);
}

std::string DrawBlock::ToString() const {
    return RowText(*this);
}

} // namespace bb
