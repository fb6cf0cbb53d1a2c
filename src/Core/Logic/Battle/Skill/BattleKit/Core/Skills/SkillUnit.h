#pragma once

#include <functional>
#include <memory>

#include "Core/Logic/Battle/Skill/BattleKit/Core/Basic/TargetSelector.h"
#include "Core/Logic/Battle/Skill/BattleKit/Core/Skills/ISkillUnit.h"

namespace bb {

// SkillUnit<> is the default step and the base of every wrapped skill;
// SkillUnit<T> adds a target handler for a step type T.
template <class T = void>
class SkillUnit;

template <>
class SkillUnit<void> : public ISkillUnit {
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

template <class T>
class SkillUnit : public SkillUnit<void> {
public:
    // This step as a T, or null when it is not one.
    T* SetTargetHandler(std::function<void(std::shared_ptr<UnitBase>)> handleTarget_) {
        handleTarget = std::move(handleTarget_);
        return dynamic_cast<T*>(this);
    }

    std::function<void(std::shared_ptr<UnitBase>)> handleTarget;
};

} // namespace bb
