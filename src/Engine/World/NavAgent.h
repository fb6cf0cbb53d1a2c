#pragma once

#include "Engine/Core/Component.h"

#include <glm/glm.hpp>

namespace engine {

// Walks its node over the navigation mesh toward a destination, steering
// around obstacles and other agents (a DetourCrowd agent), moved once per
// rendered frame in the animation phase.
//
// - Orders (destination, stop and go) are ignored while the agent is not
//   active and enabled.
// - Enabling it (and re-activating its node, as a pooled copy) puts it on
//   the mesh where its node stands, with no destination and not stopped.
// - Setting its node's position moves (warps) the agent there; a
//   destination it was walking to stays and is re-planned from there.
// - It stops once the way left is within the stopping distance, and turns
//   its node (yaw only) toward its motion at the angular speed.
// - Stopped, it stands still at once and keeps its destination; going on
//   walks there again.
//
// Template fields: "speed" (3.5), "stoppingDistance" (0), "angularSpeed"
// (degrees per second, 120), "acceleration" (8), "radius" (0.5), "height"
// (2), "updateRotation" (true).
class NavAgent final : public Component {
public:
    float Speed() const { return speed_; }
    void SetSpeed(float speed);
    float StoppingDistance() const { return stoppingDistance_; }
    void SetStoppingDistance(float distance) { stoppingDistance_ = distance; }
    float AngularSpeed() const { return angularSpeed_; }
    void SetAngularSpeed(float degreesPerSecond) { angularSpeed_ = degreesPerSecond; }
    float Acceleration() const { return acceleration_; }
    float Radius() const { return radius_; }
    float Height() const { return height_; }
    bool UpdatesRotation() const { return updateRotation_; }

    bool IsStopped() const { return stopped_; }
    void SetStopped(bool stopped);
    // False (and nothing changes) when the agent is not active and enabled,
    // when there is no navigation mesh, or when no part of the mesh lies
    // near `target`.
    bool SetDestination(glm::vec3 target);
    // The point of the mesh it walks to (the target as found on the mesh).
    glm::vec3 Destination() const { return destination_; }
    // A destination is set and has not been reached.
    bool HasPath() const { return hasDestination_ && !arrived_; }
    void ResetPath();
    // The way left along the path's next corners (a lower bound while the
    // path is being planned); 0 without a path.
    float RemainingDistance() const;
    glm::vec3 Velocity() const;
    // Placed on the navigation mesh.
    bool IsOnNavMesh() const { return crowdIndex_ >= 0; }

    void OnEnable() override;
    void OnDisable() override;
    void Read(const TemplateFields& fields) override;

private:
    friend class Navigation;

    float speed_ = 3.5f;
    float stoppingDistance_ = 0.0f;
    float angularSpeed_ = 120.0f;
    float acceleration_ = 8.0f;
    float radius_ = 0.5f;
    float height_ = 2.0f;
    bool updateRotation_ = true;

    bool stopped_ = false;
    bool hasDestination_ = false;
    bool arrived_ = false;
    glm::vec3 destination_{0.0f};
    int crowdIndex_ = -1;
    glm::vec3 placedAt_{0.0f}; // where navigation last put the node
};

} // namespace engine
