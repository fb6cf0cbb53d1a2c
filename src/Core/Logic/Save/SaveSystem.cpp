/*
 * Moves the whole record between UserData::Instance and the storage hooks; call Init before
 * loading or saving.
 */
#include "Core/Logic/Save/SaveSystem.h"

namespace bb {

void SaveSystem::Init(SaveHook save, LoadHook load) {
    saveUserData = std::move(save);
    loadUserData = std::move(load);
}

void SaveSystem::LoadUserData() {
    if (!loadUserData) {
        return;
    }
    std::shared_ptr<UserData> record = loadUserData(UserDataKey);
    // Swaps the pointer, not the contents: code still holding the previous record keeps an object
    // that SaveUserData no longer writes.
    UserData::Instance = record ? std::move(record) : std::make_shared<UserData>();
}

void SaveSystem::SaveUserData() {
    if (UserData::Instance && saveUserData) {
        saveUserData(UserDataKey, UserData::Instance);
    }
}

void SaveSystem::ResetForTest() {
    saveUserData = nullptr;
    loadUserData = nullptr;
}

} // namespace bb
