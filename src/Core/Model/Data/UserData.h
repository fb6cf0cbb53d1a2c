#pragma once

#include "Core/Model/BoardData/BoardData.h"
#include "Core/Model/ConfigurationData/ConfigurationData.h"
#include "Core/Model/Data/SetupData.h"
#include "Core/Model/Guide/GuideData.h"

#include <cstdint>
#include <memory>

namespace bb {

// Everything of the player's progress that survives a restart. Stored as one
// compact JSON text under the preferences key "UserDatas" (UserDataJson).
//
// boardData is shared: it may be the very board object the board manager
// keeps as one of its seven layouts.
class UserData {
public:
    // The current record of the process, set by the start-up load.
    static inline std::shared_ptr<UserData> Instance;
    // The last game level; levels count from 1.
    static constexpr int32_t kMaxGameLevel = 50;

    int32_t gameLevel = 1;
    int32_t coin = 0;
    int32_t rollCount = 0;  // paid draws so far
    int32_t breakCount = 0; // dissolves that removed at least one block
    std::shared_ptr<BoardData> boardData = std::make_shared<BoardData>();
    ConfigurationData configurationData;
    bb::GuideData GuideData;
    SetupData setupData;
};

} // namespace bb
