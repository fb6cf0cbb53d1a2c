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
// (not JSON, not an object, nested too deep, not a text at all), read but
// inconsistent (UserDataRepair), or would not be written back as it stands
// (members the reader skips or does not know), it is first copied to the
// backup key "<key>.corrupt" (earlier backups kept: ".corrupt.2", ...; a text
// already backed up is not copied again), one line goes to the error log,
// and the game goes on with a new record, respectively the repaired one. The
// key itself is overwritten only by the next save. An empty text is read as
// "{}": a new record, nothing to keep. A text the game wrote is written back
// byte for byte, so it is never kept aside.
class UserDataStore {
public:
    // The record under key: the defaults when there is no entry.
    static std::shared_ptr<UserData> Load(engine::Preferences& store, const std::string& key);
    // Stores the record's text under key; nothing for a null record.
    static void Save(engine::Preferences& store, const std::string& key, const std::shared_ptr<UserData>& record);
};

} // namespace bb
