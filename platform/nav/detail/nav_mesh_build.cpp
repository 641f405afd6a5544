#include "platform/nav/detail/nav_mesh_build.h"

#include <DetourAlloc.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshBuilder.h>
#include <Recast.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "platform/core/debug.h"
#include "platform/core/status.h"
#include "platform/scene/transform.h"

namespace engine::detail {

namespace {

// Walkable polygons carry this flag; Detour's query filter rejects flag 0.
constexpr unsigned short kWalkFlag = 1;

// The largest grid built: 8192 cells a side is 1.6 km at the default 0.2 m
// cells, and 16 million cells hold a level many times the longest one.
constexpr double kMaxGridSide = 8192;
constexpr double kMaxGridCells = 16.0 * 1024 * 1024;

struct HeightfieldFree {
    void operator()(rcHeightfield* p) const { rcFreeHeightField(p); }
};
struct CompactFree {
    void operator()(rcCompactHeightfield* p) const { rcFreeCompactHeightfield(p); }
};
struct ContourFree {
    void operator()(rcContourSet* p) const { rcFreeContourSet(p); }
};
struct PolyMeshFree {
    void operator()(rcPolyMesh* p) const { rcFreePolyMesh(p); }
};
struct DetailFree {
    void operator()(rcPolyMeshDetail* p) const { rcFreePolyMeshDetail(p); }
};

BuiltNavMesh Fail(const std::string& why) {
    Debug::Log("NavMesh build failed: " + why);
    return {};
}

}  // namespace

void NavMeshDeleter::operator()(dtNavMesh* mesh) const { dtFreeNavMesh(mesh); }

void NavGeometry::Add(const TriangleMesh& mesh, const Transform& where, bool walkable) {
    const int base = static_cast<int>(vertices.size() / 3);
    for (const Vector3& v : mesh.vertices) {
        Vector3 w = where.TransformPoint(v);
        vertices.insert(vertices.end(), {w.x, w.y, w.z});
    }
    // A mirroring scale turns the winding round, and Recast reads the
    // upward side of a surface from its winding.
    Vector3 s = where.lossyScale();
    const bool mirrored = s.x * s.y * s.z < 0;
    auto& out = walkable ? walkableTriangles : obstacleTriangles;
    const auto count = static_cast<uint32_t>(mesh.vertices.size());
    for (size_t t = 0; t + 2 < mesh.indices.size(); t += 3) {
        uint32_t a = mesh.indices[t], b = mesh.indices[t + 1], c = mesh.indices[t + 2];
        if (a >= count || b >= count || c >= count) continue;  // a broken index would read past the vertices
        if (mirrored) std::swap(b, c);
        out.insert(out.end(), {base + static_cast<int>(a), base + static_cast<int>(b), base + static_cast<int>(c)});
    }
}

namespace {

// The Recast configuration: cells from the settings, the agent's size in
// cells, the bounds of the geometry.
Status Configure(const NavGeometry& geometry, const NavMeshBuildSettings& settings, rcConfig& cfg) {
    cfg = rcConfig{};
    cfg.cs = settings.cellSize;
    cfg.ch = settings.cellHeight;
    cfg.walkableSlopeAngle = settings.agentMaxSlope;
    cfg.walkableHeight = std::max(3, static_cast<int>(std::ceil(settings.agentHeight / cfg.ch)));
    cfg.walkableClimb = std::max(0, static_cast<int>(std::floor(settings.agentClimb / cfg.ch)));
    cfg.walkableRadius = std::max(0, static_cast<int>(std::ceil(settings.agentRadius / cfg.cs)));
    cfg.maxEdgeLen = static_cast<int>(12.0f / cfg.cs);
    cfg.maxSimplificationError = 1.3f;
    cfg.minRegionArea = 8 * 8;
    cfg.mergeRegionArea = 20 * 20;
    cfg.maxVertsPerPoly = 6;
    cfg.detailSampleDist = 6.0f * cfg.cs;
    cfg.detailSampleMaxError = 1.0f * cfg.ch;
    rcCalcBounds(geometry.vertices.data(), geometry.vertexCount(), cfg.bmin, cfg.bmax);
    // Recast sizes its grid from the bounds in int cells and allocates a
    // column per cell: a far-flung vertex would overflow it or take all the
    // memory there is, so such geometry is refused.
    for (int k = 0; k < 3; ++k)
        if (!std::isfinite(cfg.bmin[k]) || !std::isfinite(cfg.bmax[k])) return Status::Error("geometry is not finite");
    const double across = (static_cast<double>(cfg.bmax[0]) - cfg.bmin[0]) / cfg.cs;
    const double along = (static_cast<double>(cfg.bmax[2]) - cfg.bmin[2]) / cfg.cs;
    if (across > kMaxGridSide || along > kMaxGridSide || across * along > kMaxGridCells) {
        char size[640];  // two doubles in full: up to 309 digits each
        std::snprintf(size, sizeof size, "%.0f x %.0f", across, along);
        return Status::Error(std::string("the walkable area spans ") + size + " cells, more than a level can have");
    }
    rcCalcGridSize(cfg.bmin, cfg.bmax, cfg.cs, &cfg.width, &cfg.height);
    return Status::Ok();
}

// The ground and then the obstacles into the voxel heightfield, and the
// filters that keep only the spans an agent can stand on.
Status Rasterise(rcContext& ctx, const rcConfig& cfg, const NavGeometry& geometry, rcHeightfield& solid) {
    const float* verts = geometry.vertices.data();
    const int nverts = geometry.vertexCount();
    if (!rcCreateHeightfield(&ctx, solid, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cfg.cs, cfg.ch))
        return Status::Error("heightfield");

    const auto& walk = geometry.walkableTriangles;
    const int nwalk = static_cast<int>(walk.size() / 3);
    std::vector<unsigned char> areas(nwalk, RC_NULL_AREA);
    rcMarkWalkableTriangles(&ctx, cfg.walkableSlopeAngle, verts, nverts, walk.data(), nwalk, areas.data());
    if (!rcRasterizeTriangles(&ctx, verts, nverts, walk.data(), areas.data(), nwalk, solid, cfg.walkableClimb))
        return Status::Error("rasterising walkable geometry");

    // Obstacles go in after the ground with no merge allowance, so that
    // where they overlap the ground their "not walkable" wins even when the
    // two surfaces lie at the same height.
    const auto& obstacles = geometry.obstacleTriangles;
    if (!obstacles.empty()) {
        const int nobs = static_cast<int>(obstacles.size() / 3);
        std::vector<unsigned char> none(nobs, RC_NULL_AREA);
        if (!rcRasterizeTriangles(&ctx, verts, nverts, obstacles.data(), none.data(), nobs, solid, -1))
            return Status::Error("rasterising obstacles");
    }

    rcFilterLowHangingWalkableObstacles(&ctx, cfg.walkableClimb, solid);
    rcFilterLedgeSpans(&ctx, cfg.walkableHeight, cfg.walkableClimb, solid);
    rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, solid);
    return Status::Ok();
}

// The open space, eroded by the agent's radius and split into regions.
Status Partition(rcContext& ctx, const rcConfig& cfg, rcCompactHeightfield& chf) {
    if (!rcErodeWalkableArea(&ctx, cfg.walkableRadius, chf)) return Status::Error("eroding");
    // Watershed regions give the tidiest polygons for a long, narrow track.
    if (!rcBuildDistanceField(&ctx, chf)) return Status::Error("distance field");
    if (!rcBuildRegions(&ctx, chf, 0, cfg.minRegionArea, cfg.mergeRegionArea)) return Status::Error("regions");
    return Status::Ok();
}

// Recast's polygons and the detail mesh that follows the ground's height.
struct Polygons {
    std::unique_ptr<rcPolyMesh, PolyMeshFree> mesh;
    std::unique_ptr<rcPolyMeshDetail, DetailFree> detail;
};

// The regions traced into contours, then polygons with their detail; every
// walkable polygon gets the flag the queries look for.
Result<Polygons> BuildPolygons(rcContext& ctx, const rcConfig& cfg, rcCompactHeightfield& chf) {
    std::unique_ptr<rcContourSet, ContourFree> contours(rcAllocContourSet());
    if (!contours || !rcBuildContours(&ctx, chf, cfg.maxSimplificationError, cfg.maxEdgeLen, *contours))
        return Result<Polygons>::Error("contours");
    Polygons out;
    out.mesh.reset(rcAllocPolyMesh());
    if (!out.mesh || !rcBuildPolyMesh(&ctx, *contours, cfg.maxVertsPerPoly, *out.mesh))
        return Result<Polygons>::Error("polygons");
    out.detail.reset(rcAllocPolyMeshDetail());
    if (!out.detail ||
        !rcBuildPolyMeshDetail(&ctx, *out.mesh, chf, cfg.detailSampleDist, cfg.detailSampleMaxError, *out.detail))
        return Result<Polygons>::Error("detail mesh");
    rcPolyMesh& pmesh = *out.mesh;
    if (pmesh.npolys == 0) return Result<Polygons>::Error("nothing walkable is left after the agent's clearance");
    if (pmesh.nverts >= 0xffff) return Result<Polygons>::Error("too many vertices for one tile");
    for (int i = 0; i < pmesh.npolys; ++i) pmesh.flags[i] = pmesh.areas[i] == RC_WALKABLE_AREA ? kWalkFlag : 0;
    return out;
}

// The polygons handed to Detour as one tile.
Result<NavMeshPtr> ToDetour(const Polygons& polygons, const rcConfig& cfg, const NavMeshBuildSettings& settings) {
    const rcPolyMesh& pmesh = *polygons.mesh;
    const rcPolyMeshDetail& dmesh = *polygons.detail;
    dtNavMeshCreateParams params{};
    params.verts = pmesh.verts;
    params.vertCount = pmesh.nverts;
    params.polys = pmesh.polys;
    params.polyAreas = pmesh.areas;
    params.polyFlags = pmesh.flags;
    params.polyCount = pmesh.npolys;
    params.nvp = pmesh.nvp;
    params.detailMeshes = dmesh.meshes;
    params.detailVerts = dmesh.verts;
    params.detailVertsCount = dmesh.nverts;
    params.detailTris = dmesh.tris;
    params.detailTriCount = dmesh.ntris;
    params.walkableHeight = settings.agentHeight;
    params.walkableRadius = settings.agentRadius;
    params.walkableClimb = settings.agentClimb;
    rcVcopy(params.bmin, pmesh.bmin);
    rcVcopy(params.bmax, pmesh.bmax);
    params.cs = cfg.cs;
    params.ch = cfg.ch;
    params.buildBvTree = true;

    unsigned char* data = nullptr;
    int size = 0;
    if (!dtCreateNavMeshData(&params, &data, &size)) return Result<NavMeshPtr>::Error("Detour data");
    NavMeshPtr nav(dtAllocNavMesh());
    if (!nav) {
        dtFree(data);
        return Result<NavMeshPtr>::Error("Detour allocation");
    }
    if (dtStatusFailed(nav->init(data, size, DT_TILE_FREE_DATA))) {
        dtFree(data);
        return Result<NavMeshPtr>::Error("Detour init");
    }
    return nav;
}

}  // namespace

BuiltNavMesh BuildNavMesh(const NavGeometry& geometry, const NavMeshBuildSettings& settings) {
    if (geometry.empty()) return Fail("no walkable geometry");
    if (settings.cellSize <= 0 || settings.cellHeight <= 0) return Fail("cell size must be positive");
    rcConfig cfg;
    if (Status s = Configure(geometry, settings, cfg); !s) return Fail(s.error());

    rcContext ctx(false);
    std::unique_ptr<rcHeightfield, HeightfieldFree> solid(rcAllocHeightfield());
    if (!solid) return Fail("heightfield");
    if (Status s = Rasterise(ctx, cfg, geometry, *solid); !s) return Fail(s.error());

    std::unique_ptr<rcCompactHeightfield, CompactFree> chf(rcAllocCompactHeightfield());
    if (!chf || !rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid, *chf))
        return Fail("compact heightfield");
    solid.reset();  // the compact copy is all the later steps read
    if (Status s = Partition(ctx, cfg, *chf); !s) return Fail(s.error());

    Result<Polygons> polygons = BuildPolygons(ctx, cfg, *chf);
    if (!polygons) return Fail(polygons.error());
    Result<NavMeshPtr> nav = ToDetour(*polygons, cfg, settings);
    if (!nav) return Fail(nav.error());

    const rcPolyMesh& pmesh = *polygons->mesh;
    BuiltNavMesh out;
    out.mesh = std::move(*nav);
    out.boundsMin = {pmesh.bmin[0], pmesh.bmin[1], pmesh.bmin[2]};
    out.boundsMax = {pmesh.bmax[0], pmesh.bmax[1], pmesh.bmax[2]};
    out.polygonCount = pmesh.npolys;
    return out;
}

}  // namespace engine::detail
