#pragma once

#include <memory>

namespace bb {

class UnitBase;

// One step of a skill's effect, as the skill system and a sequence drive it:
// OnStart and Execute when it begins, OnUpdate once per update until it
// returns true, then Complete once.
class ISkillUnit {
public:
    virtual ~ISkillUnit() = default;
    virtual void SetOwner(std::weak_ptr<UnitBase> owner) = 0;
    virtual void OnStart() = 0;
    virtual void Execute() = 0;
    // True when the step is finished.
    virtual bool OnUpdate() = 0;
    virtual void Complete() = 0;
};

} // namespace bb
