#pragma once

#include "Engine/Assets/Material.h"

#include <glm/glm.hpp>

namespace engine {

// The world's lighting and sky: one sun (a direction the light travels and
// a colour), the environment (ambient) colour, and the sky material the
// world pass draws behind everything.
//
// A sky material has the shader "Sky" and the vectors "_TopColor",
// "_HorizonColor" and "_BottomColor" (a gradient by view height).
// UpdateEnvironment recomputes the environment colour from the sky.
class RenderSettings {
public:
    static const Material& Sky();
    static void SetSky(Material sky);
    static glm::vec4 SkyColor(const char* property);

    static glm::vec3 EnvironmentColor();
    static void SetEnvironmentColor(glm::vec3 color);
    // The environment colour from the sky: a weighted mean of its colours
    // (the horizon counted twice), dimmed to three quarters.
    static void UpdateEnvironment();

    static glm::vec3 SunDirection();
    static void SetSunDirection(glm::vec3 direction);
    static glm::vec3 SunColor();
    static void SetSunColor(glm::vec3 color);

    static void ResetForTest();
};

} // namespace engine
