#pragma once

#include <cstdint>
#include <string>

namespace bb {

// The settings part of the saved record. Before a record is loaded the
// getters answer the defaults and the setters do nothing.
class SetupDataController {
public:
    // 1: the privacy terms were accepted.
    static int32_t GetAcceptPrivacy();
    static void SetAcceptPrivacy(int32_t value);
    static int32_t GetSoundState();
    static void ChangeSoundState(int32_t value);
    static int32_t GetHapticsState();
    static void ChangeHapticsState(int32_t value);
    static std::string GetCurLanguage();
    static void SetLanguage(const std::string& newLanguage);
};

} // namespace bb
