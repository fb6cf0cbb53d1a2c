#pragma once

#include "Core/Logic/Battle/Skill/BattleKit/Core/Basic/Skills/Chargers/Charger.h"

#include <memory>

namespace bb {

// A cooldown in seconds. A release keeps the surplus over the maximum.
class CDCharger : public Charger<float> {
public:
    static std::shared_ptr<CDCharger> Create(float max);

    using Charger<float>::Charge;
    ::bb::ChargeType ChargeType() const override { return ::bb::ChargeType::CD; }
    void Release() override;
    // Adds while below the maximum, so the charge may pass it once.
    void Charge(float value) override;
};

} // namespace bb
