/*
 * Builds an attack row from a table buffer and turns it into text, leaving the field handling to
 * the shared row helpers.
 */
#include "Core/Model/ConfigScripts/AgentAttack.h"

#include "Core/Model/ConfigScripts/RowFields.h"

namespace bb {

AgentAttack::AgentAttack(TableBuffer& buffer) {
    // Advances the caller's buffer, so rows must be built in their stored order.
    ReadRowFields(buffer, *this);
}

std::shared_ptr<AgentAttack> AgentAttack::DeserializeAgentAttack(TableBuffer& buffer) {
    return std::make_shared<AgentAttack>(buffer);
}

std::string AgentAttack::ToString() const {
    return RowText(*this);
}

} // namespace bb
