#pragma once

#include "Core/Logic/Battle/Skill/BattleKit/Core/Skills/ISkillUnit.h"
#include "Core/Logic/Battle/Skill/BattleKit/Core/Utils/ObjectFactory/IObject.h"

#include <functional>
#include <memory>

namespace bb {

// A wait counted in battle ticks: every update takes one logic step (0.033 s)
// times the time scale off the seconds still to wait. A wait of d seconds
// ends in the first update at which the rest is at or below 0, so even a
// wait of 0 takes one update.
class SkillInterval : public ISkillUnit, public IObject, public std::enable_shared_from_this<SkillInterval> {
public:
    void SetTimeScale(std::function<float()> timeScale_) { timeScale = std::move(timeScale_); }

    void SetOwner(std::weak_ptr<UnitBase>) override {}
    void OnStart() override {}
    void Execute() override {}
    bool OnUpdate() override;
    void Complete() override { Recycle(); }
    void Recycle() override;

    float interval = 0; // seconds still to wait
    std::function<float()> timeScale;
};

} // namespace bb
