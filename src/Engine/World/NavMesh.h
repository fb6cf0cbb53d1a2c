#pragma once

#include <glm/glm.hpp>
#include <memory>
#include <optional>
#include <vector>

class dtNavMesh;
class dtNavMeshQuery;

namespace engine {

// What a navigation mesh is built from: triangles of the ground (world
// space) and the footprints of obstacles, each a convex polygon in x and z
// with the height range it blocks.
struct NavGeometry {
    struct Obstacle {
        std::vector<glm::vec2> footprint; // x, z; convex, counter-clockwise
        float minY = 0.0f;
        float maxY = 0.0f;
    };
    std::vector<glm::vec3> vertices;
    std::vector<int> triangles; // three vertex indices each
    std::vector<Obstacle> obstacles;

    bool Empty() const { return triangles.empty(); }
    void AddTriangles(const std::vector<glm::vec3>& worldVertices, const std::vector<uint32_t>& indices);
};

// How the ground is sampled and which agents it is made for.
struct NavMeshSettings {
    float cellSize = 0.2f;
    float cellHeight = 0.05f; // the mesh lies up to one cell above the ground
    float agentHeight = 2.0f;
    float agentRadius = 0.3f; // the room kept from walls and obstacles
    float agentMaxClimb = 0.4f;
    float agentMaxSlope = 45.0f; // degrees
};

// A navigation mesh built with Recast from ground and obstacles, and the
// Detour queries over it.
class NavMesh {
public:
    // Nothing when the geometry gives no walkable ground.
    static std::unique_ptr<NavMesh> Build(const NavGeometry& geometry, const NavMeshSettings& settings = {});
    ~NavMesh();
    NavMesh(const NavMesh&) = delete;
    NavMesh& operator=(const NavMesh&) = delete;

    // The nearest point of the mesh within `reach` (horizontally; twice
    // that vertically) of `position`, or nothing.
    std::optional<glm::vec3> NearestPoint(glm::vec3 position, float reach = 2.0f) const;
    // Where a walker starting at `from` (on the mesh) ends when it heads
    // for `to`: `to` itself when the way is clear, else the point where it
    // slides along the mesh's edge. Heights follow the ground.
    glm::vec3 MoveAlongSurface(glm::vec3 from, glm::vec3 to) const;
    // The corners of the shortest path from `from` to `to` (both ends
    // included), or empty when there is none.
    std::vector<glm::vec3> FindPath(glm::vec3 from, glm::vec3 to) const;
    int PolygonCount() const;

    dtNavMesh& Detour() const { return *mesh_; }
    dtNavMeshQuery& Query() const { return *query_; }

private:
    NavMesh() = default;

    dtNavMesh* mesh_ = nullptr;
    dtNavMeshQuery* query_ = nullptr;
};

} // namespace engine
