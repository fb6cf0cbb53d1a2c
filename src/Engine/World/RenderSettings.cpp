/*
 * Holds one global set of lighting and sky values, created with defaults on first use and reached
 * through State. The setters are independent: a new sky leaves the environment colour alone until
 * UpdateEnvironment is called.
 */
#include "Engine/World/RenderSettings.h"

namespace engine {
namespace {

Material DefaultSky() {
    Material sky("DefaultSky");
    sky.SetShader("Sky");
    sky.SetVector("_TopColor", {0.36f, 0.6f, 0.92f, 1.0f});
    sky.SetVector("_HorizonColor", {0.8f, 0.88f, 0.96f, 1.0f});
    sky.SetVector("_BottomColor", {0.42f, 0.45f, 0.5f, 1.0f});
    return sky;
}

struct Settings {
    Material sky = DefaultSky();
    glm::vec3 environment{0.45f, 0.5f, 0.58f};
    glm::vec3 sunDirection = glm::normalize(glm::vec3(0.3f, -1.0f, 0.45f));
    glm::vec3 sunColor{0.85f, 0.82f, 0.75f};
};

Settings& State() {
    static auto* settings = new Settings();
    return *settings;
}

} // namespace

const Material& RenderSettings::Sky() {
    return State().sky;
}
void RenderSettings::SetSky(Material sky) {
    State().sky = std::move(sky);
}
glm::vec4 RenderSettings::SkyColor(const char* property) {
    // The built-in sky supplies the fallback colour and is constructed anew on each call.
    return State().sky.GetVector(property, DefaultSky().GetVector(property));
}

glm::vec3 RenderSettings::EnvironmentColor() {
    return State().environment;
}
void RenderSettings::SetEnvironmentColor(glm::vec3 color) {
    State().environment = color;
}

void RenderSettings::UpdateEnvironment() {
    const glm::vec3 top(SkyColor("_TopColor"));
    const glm::vec3 horizon(SkyColor("_HorizonColor"));
    const glm::vec3 bottom(SkyColor("_BottomColor"));
    // The weights 1, 2 and 1 add up to 4, hence the quarter. The default sky's red gives (0.36 +
    // 1.6 + 0.42) * 0.25 * 0.75, about 0.446.
    State().environment = (top + horizon * 2.0f + bottom) * 0.25f * 0.75f;
}

glm::vec3 RenderSettings::SunDirection() {
    return State().sunDirection;
}
void RenderSettings::SetSunDirection(glm::vec3 direction) {
    // A zero vector can't be normalized, so it is ignored and the previous direction stays.
    if (glm::dot(direction, direction) > 0.0f) {
        State().sunDirection = glm::normalize(direction);
    }
}
glm::vec3 RenderSettings::SunColor() {
    return State().sunColor;
}
void RenderSettings::SetSunColor(glm::vec3 color) {
    State().sunColor = color;
}

void RenderSettings::ResetForTest() {
    State() = Settings{};
}

} // namespace engine
