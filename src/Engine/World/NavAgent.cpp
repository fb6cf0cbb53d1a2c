/*
 * Keeps an agent's orders (destination, stopped, arrived) and hands them to Navigation, which owns
 * the crowd that moves it. The orders stay stored here when the crowd cannot take them, so a later
 * placement can send them again. A crowdIndex_ of -1 means the agent has no crowd slot; the
 * distance then comes from the node and the velocity is zero.
 */
#include "Engine/World/NavAgent.h"

#include "Engine/Assets/TemplateFields.h"
#include "Engine/Core/Node.h"
#include "Engine/World/Navigation.h"

#include <DetourCrowd.h>
#include <DetourNavMesh.h>

namespace engine {

void NavAgent::SetSpeed(float speed) {
    speed_ = speed;
    Navigation::UpdateParameters(*this);
}

void NavAgent::SetStopped(bool stopped) {
    if (!IsActiveAndEnabled()) {
        return;
    }
    stopped_ = stopped;
    // The flag is set before this call, because Place reads it when it adds the agent and requests
    // no move while stopped.
    if (!Navigation::Place(*this)) {
        return;
    }
    if (stopped) {
        Navigation::Halt(*this);
    } else if (HasPath()) {
        Navigation::RequestMove(*this);
    }
}

bool NavAgent::SetDestination(glm::vec3 target) {
    if (!IsActiveAndEnabled()) {
        return false;
    }
    const NavMesh* mesh = Navigation::Mesh();
    if (mesh == nullptr) {
        return false;
    }
    const std::optional<glm::vec3> onMesh = mesh->NearestPoint(target);
    if (!onMesh) {
        return false;
    }
    // Stored before Place, which sends the destination itself when it has to add the agent; one
    // already in the crowd gets its new target from the request below.
    destination_ = *onMesh;
    hasDestination_ = true;
    arrived_ = false;
    if (Navigation::Place(*this) && !stopped_) {
        Navigation::RequestMove(*this);
    }
    return true;
}

void NavAgent::ResetPath() {
    hasDestination_ = false;
    arrived_ = false;
    Navigation::Halt(*this);
}

float NavAgent::RemainingDistance() const {
    if (!HasPath()) {
        return 0.0f;
    }
    dtCrowd* crowd = crowdIndex_ >= 0 ? Navigation::Crowd() : nullptr;
    if (crowd == nullptr) {
        return glm::length(destination_ - GetNode().Position());
    }
    const dtCrowdAgent* a = crowd->getAgent(crowdIndex_);
    const glm::vec3 at(a->npos[0], a->npos[1], a->npos[2]);
    if (a->targetState != DT_CROWDAGENT_TARGET_VALID || a->state != DT_CROWDAGENT_STATE_WALKING) {
        return glm::length(destination_ - at);
    }
    float sum = 0.0f;
    glm::vec3 previous = at;
    for (int i = 0; i < a->ncorners; ++i) {
        const glm::vec3 corner(a->cornerVerts[i * 3], a->cornerVerts[i * 3 + 1], a->cornerVerts[i * 3 + 2]);
        sum += glm::length(corner - previous);
        previous = corner;
    }
    // The crowd knows just the next few corners. Unless the last is flagged as the path's end, the
    // rest counts as a straight line: legs of 3 and 4 plus 5 to the target give 12.
    if (a->ncorners == 0 || (a->cornerFlags[a->ncorners - 1] & DT_STRAIGHTPATH_END) == 0) {
        sum += glm::length(glm::vec3(a->targetPos[0], a->targetPos[1], a->targetPos[2]) - previous);
    }
    return sum;
}

glm::vec3 NavAgent::Velocity() const {
    dtCrowd* crowd = crowdIndex_ >= 0 ? Navigation::Crowd() : nullptr;
    if (crowd == nullptr) {
        return glm::vec3(0.0f);
    }
    const dtCrowdAgent* a = crowd->getAgent(crowdIndex_);
    return {a->vel[0], a->vel[1], a->vel[2]};
}

void NavAgent::OnEnable() {
    stopped_ = false;
    hasDestination_ = false;
    arrived_ = false;
    crowdIndex_ = -1;
    // Registering just lists the agent; a later Place call gives it a crowd slot.
    Navigation::Register(*this);
}

void NavAgent::OnDisable() {
    Navigation::Unregister(*this);
}

void NavAgent::Read(const TemplateFields& fields) {
    speed_ = fields.Float("speed", speed_);
    stoppingDistance_ = fields.Float("stoppingDistance", stoppingDistance_);
    angularSpeed_ = fields.Float("angularSpeed", angularSpeed_);
    acceleration_ = fields.Float("acceleration", acceleration_);
    radius_ = fields.Float("radius", radius_);
    height_ = fields.Float("height", height_);
    updateRotation_ = fields.Bool("updateRotation", updateRotation_);
}

} // namespace engine
