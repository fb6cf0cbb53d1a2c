#include "Core/Model/Data/UserDataStore.h"

#include "Core/Model/Data/UserDataJson.h"
#include "Core/Model/Data/UserDataRepair.h"
#include "Core/Share/Log/Logger.h"
#include "Engine/Core/Preferences.h"

#include <exception>

namespace bb {
namespace {

// Keeps the stored text and logs what happened to it.
void KeepAside(engine::Preferences& store, const std::string& key, const std::string& what) {
    const std::optional<std::string> backup = store.BackUp(key);
    Logger::LogError("saved record \"" + key + "\" " + what + "; the stored text is kept as \"" +
                     backup.value_or("(not kept)") + "\"");
}

} // namespace

std::shared_ptr<UserData> UserDataStore::Load(engine::Preferences& store, const std::string& key) {
    if (!store.HasKey(key)) {
        return std::make_shared<UserData>();
    }
    if (!store.HoldsString(key)) {
        KeepAside(store, key, "is not a text: starting from a new record");
        return std::make_shared<UserData>();
    }
    // An empty text stands for the empty object "{}": a new record.
    const std::string text = store.GetString(key);
    if (text.empty() || text == "{}") {
        return std::make_shared<UserData>();
    }
    std::shared_ptr<UserData> record;
    try {
        record = UserDataJson::Read(text);
    } catch (const std::exception& e) {
        KeepAside(store, key, std::string("cannot be read (") + e.what() + "): starting from a new record");
        return std::make_shared<UserData>();
    }
    const std::vector<std::string> repairs = UserDataRepair::Repair(*record);
    if (!repairs.empty()) {
        std::string list;
        for (const std::string& repair : repairs) {
            list += (list.empty() ? "" : "; ") + repair;
        }
        KeepAside(store, key, "was inconsistent and is repaired (" + list + ")");
    } else if (UserDataJson::Write(*record) != text) {
        // What the reader passed over (an unknown member, a value of the
        // wrong kind) is gone with the next save.
        KeepAside(store, key, "holds parts that are not read back as stored");
    }
    return record;
}

void UserDataStore::Save(engine::Preferences& store, const std::string& key, const std::shared_ptr<UserData>& record) {
    if (record) {
        store.SetString(key, UserDataJson::Write(*record));
    }
}

} // namespace bb
