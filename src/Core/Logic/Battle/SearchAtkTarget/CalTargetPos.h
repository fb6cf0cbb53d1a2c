#pragma once

#include "Core/Share/Common/Vector3.h"

namespace bb {

// Distances of the battle's approach rules.
class CalTargetPos {
public:
    // The striking distance: a unit attacks once it is this close to its target.
    static float StopDis(float attackRange, float bodyX, float attackTargetBodyX) {
        return attackRange + bodyX + attackTargetBodyX;
    }
    // vector shortened by length; past its own length it turns round.
    static Vector3 SubtractLength(Vector3 vector, float length);
};

} // namespace bb
