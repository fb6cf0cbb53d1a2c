/*
 * Loads the marker's two positions from template fields, passing the current values as fallbacks.
 */
#include "Core/View/Level/TimePoint.h"

#include "Engine/Assets/TemplateFields.h"

namespace bb {

void TimePoint::Read(const engine::TemplateFields& fields) {
    bornPos = fields.Vec3("bornPos", bornPos);
    FightPos = fields.Vec3("FightPos", FightPos);
}

} // namespace bb
