#pragma once

#include "Engine/Core/Component.h"

#include <glm/glm.hpp>

namespace bb {

// A level marker with a birth and a fight position; nothing reads them, and
// objects entering it are not acted on.
//
// Template fields: "bornPos", "FightPos".
class TimePoint : public engine::Component {
public:
    void OnTriggerEnter() {}
    void Read(const engine::TemplateFields& fields) override;

    glm::vec3 bornPos{0.0f};
    glm::vec3 FightPos{0.0f};
};

} // namespace bb
