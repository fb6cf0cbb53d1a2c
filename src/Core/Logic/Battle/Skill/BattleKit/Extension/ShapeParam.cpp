/*
 * Builds descriptions of detection shapes by value. Every named factory goes through Create, which
 * sets shape and point and leaves the rest at their defaults, then chains S, D and C for what its
 * shape needs. Arguments are stored as given, with no range check or normalising.
 */
#include "Core/Logic/Battle/Skill/BattleKit/Extension/ShapeParam.h"

namespace bb {

// Keeps the field defaults, so its shape is DetectShape::All and its count 0.
const ShapeParam ShapeParam::All{};

ShapeParam ShapeParam::Create(DetectShape shape, Vector3 point) {
    ShapeParam param;
    param.shape = shape;
    param.point = point;
    return param;
}

ShapeParam ShapeParam::Single(Vector3 point) {
    return Create(DetectShape::Single, point);
}

ShapeParam ShapeParam::Sphere(Vector3 point, float range) {
    return Create(DetectShape::Sphere, point).S(Vector3(range, 0, 0));
}

ShapeParam ShapeParam::Circle(Vector3 point, float range) {
    return Create(DetectShape::Circle, point).S(Vector3(range, 0, 0));
}

// Closest(p, 5, 3) gives size.x 5 and count 3, while the range field stays 0.
ShapeParam ShapeParam::Closest(Vector3 point, float range, int32_t count) {
    return Create(DetectShape::Closest, point).S(Vector3(range, 0, 0)).C(count);
}

ShapeParam ShapeParam::Farthest(Vector3 point, float range, int32_t count) {
    return Create(DetectShape::Farthest, point).S(Vector3(range, 0, 0)).C(count);
}

ShapeParam ShapeParam::Box(Vector3 point, Vector3 direction, Vector3 size) {
    return Create(DetectShape::Box, point).D(direction).S(size);
}

ShapeParam ShapeParam::SectorCenter(Vector3 point, Vector3 direction, Vector3 size) {
    return Create(DetectShape::SectorCenter, point).D(direction).S(size);
}

ShapeParam ShapeParam::SectorBottom(Vector3 point, Vector3 direction, Vector3 size) {
    return Create(DetectShape::SectorBottom, point).D(direction).S(size);
}

ShapeParam ShapeParam::Cylinder(Vector3 point, Vector3 size) {
    return Create(DetectShape::Cylinder, point).S(size);
}

// Changes this object but returns a copy, so in x.S(a).C(2) x gets the size and not the count; use
// the value returned last.
ShapeParam ShapeParam::S(Vector3 size_) {
    size = size_;
    return *this;
}

ShapeParam ShapeParam::D(Vector3 direction_) {
    direction = direction_;
    return *this;
}

ShapeParam ShapeParam::C(int32_t count_) {
    count = count_;
    return *this;
}

} // namespace bb
