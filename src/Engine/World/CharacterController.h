#pragma once

#include "Engine/Core/Component.h"

#include <glm/glm.hpp>

namespace engine {

// Moves its node by a steering direction, once per rendered frame in the
// animation phase: (x, y) is taken relative to the main camera's heading
// flattened onto the ground (x to the camera's right, y away from it), and
// any direction other than zero moves at the same speed. The node stays on
// the navigation mesh (sliding along its edges; its height follows the
// ground) and turns (yaw only) toward its motion at the turn speed. A zero
// direction moves and turns nothing. Without a navigation mesh it moves
// freely in its plane.
//
// Template fields: "speed" (5.335), "turnSpeed" (degrees per second, 720).
class CharacterController final : public Component {
public:
    static constexpr float kDefaultSpeed = 5.335f;

    glm::vec2 MoveDirection() const { return direction_; }
    void SetMoveDirection(glm::vec2 direction) { direction_ = direction; }
    float Speed() const { return speed_; }
    void SetSpeed(float speed) { speed_ = speed; }
    float TurnSpeed() const { return turnSpeed_; }
    void SetTurnSpeed(float degreesPerSecond) { turnSpeed_ = degreesPerSecond; }

    // One frame's movement.
    void Step(float dt);
    // The world direction a steering input stands for (zero for none).
    static glm::vec3 WorldDirection(glm::vec2 input);

    void OnEnable() override;
    void OnDisable() override;
    void Read(const TemplateFields& fields) override;

private:
    glm::vec2 direction_{0.0f};
    float speed_ = kDefaultSpeed;
    float turnSpeed_ = 720.0f;
};

} // namespace engine
