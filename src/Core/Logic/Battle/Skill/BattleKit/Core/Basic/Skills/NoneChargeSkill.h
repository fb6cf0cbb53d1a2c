#pragma once

#include "Core/Logic/Battle/Skill/BattleKit/Core/Basic/Skills/WrappedSkillBase.h"

namespace bb {

// A skill with no effect of its own that is only ever cast by hand.
class NoneChargeSkill : public WrappedSkillBase {
protected:
    void InternalCast() override {}
    void SetupAttributes(const SkillModel& model_) override;
};

} // namespace bb
