#pragma once

#include "Core/Logic/Battle/Skill/BattleKit/Core/Basic/Skills/Chargers/ChargeType.h"

#include <cstdint>
#include <memory>
#include <type_traits>
#include <variant>

namespace bb {

// A charge amount as the runner passes it: whole counts (attacks, kills) or
// seconds. A charger accepts only its own kind.
using ChargeValue = std::variant<int32_t, float>;

// Decides when a skill is ready: Charger<> is the interface the runner and
// the skills use; Charger<T> keeps a charge of type T up to a maximum.
template <class T = void>
class Charger;

template <>
class Charger<void> {
public:
    virtual ~Charger() = default;

    // A charger for a skill's configured charge: None, CD (seconds), Attack
    // and Kill (counts, the fraction cut off). Null for Rage and anything
    // else, which no configuration makes.
    static std::shared_ptr<Charger<>> Create(::bb::ChargeType charge, float value);

    virtual ::bb::ChargeType ChargeType() const = 0;
    virtual float GetProgress() const = 0;
    virtual float GetMax() const = 0;
    virtual void Release() = 0;
    virtual bool Ready() const = 0;
    virtual void Full() = 0;
    // Only while ChargeEnable; a value of the wrong kind is ignored.
    virtual void Charge(ChargeValue value) = 0;
    // Sets the maximum; a value of the wrong kind is ignored.
    virtual Charger<>* Update(ChargeValue value) = 0;

    bool AutoCast = true;
    bool AutoRelease = true;
    bool Enable = true;
    bool ChargeEnable = true;
};

template <class T>
class Charger : public Charger<void> {
    static_assert(std::is_same_v<T, int32_t> || std::is_same_v<T, float>);

public:
    template <class TCharger>
    static std::shared_ptr<TCharger> Create(T value) {
        auto charger = std::make_shared<TCharger>();
        charger->max = value;
        return charger;
    }

    float GetProgress() const override { return static_cast<float>(charge); }
    float GetMax() const override { return static_cast<float>(max); }
    bool Ready() const override { return charge >= max && Enable; }
    void Full() override { charge = max; }

    void Charge(ChargeValue value) override {
        if (!ChargeEnable) {
            return;
        }
        if (const T* typed = std::get_if<T>(&value)) {
            Charge(*typed);
        }
    }

    Charger<>* Update(ChargeValue value) override {
        if (const T* typed = std::get_if<T>(&value)) {
            max = *typed;
        }
        return this;
    }

    virtual void Charge(T value) = 0;

    T charge = 0;
    T max = 0;
};

} // namespace bb
