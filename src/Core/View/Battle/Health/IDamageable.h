#pragma once

namespace bb {

// Something that takes damage (the health bars).
class IDamageable {
public:
    virtual ~IDamageable() = default;
    virtual void Damage(float damage) = 0;
};

} // namespace bb
