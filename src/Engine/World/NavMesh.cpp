/*
 * Turns ground triangles and obstacle footprints into a Detour navigation mesh and answers
 * nearest-point, sliding and path queries on it. Build runs a fixed chain: settings become cell
 * counts, triangles become a compact heightfield, that becomes polygons, and those become the byte
 * block Detour loads. RecastParts carries the intermediate results from step to step. The queries
 * share one filter, which accepts the polygons DetourData flagged as walkable.
 */
#include "Engine/World/NavMesh.h"

#include "Engine/Core/Log.h"

#include <DetourNavMesh.h>
#include <DetourNavMeshBuilder.h>
#include <DetourNavMeshQuery.h>
#include <Recast.h>
#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// DetourData sets this bit on walkable polygons and WalkFilter asks for it; if the two disagreed,
// the queries would find nothing.
constexpr unsigned short kWalkFlag = 1;
// Size of the query's node pool. A search that needs more nodes ends with the best path found so
// far.
constexpr int kMaxNodes = 4096;
// Caps both the polygons of a path and its corners.
constexpr int kMaxPath = 256;

// Owns the Recast intermediates, so an early return from Build frees whatever was made up to then.
// The free functions accept null. Copying is off because two owners would free the same objects
// twice.
struct RecastParts {
    rcHeightfield* solid = nullptr;
    rcCompactHeightfield* compact = nullptr;
    rcContourSet* contours = nullptr;
    rcPolyMesh* polys = nullptr;
    rcPolyMeshDetail* detail = nullptr;

    RecastParts() = default;
    RecastParts(const RecastParts&) = delete;
    RecastParts& operator=(const RecastParts&) = delete;
    ~RecastParts() {
        rcFreeHeightField(solid);
        rcFreeCompactHeightfield(compact);
        rcFreeContourSet(contours);
        rcFreePolyMesh(polys);
        rcFreePolyMeshDetail(detail);
    }
};

rcConfig MakeConfig(const NavMeshSettings& s, const float* bmin, const float* bmax) {
    rcConfig cfg{};
    cfg.cs = s.cellSize;
    cfg.ch = s.cellHeight;
    cfg.walkableSlopeAngle = s.agentMaxSlope;
    // Height and radius round up and climb rounds down, so the cell counts never promise more room
    // than the settings ask for. With the defaults, a radius of 0.3 over cells of 0.2 is 1.5, kept
    // as 2 cells; a climb of 0.4 over 0.05 is 8.
    cfg.walkableHeight = static_cast<int>(std::ceil(s.agentHeight / s.cellHeight));
    cfg.walkableClimb = static_cast<int>(std::floor(s.agentMaxClimb / s.cellHeight));
    cfg.walkableRadius = static_cast<int>(std::ceil(s.agentRadius / s.cellSize));
    cfg.maxEdgeLen = static_cast<int>(12.0f / s.cellSize);
    cfg.maxSimplificationError = 1.3f;
    // Areas count cells: at a cell size of 0.2, 64 cells cover 2.56 square units. Isolated regions
    // below that are dropped, and regions under 400 cells are merged into neighbours where
    // possible.
    cfg.minRegionArea = 8 * 8;
    cfg.mergeRegionArea = 20 * 20;
    // Detour refuses polygons with more than six vertices.
    cfg.maxVertsPerPoly = 6;
    cfg.detailSampleDist = s.cellSize * 6.0f;
    cfg.detailSampleMaxError = s.cellHeight;
    rcVcopy(cfg.bmin, bmin);
    rcVcopy(cfg.bmax, bmax);
    rcCalcGridSize(cfg.bmin, cfg.bmax, cfg.cs, &cfg.width, &cfg.height);
    return cfg;
}

// Ground triangles to a compact heightfield with the obstacles cut out and
// the walkable area kept an agent radius away from every edge.
bool BuildCompact(rcContext& ctx, const NavGeometry& g, rcConfig& cfg, RecastParts& parts) {
    // Recast reads the vectors as packed floats, three to a vertex; taking element 0 needs at
    // least one vertex.
    const float* verts = &g.vertices[0].x;
    const int nverts = static_cast<int>(g.vertices.size());
    const int ntris = static_cast<int>(g.triangles.size() / 3);
    parts.solid = rcAllocHeightfield();
    if (parts.solid == nullptr ||
        !rcCreateHeightfield(&ctx, *parts.solid, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cfg.cs, cfg.ch)) {
        return false;
    }
    // Zero is the unwalkable area. The next call raises just the triangles that face up within the
    // slope limit; steep ones are still rasterized, so they block without being walkable.
    std::vector<unsigned char> areas(static_cast<std::size_t>(ntris), 0);
    rcMarkWalkableTriangles(&ctx, cfg.walkableSlopeAngle, verts, nverts, g.triangles.data(), ntris, areas.data());
    if (!rcRasterizeTriangles(&ctx, verts, nverts, g.triangles.data(), areas.data(), ntris, *parts.solid,
                              cfg.walkableClimb)) {
        return false;
    }
    // The filters have to run before the compact heightfield is built, since that step takes over
    // just the spans still marked walkable. They let agents step over low bumps, then remove
    // ledges and places without headroom.
    rcFilterLowHangingWalkableObstacles(&ctx, cfg.walkableClimb, *parts.solid);
    rcFilterLedgeSpans(&ctx, cfg.walkableHeight, cfg.walkableClimb, *parts.solid);
    rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, *parts.solid);
    parts.compact = rcAllocCompactHeightfield();
    if (parts.compact == nullptr ||
        !rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *parts.solid, *parts.compact)) {
        return false;
    }
    // Cut before the erosion below, so that the agent's radius is kept from obstacles as well as
    // from the ground's edges. A span is cut when its floor lies within the height range: a box
    // from 1 to 2 leaves ground at 0 walkable.
    for (const NavGeometry::Obstacle& o : g.obstacles) {
        std::vector<float> poly;
        for (glm::vec2 p : o.footprint) {
            poly.insert(poly.end(), {p.x, o.minY, p.y});
        }
        rcMarkConvexPolyArea(&ctx, poly.data(), static_cast<int>(o.footprint.size()), o.minY, o.maxY, RC_NULL_AREA,
                             *parts.compact);
    }
    return rcErodeWalkableArea(&ctx, cfg.walkableRadius, *parts.compact);
}

bool BuildPolygons(rcContext& ctx, const rcConfig& cfg, RecastParts& parts) {
    // The regions grow from the distance field, so it has to exist first. The border size is 0
    // because the whole ground is one tile.
    if (!rcBuildDistanceField(&ctx, *parts.compact) ||
        !rcBuildRegions(&ctx, *parts.compact, 0, cfg.minRegionArea, cfg.mergeRegionArea)) {
        return false;
    }
    parts.contours = rcAllocContourSet();
    if (parts.contours == nullptr ||
        !rcBuildContours(&ctx, *parts.compact, cfg.maxSimplificationError, cfg.maxEdgeLen, *parts.contours)) {
        return false;
    }
    parts.polys = rcAllocPolyMesh();
    if (parts.polys == nullptr || !rcBuildPolyMesh(&ctx, *parts.contours, cfg.maxVertsPerPoly, *parts.polys)) {
        return false;
    }
    parts.detail = rcAllocPolyMeshDetail();
    // The detail mesh samples its heights from the compact heightfield, which therefore has to
    // live until this step.
    return parts.detail != nullptr && rcBuildPolyMeshDetail(&ctx, *parts.polys, *parts.compact, cfg.detailSampleDist,
                                                            cfg.detailSampleMaxError, *parts.detail);
}

std::vector<unsigned char> DetourData(const rcConfig& cfg, const NavMeshSettings& s, RecastParts& parts) {
    rcPolyMesh& pm = *parts.polys;
    // Recast leaves the flags at zero, and a polygon without a flag is rejected by the filter, so
    // they are filled in before Detour copies them.
    for (int i = 0; i < pm.npolys; ++i) {
        pm.flags[i] = pm.areas[i] == RC_WALKABLE_AREA ? kWalkFlag : 0;
    }
    dtNavMeshCreateParams params{};
    params.verts = pm.verts;
    params.vertCount = pm.nverts;
    params.polys = pm.polys;
    params.polyAreas = pm.areas;
    params.polyFlags = pm.flags;
    params.polyCount = pm.npolys;
    params.nvp = pm.nvp;
    params.detailMeshes = parts.detail->meshes;
    params.detailVerts = parts.detail->verts;
    params.detailVertsCount = parts.detail->nverts;
    params.detailTris = parts.detail->tris;
    params.detailTriCount = parts.detail->ntris;
    // Detour takes these in world units, hence the settings and not the cell counts in cfg.
    params.walkableHeight = s.agentHeight;
    params.walkableRadius = s.agentRadius;
    params.walkableClimb = s.agentMaxClimb;
    rcVcopy(params.bmin, pm.bmin);
    rcVcopy(params.bmax, pm.bmax);
    params.cs = cfg.cs;
    params.ch = cfg.ch;
    params.buildBvTree = true;
    unsigned char* data = nullptr;
    int size = 0;
    if (!dtCreateNavMeshData(&params, &data, &size)) {
        return {};
    }
    // Detour allocated the block, so it must go back through dtFree; the vector carries a copy
    // out. An empty result tells Build that the step failed.
    std::vector<unsigned char> out(data, data + size);
    dtFree(data);
    return out;
}

// The area costs stay at Detour's default of 1, so paths are ranked by length alone.
dtQueryFilter WalkFilter() {
    dtQueryFilter filter;
    filter.setIncludeFlags(kWalkFlag);
    filter.setExcludeFlags(0);
    return filter;
}

} // namespace

void NavGeometry::AddTriangles(const std::vector<glm::vec3>& worldVertices, const std::vector<uint32_t>& indices) {
    // Taken before the insert, because incoming indices count from 0 within their own mesh: with 4
    // vertices already stored, index 2 becomes 6.
    const int base = static_cast<int>(vertices.size());
    vertices.insert(vertices.end(), worldVertices.begin(), worldVertices.end());
    for (uint32_t i : indices) {
        triangles.push_back(base + static_cast<int>(i));
    }
}

std::unique_ptr<NavMesh> NavMesh::Build(const NavGeometry& geometry, const NavMeshSettings& settings) {
    if (geometry.Empty()) {
        return nullptr;
    }
    // False turns off Recast's own logging and timers, so failures show up through the Log calls
    // below.
    rcContext ctx(false);
    float bmin[3];
    float bmax[3];
    rcCalcBounds(&geometry.vertices[0].x, static_cast<int>(geometry.vertices.size()), bmin, bmax);
    rcConfig cfg = MakeConfig(settings, bmin, bmax);
    RecastParts parts;
    // The order matters: BuildPolygons reads the compact heightfield that BuildCompact leaves in
    // parts. Zero polygons count as a failure too.
    if (!BuildCompact(ctx, geometry, cfg, parts) || !BuildPolygons(ctx, cfg, parts) || parts.polys->npolys == 0) {
        Log::Warning("navigation: the ground gives no walkable area");
        return nullptr;
    }
    std::vector<unsigned char> data = DetourData(cfg, settings, parts);
    if (data.empty()) {
        Log::Error("navigation: the navigation mesh data cannot be made");
        return nullptr;
    }
    // The constructor is private, which rules out make_unique. From here on the destructor
    // releases whatever was allocated when a later step returns early.
    auto mesh = std::unique_ptr<NavMesh>(new NavMesh());
    mesh->mesh_ = dtAllocNavMesh();
    mesh->query_ = dtAllocNavMeshQuery();
    if (mesh->mesh_ == nullptr || mesh->query_ == nullptr) {
        Log::Error("navigation: out of memory for the navigation mesh");
        return nullptr;
    }
    // The mesh will release this block with dtFree, so it has to come from dtAlloc; the vector's
    // memory could not be handed over.
    auto* owned = static_cast<unsigned char*>(dtAlloc(static_cast<int>(data.size()), DT_ALLOC_PERM));
    std::copy(data.begin(), data.end(), owned);
    // With DT_TILE_FREE_DATA the mesh frees the data, but only once it took it.
    if (dtStatusFailed(mesh->mesh_->init(owned, static_cast<int>(data.size()), DT_TILE_FREE_DATA))) {
        dtFree(owned);
        Log::Error("navigation: the navigation mesh cannot be set up");
        return nullptr;
    }
    if (dtStatusFailed(mesh->query_->init(mesh->mesh_, kMaxNodes))) {
        Log::Error("navigation: the navigation mesh cannot be queried");
        return nullptr;
    }
    return mesh;
}

NavMesh::~NavMesh() {
    // The query points into the mesh, so it goes first.
    dtFreeNavMeshQuery(query_);
    dtFreeNavMesh(mesh_);
}

std::optional<glm::vec3> NavMesh::NearestPoint(glm::vec3 position, float reach) const {
    const dtQueryFilter filter = WalkFilter();
    const float extents[3] = {reach, reach * 2.0f, reach};
    dtPolyRef ref = 0;
    glm::vec3 nearest(0.0f);
    // Detour reports success with a zero reference when no polygon meets the box, so both are
    // tested.
    if (dtStatusFailed(query_->findNearestPoly(&position.x, extents, &filter, &ref, &nearest.x)) || ref == 0) {
        return std::nullopt;
    }
    // The query takes every polygon whose bounds meet the box, so the
    // nearest point of one may still lie outside it.
    const glm::vec2 across(nearest.x - position.x, nearest.z - position.z);
    if (glm::length(across) > reach || std::abs(nearest.y - position.y) > reach * 2.0f) {
        return std::nullopt;
    }
    return nearest;
}

glm::vec3 NavMesh::MoveAlongSurface(glm::vec3 from, glm::vec3 to) const {
    const dtQueryFilter filter = WalkFilter();
    const float extents[3] = {2.0f, 4.0f, 2.0f};
    dtPolyRef start = 0;
    glm::vec3 startPoint(0.0f);
    if (dtStatusFailed(query_->findNearestPoly(&from.x, extents, &filter, &start, &startPoint.x)) || start == 0) {
        return from;
    }
    dtPolyRef visited[16];
    int visitedCount = 0;
    glm::vec3 result(0.0f);
    if (dtStatusFailed(
            query_->moveAlongSurface(start, &startPoint.x, &to.x, &filter, &result.x, visited, &visitedCount, 16)) ||
        visitedCount == 0) {
        // The slide failed: the walker stays put, but on the mesh point found for it.
        return startPoint;
    }
    // Sliding does not fit the result to the ground's height, so that is looked up on the last
    // polygon visited. If the lookup fails, the slide's own height stays.
    float height = result.y;
    if (dtStatusSucceed(query_->getPolyHeight(visited[visitedCount - 1], &result.x, &height))) {
        result.y = height;
    }
    return result;
}

std::vector<glm::vec3> NavMesh::FindPath(glm::vec3 from, glm::vec3 to) const {
    const dtQueryFilter filter = WalkFilter();
    const float extents[3] = {2.0f, 4.0f, 2.0f};
    dtPolyRef startRef = 0;
    dtPolyRef endRef = 0;
    glm::vec3 start(0.0f);
    glm::vec3 end(0.0f);
    query_->findNearestPoly(&from.x, extents, &filter, &startRef, &start.x);
    query_->findNearestPoly(&to.x, extents, &filter, &endRef, &end.x);
    // A reference stays zero when its search fails or finds nothing, so this test covers both
    // calls above.
    if (startRef == 0 || endRef == 0) {
        return {};
    }
    dtPolyRef path[kMaxPath];
    int pathCount = 0;
    if (dtStatusFailed(query_->findPath(startRef, endRef, &start.x, &end.x, &filter, path, &pathCount, kMaxPath)) ||
        pathCount == 0) {
        return {};
    }
    // Detour writes straight into the vector, so it starts at the limit and is cut to the real
    // count afterwards.
    std::vector<glm::vec3> corners(kMaxPath);
    int cornerCount = 0;
    query_->findStraightPath(&start.x, &end.x, path, pathCount, &corners[0].x, nullptr, nullptr, &cornerCount,
                             kMaxPath);
    corners.resize(static_cast<std::size_t>(cornerCount));
    return corners;
}

int NavMesh::PolygonCount() const {
    int count = 0;
    const dtNavMesh& mesh = *mesh_;
    for (int i = 0; i < mesh.getMaxTiles(); ++i) {
        const dtMeshTile* tile = mesh.getTile(i);
        // An unused tile slot has no header, so it adds nothing to the count.
        if (tile != nullptr && tile->header != nullptr) {
            count += tile->header->polyCount;
        }
    }
    return count;
}

} // namespace engine
