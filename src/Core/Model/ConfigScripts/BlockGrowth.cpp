/*
 * Turns the next bytes of the buffer into one block level's values, so consecutive calls on one
 * buffer yield consecutive rows.
 */
#include "Core/Model/ConfigScripts/BlockGrowth.h"

#include "Core/Model/ConfigScripts/RowFields.h"

namespace bb {

BlockGrowth::BlockGrowth(TableBuffer& buffer) {
    ReadRowFields(buffer, *this);
}

std::shared_ptr<BlockGrowth> BlockGrowth::DeserializeBlockGrowth(TableBuffer& buffer) {
    return std::make_shared<BlockGrowth>(buffer);
}

std::string BlockGrowth::ToString() const {
    return RowText(*this);
}

} // namespace bb
