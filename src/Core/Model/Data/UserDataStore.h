#pragma once

#include "Core/Model/Data/UserData.h"

#include <memory>
#include <string>

namespace engine {
class Preferences;
}

namespace bb {

// The saved record in the preferences store: the platform side of the save
// and load hooks (SaveSystem).
//
// A stored text that cannot be used is never lost: when it is unreadable
// (not JSON, not an object, nested too deep), empty, or read but inconsistent
// (UserDataRepair), it is first copied to the backup key "<key>.corrupt"
// (earlier backups kept: ".corrupt.2", ...), one line goes to the error log,
// and the game goes on with a new record, respectively the repaired one.
// The key itself is overwritten only by the next save.
class UserDataStore {
public:
    // The record under key: the defaults when there is no entry.
    static std::shared_ptr<UserData> Load(engine::Preferences& store, const std::string& key);
    // Stores the record's text under key; nothing for a null record.
    static void Save(engine::Preferences& store, const std::string& key, const std::shared_ptr<UserData>& record);
};

} // namespace bb
