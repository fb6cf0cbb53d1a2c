#pragma once

#include "Core/Logic/Battle/Skill/BattleKit/Core/Basic/BattleEnums.h"

#include <cstdint>
#include <memory>

namespace bb {

class UnitBase;

// A unit's sets of control, immunity, mute and variable flags. Every
// operation takes and tests single flags.
class UnitStatus {
public:
    std::weak_ptr<UnitBase> owner;
    ControlTypes controlType = ControlTypes::None;
    InvincibleTypes invincibleType = InvincibleTypes::None;
    VariableTypes variableType = VariableTypes::None;
    MuteTypes muteType = MuteTypes::None;
    int32_t Curtain = 0;

    // Clears mute, control and invincibility; variables and Curtain stay.
    void Reset();

    void AddControl(ControlTypes type);
    void RemoveControl(ControlTypes type);
    void RemoveAllControls();
    bool IsControlled() const;
    bool IsControlled(ControlTypes type) const;
    // Controlled by anything but the mutes and fear alone.
    bool IsToughControlled() const;

    void AddVariable(VariableTypes type);
    void RemoveVariable(VariableTypes type);
    bool HasVariable(VariableTypes type) const;

    void AddInvincible(InvincibleTypes type);
    void RemoveInvincible(InvincibleTypes type);
    void RemoveAllInvincible();
    bool IsAnyIsInvincible() const;
    bool IsInInvincible(InvincibleTypes type) const;
    bool IsImmunityControl() const;
    bool IsImmunityInjury() const;
    bool IsImmunitySelect() const;

    void AddMute(MuteTypes type);
    void RemoveMute(MuteTypes type);
    void RemoveAllMute();
    bool IsMute() const;
    bool IsMute(MuteTypes type) const;

    // A frozen unit's state machine stands still.
    bool CanStateMachineUpdate() const;
};

} // namespace bb
