/*
 * Fills the per-level unit values in the constructor; the factory only adds shared ownership, and
 * the text form visits the same fields as the read.
 */
#include "Core/Model/ConfigScripts/BattleAgentGrowth.h"

#include "Core/Model/ConfigScripts/RowFields.h"

namespace bb {

BattleAgentGrowth::BattleAgentGrowth(TableBuffer& buffer) {
    ReadRowFields(buffer, *this);
}

std::shared_ptr<BattleAgentGrowth> BattleAgentGrowth::DeserializeBattleAgentGrowth(TableBuffer& buffer) {
    return std::make_shared<BattleAgentGrowth>(buffer);
}

std::string BattleAgentGrowth::ToString() const {
    return RowText(*this);
}

} // namespace bb
