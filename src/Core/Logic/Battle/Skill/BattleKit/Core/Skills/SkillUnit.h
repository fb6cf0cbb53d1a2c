#pragma once

#include "Core/Logic/Battle/Skill/BattleKit/Core/Basic/TargetSelector.h"
#include "Core/Logic/Battle/Skill/BattleKit/Core/Skills/ISkillUnit.h"

#include <functional>
#include <memory>

namespace bb {

// The default step and the base of every wrapped skill.
class SkillUnit : public ISkillUnit {
public:
    void SetOwner(std::weak_ptr<UnitBase> owner_) override { owner = std::move(owner_); }
    void OnStart() override {}
    void Execute() override {}
    bool OnUpdate() override { return true; }
    void Complete() override {}

    std::weak_ptr<UnitBase> owner;
    TargetSelector damageSelector;
    TargetSelector targetSelector;
};

// A SkillUnit with a target handler, for a step type T that derives from it.
template <class T>
class SkillUnitOf : public SkillUnit {
public:
    // This step as a T, or null when it is not one.
    T* SetTargetHandler(std::function<void(std::shared_ptr<UnitBase>)> handleTarget_) {
        handleTarget = std::move(handleTarget_);
        return dynamic_cast<T*>(this);
    }

    std::function<void(std::shared_ptr<UnitBase>)> handleTarget;
};

} // namespace bb
