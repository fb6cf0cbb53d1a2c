/*
 * Keeps a unit's conditions as four independent bit sets: adding sets bits, removing clears them,
 * and the queries only read. Flags are not counted, so a control added by two sources is gone
 * after one removal. Nothing here touches the owner or tracks durations; whoever adds a flag has
 * to see to its removal.
 */
#include "Core/Logic/Battle/Skill/BattleKit/Core/Model/UnitStatus.h"

namespace bb {

// Variables are left out on purpose of this clearing, so they last until RemoveVariable is called
// for them.
void UnitStatus::Reset() {
    muteType = MuteTypes::None;
    controlType = ControlTypes::None;
    invincibleType = InvincibleTypes::None;
}

void UnitStatus::AddControl(ControlTypes type) {
    controlType |= type;
}

void UnitStatus::RemoveControl(ControlTypes type) {
    if (IsControlled(type)) {
        controlType &= ~type;
    }
}

void UnitStatus::RemoveAllControls() {
    controlType = ControlTypes::None;
}

bool UnitStatus::IsControlled() const {
    return ToUnderlying(controlType) > 0;
}

bool UnitStatus::IsControlled(ControlTypes type) const {
    return HasAll(controlType, type);
}

bool UnitStatus::IsToughControlled() const {
    // One shared bit is enough: Frost together with fear counts as tough, fear by itself does not.
    constexpr ControlTypes tough = ControlTypes::Taunt | ControlTypes::Fetter | ControlTypes::Swim |
                                   ControlTypes::Frost | ControlTypes::BeatBack | ControlTypes::Sleep;
    return IsControlled() && SharesBit(controlType, tough);
}

void UnitStatus::AddVariable(VariableTypes type) {
    variableType |= type;
}

void UnitStatus::RemoveVariable(VariableTypes type) {
    if (HasVariable(type)) {
        variableType &= ~type;
    }
}

bool UnitStatus::HasVariable(VariableTypes type) const {
    return HasAll(variableType, type);
}

void UnitStatus::AddInvincible(InvincibleTypes type) {
    // Adding a flag that is already held changes nothing.
    if (!IsInInvincible(type)) {
        invincibleType |= type;
    }
}

void UnitStatus::RemoveInvincible(InvincibleTypes type) {
    if (IsInInvincible(type)) {
        invincibleType &= ~type;
    }
}

void UnitStatus::RemoveAllInvincible() {
    invincibleType = InvincibleTypes::None;
}

bool UnitStatus::IsAnyIsInvincible() const {
    // True for any immunity, even one that does not stop injury, which is why
    // BattleAttributes::Invincible also tests ImmunityInjury.
    return ToUnderlying(invincibleType) > 0;
}

bool UnitStatus::IsInInvincible(InvincibleTypes type) const {
    return HasAll(invincibleType, type);
}

bool UnitStatus::IsImmunityControl() const {
    // Either flag is enough, so removing ImmunityControl leaves the unit immune while
    // ImmunityMagic is still set.
    return IsInInvincible(InvincibleTypes::ImmunityControl) || IsInInvincible(InvincibleTypes::ImmunityMagic);
}

bool UnitStatus::IsImmunityInjury() const {
    return IsInInvincible(InvincibleTypes::ImmunityInjury);
}

bool UnitStatus::IsImmunitySelect() const {
    return IsInInvincible(InvincibleTypes::ImmunitySelect);
}

void UnitStatus::AddMute(MuteTypes type) {
    muteType |= type;
}

void UnitStatus::RemoveMute(MuteTypes type) {
    if (IsMute(type)) {
        muteType &= ~type;
    }
}

void UnitStatus::RemoveAllMute() {
    muteType = MuteTypes::None;
}

bool UnitStatus::IsMute() const {
    // Reads the mute set only; flags in controlType have no effect on the answer.
    return ToUnderlying(muteType) > 0;
}

bool UnitStatus::IsMute(MuteTypes type) const {
    return HasAll(muteType, type);
}

bool UnitStatus::CanStateMachineUpdate() const {
    // Frost is the only control tested, so a unit under Sleep or Taunt alone still updates.
    return !IsControlled(ControlTypes::Frost);
}

} // namespace bb
