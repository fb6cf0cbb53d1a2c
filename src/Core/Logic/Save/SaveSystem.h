#pragma once

#include "Core/Model/Data/UserData.h"

#include <functional>
#include <memory>
#include <string>

namespace bb {

// Loads the saved record at start-up and writes it back, through two hooks
// that the game flow supplies, so the logic needs no storage of its own.
class SaveSystem {
public:
    using SaveHook = std::function<void(const std::string& key, const std::shared_ptr<UserData>& record)>;
    using LoadHook = std::function<std::shared_ptr<UserData>(const std::string& key)>;

    static inline const std::string UserDataKey = "UserDatas";

    // Stores the hooks; a later call replaces them.
    static void Init(SaveHook save, LoadHook load);
    // UserData::Instance = load("UserDatas"); a hook that gives no record
    // gives a new one, so the game always has a record. Without a load hook
    // nothing changes.
    static void LoadUserData();
    // save("UserDatas", UserData::Instance) when both are there; else nothing.
    static void SaveUserData();

    // Tests only: forgets the hooks.
    static void ResetForTest();

private:
    static inline SaveHook saveUserData;
    static inline LoadHook loadUserData;
};

} // namespace bb
