#pragma once

#include "Core/Logic/Battle/Skill/BattleKit/Core/Skills/ISkillUnit.h"
#include "Core/Logic/Battle/Skill/BattleKit/Core/Utils/ObjectFactory/IObject.h"

#include <functional>
#include <memory>

namespace bb {

// A step that runs one callable the moment it becomes a sequence's head.
class SkillCallback : public ISkillUnit, public IObject, public std::enable_shared_from_this<SkillCallback> {
public:
    void SetOwner(std::weak_ptr<UnitBase>) override {}
    void OnStart() override {}
    void Execute() override;
    bool OnUpdate() override { return true; }
    void Complete() override { Recycle(); }
    // Back to its pool, dropping the callable and whatever it holds.
    void Recycle() override;

    std::function<void()> callback;
};

} // namespace bb
