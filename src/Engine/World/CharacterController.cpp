/*
 * Moves a node by a steering input read relative to the main camera. Step turns the input into a
 * unit direction on the ground, scales it by speed and time, lets the navigation mesh correct the
 * end point, and then turns the node.
 */
#include "Engine/World/CharacterController.h"

#include "Engine/Assets/TemplateFields.h"
#include "Engine/Core/LiveList.h"
#include "Engine/Core/Node.h"
#include "Engine/World/Camera.h"
#include "Engine/World/Navigation.h"
#include "Engine/World/Turning.h"

#include <cmath>

namespace engine {
namespace {

glm::vec3 Flat(glm::vec3 v) {
    v.y = 0.0f;
    const float length = glm::length(v);
    // Too short a vector gives exactly zero, which is why callers can compare the result with ==
    // to detect "no direction".
    return length > 1e-6f ? v / length : glm::vec3(0.0f);
}

} // namespace

glm::vec3 CharacterController::WorldDirection(glm::vec2 input) {
    if (glm::length(input) < 1e-6f) {
        return glm::vec3(0.0f);
    }
    glm::vec3 forward(0.0f, 0.0f, 1.0f);
    if (const Camera* camera = Camera::Main()) {
        const Node& node = camera->GetNode();
        forward = Flat(node.Forward());
        if (forward == glm::vec3(0.0f)) {
            forward = Flat(node.Up()); // looking straight down: the picture's up is ahead
        }
        if (forward == glm::vec3(0.0f)) {
            forward = glm::vec3(0.0f, 0.0f, 1.0f);
        }
    }
    // Forward turned a quarter about y: (0, 0, 1) gives right (1, 0, 0).
    const glm::vec3 right(forward.z, 0.0f, -forward.x);
    return Flat(right * input.x + forward * input.y);
}

void CharacterController::Step(float dt) {
    const glm::vec3 direction = WorldDirection(direction_);
    if (direction == glm::vec3(0.0f) || dt <= 0.0f) {
        return;
    }
    Node& node = GetNode();
    const glm::vec3 from = node.Position();
    const glm::vec3 to = from + direction * speed_ * dt;
    const NavMesh* mesh = Navigation::Mesh();
    node.SetPosition(mesh != nullptr ? mesh->MoveAlongSurface(from, to) : to);
    // Turns toward the steering direction, not the path actually taken, so a node sliding along an
    // edge still faces where it is steered. At 720 degrees per second and a dt of 0.02 the limit
    // is 14.4 degrees.
    TurnToward(node, direction, turnSpeed_ * dt);
}

void CharacterController::OnEnable() {
    LiveList<CharacterController>::Add(this);
    Navigation::EnsureInstalled();
}

void CharacterController::OnDisable() {
    LiveList<CharacterController>::Remove(this);
}

void CharacterController::Read(const TemplateFields& fields) {
    speed_ = fields.Float("speed", speed_);
    turnSpeed_ = fields.Float("turnSpeed", turnSpeed_);
}

} // namespace engine
