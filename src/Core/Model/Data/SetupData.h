#pragma once

#include <cstdint>
#include <string>

namespace bb {

// The player's settings, saved with the record.
class SetupData {
public:
    int32_t haveAcceptPrevacy = 0; // 1 once the privacy terms were accepted
    int32_t soundState = 1;
    int32_t hapticsState = 1;
    std::string curLanguage;
};

} // namespace bb
