#pragma once

#include "Core/Logic/Battle/Skill/BattleKit/Extension/Example/MeteorState.h"
#include "Core/Share/Common/Vector3.h"

#include <cstdint>

namespace bb {

// One meteor of a shower: where it is, where it goes, and how.
struct Meteor {
    int32_t Id = 0;
    Vector3 Pos;
    Vector3 Target;
    MeteorState State = MeteorState::Up;
};

} // namespace bb
