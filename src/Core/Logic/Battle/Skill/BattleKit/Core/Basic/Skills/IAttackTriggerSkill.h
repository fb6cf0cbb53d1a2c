#pragma once

namespace bb {

// A skill that attacks can switch on and off.
class IAttackTriggerSkill {
public:
    virtual ~IAttackTriggerSkill() = default;
    virtual bool EnableTrigger() const = 0;
    virtual void SetEnableTrigger(bool enable) = 0;
};

} // namespace bb
