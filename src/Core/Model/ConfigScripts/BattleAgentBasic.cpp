/*
 * Reads a unit's fixed values straight from the buffer's current position; a cut-off row throws
 * out of the factory, so no half-filled object is returned.
 */
#include "Core/Model/ConfigScripts/BattleAgentBasic.h"

#include "Core/Model/ConfigScripts/RowFields.h"

namespace bb {

BattleAgentBasic::BattleAgentBasic(TableBuffer& buffer) {
    ReadRowFields(buffer, *this);
}

std::shared_ptr<BattleAgentBasic> BattleAgentBasic::DeserializeBattleAgentBasic(TableBuffer& buffer) {
    return std::make_shared<BattleAgentBasic>(buffer);
}

std::string BattleAgentBasic::ToString() const {
    return RowText(*this);
}

} // namespace bb
