/*
 * Shortens a vector along its line; length 5 cut by 7 leaves 2 pointing backwards.
 */
#include "Core/Logic/Battle/SearchAtkTarget/CalTargetPos.h"

namespace bb {

Vector3 CalTargetPos::SubtractLength(Vector3 vector, float length) {
    const float m = vector.magnitude();
    if (length >= m) {
        return -vector.normalized() * (length - m);
    }
    return vector - vector / m * length;
}

} // namespace bb
