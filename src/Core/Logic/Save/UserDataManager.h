#pragma once

#include "Core/Model/Data/UserData.h"

#include <memory>

namespace bb {

// Holds a default record of its own, made on first use. The game's record is
// UserData::Instance; nothing reads this one.
class UserDataManager {
public:
    static std::shared_ptr<bb::UserData>& UserData();
};

} // namespace bb
