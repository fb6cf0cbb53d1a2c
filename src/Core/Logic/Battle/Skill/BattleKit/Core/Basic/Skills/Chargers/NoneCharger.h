#pragma once

#include "Core/Logic/Battle/Skill/BattleKit/Core/Basic/Skills/Chargers/Charger.h"

#include <memory>

namespace bb {

// The charger of a skill that is only ever cast by hand: never ready by itself.
class NoneCharger : public Charger<int32_t> {
public:
    static std::shared_ptr<NoneCharger> Create();

    using Charger<int32_t>::Charge;
    ::bb::ChargeType ChargeType() const override { return ::bb::ChargeType::None; }
    float GetProgress() const override { return 0; }
    float GetMax() const override { return 0; }
    void Release() override {}
    void Charge(int32_t) override {}
};

} // namespace bb
