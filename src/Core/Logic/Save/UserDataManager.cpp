/*
 * Hands out a reference to one static pointer, so a caller can also replace the record.
 */
#include "Core/Logic/Save/UserDataManager.h"

namespace bb {

std::shared_ptr<UserData>& UserDataManager::UserData() {
    static std::shared_ptr<bb::UserData> record = std::make_shared<bb::UserData>();
    return record;
}

} // namespace bb
