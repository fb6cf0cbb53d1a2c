#pragma once

#include "Core/Logic/Battle/Skill/BattleKit/Core/Basic/Skills/Chargers/Charger.h"

#include <cstdint>
#include <functional>
#include <memory>

namespace bb {

// Counts attacks up to the maximum and reports every charge.
class AttackCharger : public Charger<int32_t> {
public:
    static std::shared_ptr<AttackCharger> Create(int32_t max);

    using Charger<int32_t>::Charge;
    ::bb::ChargeType ChargeType() const override { return ::bb::ChargeType::Attack; }
    void Release() override { charge = 0; }
    // Reports (old, new, maximum) on every call, also when already full.
    void Charge(int32_t value) override;

    std::function<void(int32_t, int32_t, int32_t)> onValueChange;
};

} // namespace bb
