#pragma once

#include "Core/Logic/Battle/Skill/BattleKit/Core/Basic/Skills/SkillRunner.h"

#include <functional>

namespace bb {

// A runner whose skills may also charge from a boss's rage (0 to 1).
class BossSkillRunner : public SkillRunner {
public:
    void SetRageChanged(std::function<void(float)> onRageChanged_) { onRageChanged = std::move(onRageChanged_); }
    // Adds rage (the total kept within 0 to 1) and charges the rage skills.
    void RageCharge(float rage);
    // Takes rage off, unclamped.
    void ReduceRage(float rage);
    void UpdateSkill(const std::shared_ptr<IWrappedSkill>& skill) override;

    float totalRage = 0;

private:
    std::function<void(float)> onRageChanged;
};

} // namespace bb
