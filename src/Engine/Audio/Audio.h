#pragma once

#include "Engine/Audio/AudioBackend.h"

#include <memory>

namespace engine {

// The audio module: the backend sources play through (silent until a front
// end installs a device), its frame step, and its component registration
// ("AudioSource").
class Audio {
public:
    static AudioBackend& Backend();
    // Null: back to silence.
    static void SetBackend(std::unique_ptr<AudioBackend> backend);
    static void EnsureInstalled();
    static void RegisterComponents();
    static void ResetForTest();
};

} // namespace engine
