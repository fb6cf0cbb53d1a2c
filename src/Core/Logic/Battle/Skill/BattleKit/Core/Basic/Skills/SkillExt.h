#pragma once

#include <memory>

namespace bb {

class ISkillUnit;
class UnitBase;

// Runs a step at once for a unit, outside any sequence.
class SkillExt {
public:
    static void CastSkill(std::weak_ptr<UnitBase> agent, ISkillUnit* skill);
};

} // namespace bb
