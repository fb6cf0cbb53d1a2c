/*
 * Builds the skill row by running the shared field walk over the buffer, and prints it through
 * that same walk.
 */
#include "Core/Model/ConfigScripts/AgentSkill.h"

#include "Core/Model/ConfigScripts/RowFields.h"

namespace bb {

AgentSkill::AgentSkill(TableBuffer& buffer) {
    ReadRowFields(buffer, *this);
}

std::shared_ptr<AgentSkill> AgentSkill::DeserializeAgentSkill(TableBuffer& buffer) {
    return std::make_shared<AgentSkill>(buffer);
}

std::string AgentSkill::ToString() const {
    return RowText(*this);
}

} // namespace bb
