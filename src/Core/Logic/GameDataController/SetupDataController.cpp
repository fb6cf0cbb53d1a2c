/*
 * Reads and writes the player's settings inside the current saved record. Each call fetches the
 * record again through Setup(), so it follows a record that a load has replaced. The setters
 * change the record in memory only.
 */
#include "Core/Logic/GameDataController/SetupDataController.h"

#include "Core/Model/Data/UserData.h"

namespace bb {
namespace {

// The pointer aims into the record itself, so use it at once; it dangles when the record is
// replaced and released.
SetupData* Setup() {
    return UserData::Instance ? &UserData::Instance->setupData : nullptr;
}
const SetupData kDefaults;

} // namespace

int32_t SetupDataController::GetAcceptPrivacy() {
    // Both arms are lvalues, so the conditional picks one of the two objects without copying a
    // whole SetupData.
    return (Setup() ? *Setup() : kDefaults).haveAcceptPrevacy;
}

void SetupDataController::SetAcceptPrivacy(int32_t value) {
    if (Setup()) {
        Setup()->haveAcceptPrevacy = value;
    }
}

int32_t SetupDataController::GetSoundState() {
    return (Setup() ? *Setup() : kDefaults).soundState;
}

void SetupDataController::ChangeSoundState(int32_t value) {
    if (Setup()) {
        Setup()->soundState = value;
    }
}

int32_t SetupDataController::GetHapticsState() {
    return (Setup() ? *Setup() : kDefaults).hapticsState;
}

void SetupDataController::ChangeHapticsState(int32_t value) {
    if (Setup()) {
        Setup()->hapticsState = value;
    }
}

std::string SetupDataController::GetCurLanguage() {
    return (Setup() ? *Setup() : kDefaults).curLanguage;
}

void SetupDataController::SetLanguage(const std::string& newLanguage) {
    if (Setup()) {
        Setup()->curLanguage = newLanguage;
    }
}

} // namespace bb
