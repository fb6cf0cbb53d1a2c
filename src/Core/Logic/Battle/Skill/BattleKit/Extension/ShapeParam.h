#pragma once

#include "Core/Logic/Battle/Skill/BattleKit/Core/Basic/BattleEnums.h"
#include "Core/Share/Common/Vector3.h"

#include <cstdint>

namespace bb {

// A description of a detection shape. The round shapes keep their radius in
// size.x, not in range.
struct ShapeParam {
    Vector3 point;
    Vector3 direction;
    Vector3 size;
    DetectShape shape = DetectShape::All;
    int32_t count = 0;
    float range = 0;

    static const ShapeParam All;

    static ShapeParam Create(DetectShape shape, Vector3 point);
    static ShapeParam Single(Vector3 point);
    static ShapeParam Sphere(Vector3 point, float range);
    static ShapeParam Circle(Vector3 point, float range);
    static ShapeParam Closest(Vector3 point, float range, int32_t count);
    static ShapeParam Farthest(Vector3 point, float range, int32_t count);
    static ShapeParam Box(Vector3 point, Vector3 direction, Vector3 size);
    static ShapeParam SectorCenter(Vector3 point, Vector3 direction, Vector3 size);
    static ShapeParam SectorBottom(Vector3 point, Vector3 direction, Vector3 size);
    static ShapeParam Cylinder(Vector3 point, Vector3 size);

    // Chained setters: each sets one field and returns a copy of the whole value.
    ShapeParam S(Vector3 size_);
    ShapeParam D(Vector3 direction_);
    ShapeParam C(int32_t count_);
};

} // namespace bb
