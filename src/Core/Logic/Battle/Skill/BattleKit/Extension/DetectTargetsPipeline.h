#pragma once

#include <memory>

namespace bb {

class SkillModel;
class UnitBase;

// The target search the unit skills share.
class DetectTargetsPipeline {
public:
    // A friend's skill finds the last live enemy within its patrol range
    // (bosses first), an enemy's the live hero strictly within it. The model
    // is not used.
    static std::shared_ptr<UnitBase> GetClosedTarget(const UnitBase& src, const SkillModel* model);
};

} // namespace bb
