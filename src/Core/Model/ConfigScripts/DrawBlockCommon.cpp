/*
 * Reads the draw weights, where the float list carries its own count in the buffer and so may
 * differ in length between rows.
 */
#include "Core/Model/ConfigScripts/DrawBlockCommon.h"

#include "Core/Model/ConfigScripts/RowFields.h"

namespace bb {

DrawBlockCommon::DrawBlockCommon(TableBuffer& buffer) {
    ReadRowFields(buffer, *this);
}

std::shared_ptr<DrawBlockCommon> DrawBlockCommon::DeserializeDrawBlockCommon(TableBuffer& buffer) {
    return std::make_shared<DrawBlockCommon>(buffer);
}

std::string DrawBlockCommon::ToString() const {
    return RowText(*this);
}

} // namespace bb
