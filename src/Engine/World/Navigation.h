#pragma once

#include "Engine/World/NavMesh.h"

class dtCrowd;

namespace engine {

class NavAgent;

// The navigation world: the navigation mesh of the active surfaces and
// obstacles, the crowd of agents on it, and the frame's movement step
// (animation phase): character controllers first, then the agents (a node
// moved since navigation last placed it warps its agent), then the crowd,
// whose positions go back to the nodes.
//
// The mesh is rebuilt, when surfaces or obstacles have come or gone, at the
// next movement step or the next order that needs it; agents are then put
// on the new mesh where they stand and keep their destinations.
class Navigation {
public:
    static void MarkDirty();
    // The current mesh (rebuilt first when due), or null when there is no
    // walkable ground.
    static const NavMesh* Mesh();
    static void SetSettings(const NavMeshSettings& settings);
    static const NavMeshSettings& Settings();

    // The movement step of one frame of `dt` seconds.
    static void Step(float dt);
    // Only the crowd's part of it (for measuring).
    static void UpdateCrowd(float dt);
    static void EnsureInstalled();
    static int RebuildCount();

    static void ResetForTest();

private:
    friend class NavAgent;

    static void Register(NavAgent& agent);
    static void Unregister(NavAgent& agent);
    // Puts the agent on the crowd when it is not yet, and warps it when its
    // node has been moved; false when there is no mesh or no room on it.
    static bool Place(NavAgent& agent);
    static void RequestMove(NavAgent& agent);
    static void Halt(NavAgent& agent);
    static void UpdateParameters(NavAgent& agent);
    static dtCrowd* Crowd();
    static void Rebuild();
    static bool CheckArrival(NavAgent& agent);
    static void WriteBack(NavAgent& agent, float dt);
};

} // namespace engine
