/*
 * Declares a charger that fills by whole kills and starts again from zero after a release.
 */
#pragma once

#include "Core/Logic/Battle/Skill/BattleKit/Core/Basic/Skills/Chargers/Charger.h"

#include <cstdint>
#include <memory>

namespace bb {

// Counts kills up to the maximum.
class KillCharger : public Charger<int32_t> {
public:
    static std::shared_ptr<KillCharger> Create(int32_t max);

    using Charger<int32_t>::Charge;
    ::bb::ChargeType ChargeType() const override { return ::bb::ChargeType::Kill; }
    // Unlike CDCharger, this drops the whole count, even when the maximum was not reached yet.
    void Release() override { charge = 0; }
    void Charge(int32_t value) override;
};

} // namespace bb
