/*
 * Keeps one shared state (mesh, crowd and enabled agents) and advances it once a frame. Changes to
 * the ground set a dirty flag, and the next request for the mesh or crowd, or the next Step,
 * rebuilds both and places the agents again. Step takes in nodes moved from outside, updates the
 * crowd, then copies the crowd's positions back to the nodes. Rebuilding or enlarging replaces the
 * crowd, so crowd pointers and agent indices must not be kept across either.
 */
#include "Engine/World/Navigation.h"

#include "Engine/Core/FrameLoop.h"
#include "Engine/Core/Guarded.h"
#include "Engine/Core/LiveList.h"
#include "Engine/Core/Node.h"
#include "Engine/Core/Time.h"
#include "Engine/World/CharacterController.h"
#include "Engine/World/MeshRenderer.h"
#include "Engine/World/NavAgent.h"
#include "Engine/World/NavObstacle.h"
#include "Engine/World/NavSurface.h"
#include "Engine/World/Turning.h"

#include <DetourCommon.h>
#include <DetourCrowd.h>
#include <DetourNavMeshQuery.h>
#include <algorithm>

namespace engine {
namespace {

constexpr int kMinCrowdCapacity = 64;
// The crowd is set up for this radius, and ParamsOf clamps larger agents to it.
constexpr float kMaxAgentRadius = 2.0f;
// Without a stopping distance an agent counts as arrived this close: the
// crowd slows agents down near their goal and would otherwise creep on.
constexpr float kArrivalDistance = 0.05f;
// A node that moved farther than this since navigation placed it was moved
// by someone else: its agent warps.
constexpr float kWarpDistance = 1e-4f;
constexpr float kDestinationReach = 2.0f;

struct CrowdDeleter {
    void operator()(dtCrowd* crowd) const { dtFreeCrowd(crowd); }
};

// The crowd points into the mesh, so code that replaces the mesh has to drop the crowd first.
struct NavState {
    NavMeshSettings settings;
    std::unique_ptr<NavMesh> mesh;
    std::unique_ptr<dtCrowd, CrowdDeleter> crowd;
    int capacity = 0;
    bool dirty = false;
    int rebuilds = 0;
    std::vector<NavAgent*> agents; // active and enabled, in enable order
};

NavState& State() {
    // Allocated once and not deleted, so it stays usable while static objects are destroyed at
    // exit.
    static auto* state = new NavState();
    return *state;
}

// The convex hull of points in x and z, counter-clockwise.
std::vector<glm::vec2> Hull(std::vector<glm::vec2> points) {
    // The chain below relies on points running by x, then z (held in y here). It builds the lower
    // side left to right and the upper side back again.
    std::sort(points.begin(), points.end(),
              [](glm::vec2 a, glm::vec2 b) { return a.x < b.x || (a.x == b.x && a.y < b.y); });
    auto cross = [](glm::vec2 o, glm::vec2 a, glm::vec2 b) {
        return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
    };
    std::vector<glm::vec2> hull(points.size() * 2);
    std::size_t k = 0;
    for (std::size_t i = 0; i < points.size(); ++i) {
        // Zero or less means a right turn, a straight line or a duplicate, so the middle point
        // goes: for (0,0), (1,0), (2,0) the product is 0 and (1,0) is dropped.
        while (k >= 2 && cross(hull[k - 2], hull[k - 1], points[i]) <= 0.0f) {
            --k;
        }
        hull[k++] = points[i];
    }
    // The bound t keeps the second pass from popping points of the finished lower side.
    for (std::size_t i = points.size() - 1, t = k + 1; i-- > 0;) {
        while (k >= t && cross(hull[k - 2], hull[k - 1], points[i]) <= 0.0f) {
            --k;
        }
        hull[k++] = points[i];
    }
    // The second pass ends on the starting point again, so the last entry is cut.
    hull.resize(k > 0 ? k - 1 : 0);
    return hull;
}

NavGeometry CollectGeometry() {
    NavGeometry geometry;
    for (NavSurface* surface : LiveList<NavSurface>::All()) {
        surface->GetNode().ForEachInSubtree([&](Node& node) {
            const MeshRenderer* renderer = node.GetComponent<MeshRenderer>();
            if (renderer == nullptr || !renderer->IsActiveAndEnabled()) {
                return;
            }
            const MeshData& mesh = PrimitiveMesh(renderer->Mesh());
            // Each node in the subtree has its own pose, so its vertices go to world space before
            // they join the shared list.
            const glm::mat4 world = node.WorldMatrix();
            std::vector<glm::vec3> vertices;
            vertices.reserve(mesh.positions.size());
            for (const glm::vec3& p : mesh.positions) {
                vertices.push_back(glm::vec3(world * glm::vec4(p, 1.0f)));
            }
            geometry.AddTriangles(vertices, mesh.indices);
        });
    }
    for (NavObstacle* obstacle : LiveList<NavObstacle>::All()) {
        NavGeometry::Obstacle o;
        std::vector<glm::vec2> footprint;
        // Reversed extremes, so the first corner sets both limits.
        o.minY = 1e30f;
        o.maxY = -1e30f;
        for (const glm::vec3& c : obstacle->WorldCorners()) {
            footprint.emplace_back(c.x, c.z);
            o.minY = std::min(o.minY, c.y);
            o.maxY = std::max(o.maxY, c.y);
        }
        o.footprint = Hull(std::move(footprint));
        // A box without width or depth collapses to a line or a point, which has no area to cut
        // out.
        if (o.footprint.size() >= 3) {
            geometry.obstacles.push_back(std::move(o));
        }
    }
    return geometry;
}

dtCrowdAgentParams ParamsOf(const NavAgent& agent) {
    dtCrowdAgentParams p{};
    p.radius = std::min(agent.Radius(), kMaxAgentRadius);
    p.height = agent.Height();
    p.maxAcceleration = agent.Acceleration();
    p.maxSpeed = agent.Speed();
    // Both ranges follow the clamped radius: 0.5 gives 6 and 15, while a radius of 3 is cut to 2
    // and gives 24 and 60.
    p.collisionQueryRange = p.radius * 12.0f;
    p.pathOptimizationRange = p.radius * 30.0f;
    p.separationWeight = 2.0f;
    p.updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OPTIMIZE_TOPO |
                    DT_CROWD_OBSTACLE_AVOIDANCE | DT_CROWD_SEPARATION;
    p.obstacleAvoidanceType = 0;
    p.queryFilterType = 0;
    return p;
}

bool MakeCrowd(int capacity) {
    NavState& s = State();
    // The old crowd goes before the new one is tried, so a failure leaves no crowd and a capacity
    // of 0. Agent indices into the old crowd are void afterwards, and callers have to reset them
    // to -1.
    s.crowd.reset();
    s.capacity = 0;
    if (!s.mesh) {
        return false;
    }
    std::unique_ptr<dtCrowd, CrowdDeleter> crowd(dtAllocCrowd());
    if (!crowd || !crowd->init(capacity, kMaxAgentRadius, &s.mesh->Detour())) {
        return false;
    }
    s.crowd = std::move(crowd);
    s.capacity = capacity;
    return true;
}

int ActiveCrowdAgents() {
    const dtCrowd* crowd = State().crowd.get();
    int count = 0;
    for (int i = 0; crowd != nullptr && i < crowd->getAgentCount(); ++i) {
        // Detour's agent count is the number of slots, so occupied ones are told by their active
        // flag. The cast is there because getAgent is not a const method.
        if (const_cast<dtCrowd*>(crowd)->getAgent(i)->active) {
            ++count;
        }
    }
    return count;
}

} // namespace

void Navigation::MarkDirty() {
    State().dirty = true;
    EnsureInstalled();
}

const NavMesh* Navigation::Mesh() {
    if (State().dirty) {
        Rebuild();
    }
    return State().mesh.get();
}

void Navigation::SetSettings(const NavMeshSettings& settings) {
    State().settings = settings;
    // The new settings take effect at the next rebuild; the current mesh stays as it was made.
    MarkDirty();
}

const NavMeshSettings& Navigation::Settings() {
    return State().settings;
}

int Navigation::RebuildCount() {
    return State().rebuilds;
}

dtCrowd* Navigation::Crowd() {
    // Called for its side effect: a pending rebuild happens first, so the crowd returned belongs
    // to the current mesh.
    Mesh();
    return State().crowd.get();
}

void Navigation::Rebuild() {
    NavState& s = State();
    // Cleared first, because Place below asks for the crowd and so for the mesh; with the flag
    // still set, that would start another rebuild inside this one.
    s.dirty = false;
    ++s.rebuilds;
    // The indices belong to the crowd about to be freed. If no mesh or crowd results, the agents
    // stay at -1, that is unplaced.
    for (NavAgent* agent : s.agents) {
        agent->crowdIndex_ = -1;
    }
    s.crowd.reset();
    s.mesh = NavMesh::Build(CollectGeometry(), s.settings);
    // Leaves room to grow: 10 agents get the minimum of 64 slots, 50 get 100.
    if (!MakeCrowd(std::max(kMinCrowdCapacity, static_cast<int>(s.agents.size()) * 2))) {
        return;
    }
    for (NavAgent* agent : std::vector<NavAgent*>(s.agents)) {
        Place(*agent);
    }
}

void Navigation::Register(NavAgent& agent) {
    State().agents.push_back(&agent);
    EnsureInstalled();
}

void Navigation::Unregister(NavAgent& agent) {
    NavState& s = State();
    s.agents.erase(std::remove(s.agents.begin(), s.agents.end(), &agent), s.agents.end());
    // Gives the slot back to the crowd so another agent can take it.
    if (agent.crowdIndex_ >= 0 && s.crowd) {
        s.crowd->removeAgent(agent.crowdIndex_);
    }
    agent.crowdIndex_ = -1;
}

// Makes sure the agent has a crowd slot matching its node's position, and returns false when it
// cannot get one. Orders and Step call it before they rely on the slot.
bool Navigation::Place(NavAgent& agent) {
    dtCrowd* crowd = Crowd();
    if (crowd == nullptr) {
        return false;
    }
    Node& node = agent.GetNode();
    const glm::vec3 at = node.Position();
    if (agent.crowdIndex_ >= 0) {
        // Still where navigation put it, so the slot is kept. A node moved farther gives up its
        // slot and is added anew below, which is how a warp happens.
        if (glm::length(at - agent.placedAt_) <= kWarpDistance) {
            return true;
        }
        crowd->removeAgent(agent.crowdIndex_);
        agent.crowdIndex_ = -1;
    }
    if (ActiveCrowdAgents() >= State().capacity) {
        // A bigger crowd: everyone is put back where they stand.
        MakeCrowd(State().capacity * 2);
        // The old crowd is gone. The indices are reset before the first nested Place, which would
        // otherwise take an old index for a valid slot.
        for (NavAgent* other : State().agents) {
            other->crowdIndex_ = -1;
        }
        for (NavAgent* other : std::vector<NavAgent*>(State().agents)) {
            if (other != &agent) {
                Place(*other);
            }
        }
        // The local pointer still refers to the freed crowd, so it is fetched again.
        crowd = State().crowd.get();
        if (crowd == nullptr) {
            return false;
        }
    }
    const dtCrowdAgentParams params = ParamsOf(agent);
    const int index = crowd->addAgent(&at.x, &params);
    if (index < 0) {
        return false;
    }
    agent.crowdIndex_ = index;
    const dtCrowdAgent* placed = crowd->getAgent(index);
    // The crowd moves the agent to the nearest mesh point, and the node follows. The position is
    // then read back from the node, so the next comparison uses what the node itself reports.
    node.SetPosition(glm::vec3(placed->npos[0], placed->npos[1], placed->npos[2]));
    agent.placedAt_ = node.Position();
    // A new slot has no target, so a destination kept through a warp or rebuild is requested
    // again.
    if (agent.HasPath() && !agent.stopped_) {
        RequestMove(agent);
    }
    return true;
}

void Navigation::RequestMove(NavAgent& agent) {
    dtCrowd* crowd = State().crowd.get();
    if (crowd == nullptr || agent.crowdIndex_ < 0) {
        return;
    }
    const float extents[3] = {kDestinationReach, kDestinationReach * 2.0f, kDestinationReach};
    dtPolyRef ref = 0;
    float nearest[3];
    // Looked up for each request, because a polygon reference belongs to one mesh and does not
    // survive a rebuild. If nothing is near, no request is made and the agent keeps its
    // destination.
    crowd->getNavMeshQuery()->findNearestPoly(&agent.destination_.x, extents, crowd->getFilter(0), &ref, nearest);
    if (ref != 0) {
        crowd->requestMoveTarget(agent.crowdIndex_, ref, nearest);
    }
}

void Navigation::Halt(NavAgent& agent) {
    dtCrowd* crowd = State().crowd.get();
    if (crowd == nullptr || agent.crowdIndex_ < 0) {
        return;
    }
    // Dropping the target alone would let the agent brake at its acceleration; zeroing the
    // velocities makes it stand at once.
    crowd->resetMoveTarget(agent.crowdIndex_);
    dtCrowdAgent* a = crowd->getEditableAgent(agent.crowdIndex_);
    dtVset(a->vel, 0.0f, 0.0f, 0.0f);
    dtVset(a->dvel, 0.0f, 0.0f, 0.0f);
    dtVset(a->nvel, 0.0f, 0.0f, 0.0f);
}

void Navigation::UpdateParameters(NavAgent& agent) {
    dtCrowd* crowd = State().crowd.get();
    // An unplaced agent needs nothing here, since Place reads its parameters when adding it.
    if (crowd != nullptr && agent.crowdIndex_ >= 0) {
        const dtCrowdAgentParams params = ParamsOf(agent);
        crowd->updateAgentParameters(agent.crowdIndex_, &params);
    }
}

bool Navigation::CheckArrival(NavAgent& agent) {
    if (!agent.HasPath() || agent.crowdIndex_ < 0) {
        return false;
    }
    // The larger distance wins: a stopping distance of 0 still arrives at 0.05, and one of 1.5
    // arrives at 1.5.
    if (agent.RemainingDistance() > std::max(agent.stoppingDistance_, kArrivalDistance)) {
        return false;
    }
    // This ends HasPath, so arrival is reported once per destination, and a later placement
    // requests no move.
    agent.arrived_ = true;
    Halt(agent);
    return true;
}

void Navigation::WriteBack(NavAgent& agent, float dt) {
    const dtCrowdAgent* a = State().crowd->getAgent(agent.crowdIndex_);
    Node& node = agent.GetNode();
    node.SetPosition(glm::vec3(a->npos[0], a->npos[1], a->npos[2]));
    // Without this, the next Place would take the crowd's own movement for a warp.
    agent.placedAt_ = node.Position();
    // Height is left out so that slopes do not tilt the node. Very slow motion gives no dependable
    // direction and does not turn it. At 120 degrees per second, a step of 1/60 second allows 2
    // degrees.
    const glm::vec3 velocity(a->vel[0], 0.0f, a->vel[2]);
    if (agent.updateRotation_ && glm::length(velocity) > 1e-3f) {
        TurnToward(node, velocity, agent.angularSpeed_ * dt);
    }
}

void Navigation::UpdateCrowd(float dt) {
    if (dtCrowd* crowd = State().crowd.get(); crowd != nullptr && dt > 0.0f) {
        crowd->update(dt, nullptr);
    }
}

void Navigation::Step(float dt) {
    // Runs a pending rebuild before the controllers step, so they meet the current mesh. They run
    // even when there is no crowd.
    Mesh();
    for (CharacterController* controller : LiveList<CharacterController>::Snapshot()) {
        if (controller->IsActiveAndEnabled()) {
            Guarded("character controller", [&] { controller->Step(dt); });
        }
    }
    if (!State().crowd) {
        return;
    }
    const std::vector<NavAgent*> agents = State().agents;
    for (NavAgent* agent : agents) {
        if (Place(*agent)) {
            // Checked before the crowd moves, so an agent already close enough halts without
            // another step, and again after the move.
            CheckArrival(*agent);
        }
    }
    UpdateCrowd(dt);
    for (NavAgent* agent : agents) {
        if (agent->crowdIndex_ >= 0 && agent->IsActiveAndEnabled()) {
            WriteBack(*agent, dt);
            CheckArrival(*agent);
        }
    }
}

void Navigation::EnsureInstalled() {
    static int hook = 0;
    // Asked on each call, so the hook is added again if the frame loop no longer holds it.
    if (!FrameLoop::HasHook(hook)) {
        hook = FrameLoop::AddHook(FramePhase::Animation, [] { Step(Time::DeltaTime()); });
    }
}

void Navigation::ResetForTest() {
    NavState& s = State();
    // Agents may outlive the reset, so their indices are voided before the list and crowd go. The
    // rebuild count is left running.
    for (NavAgent* agent : s.agents) {
        agent->crowdIndex_ = -1;
    }
    s.agents.clear();
    s.crowd.reset();
    s.mesh.reset();
    s.capacity = 0;
    s.dirty = false;
    s.settings = NavMeshSettings{};
}

} // namespace engine
