#include "engine/navigation/NavMeshData.h"

#include <recastnavigation/DetourCommon.h>
#include <recastnavigation/DetourCrowd.h>
#include <recastnavigation/DetourNavMesh.h>
#include <recastnavigation/DetourNavMeshBuilder.h>
#include <recastnavigation/DetourNavMeshQuery.h>
#include <recastnavigation/Recast.h>

#include <algorithm>
#include <array>
#include <cfloat>
#include <cmath>
#include <glm/geometric.hpp>

#include "engine/navigation/NavMesh.h"

namespace engine {

namespace {

constexpr unsigned short kWalkableFlag = 1 << NavMesh::WalkableArea;
constexpr unsigned short kDoorFlag = 1 << NavMesh::DoorArea;
constexpr int kMaxPathPolys = 512;
constexpr int kMaxCorners = 128;
constexpr int kMaxAgents = 128;
constexpr float kMaxAgentRadius = 2.0f;

// Owning wrappers for Recast's build intermediates.
struct HeightfieldDeleter {
    void operator()(rcHeightfield* p) const { rcFreeHeightField(p); }
};
struct CompactDeleter {
    void operator()(rcCompactHeightfield* p) const { rcFreeCompactHeightfield(p); }
};
struct ContourDeleter {
    void operator()(rcContourSet* p) const { rcFreeContourSet(p); }
};
struct PolyMeshDeleter {
    void operator()(rcPolyMesh* p) const { rcFreePolyMesh(p); }
};
struct DetailDeleter {
    void operator()(rcPolyMeshDetail* p) const { rcFreePolyMeshDetail(p); }
};

// The 8 corners of a box source, corner i having +x for bit 0, +y for bit 1, +z for bit 2.
void BoxCorners(const NavMeshBuildSource& s, glm::vec3 out[8]) {
    const glm::vec3 h = s.size * 0.5f;
    for (int i = 0; i < 8; ++i) {
        const glm::vec4 local((i & 1) ? h.x : -h.x, (i & 2) ? h.y : -h.y, (i & 4) ? h.z : -h.z, 1.0f);
        out[i] = glm::vec3(s.transform * local);
    }
}

void AppendBox(const NavMeshBuildSource& s, unsigned char area, std::vector<float>& verts, std::vector<int>& tris,
               std::vector<unsigned char>& areas) {
    glm::vec3 c[8];
    BoxCorners(s, c);
    const int base = static_cast<int>(verts.size() / 3);
    glm::vec3 centre(0.0f);
    for (const glm::vec3& p : c) {
        verts.insert(verts.end(), {p.x, p.y, p.z});
        centre += p * 0.125f;
    }
    static const int faces[6][4] = {{0, 1, 3, 2}, {4, 5, 7, 6}, {0, 1, 5, 4}, {2, 3, 7, 6}, {0, 2, 6, 4}, {1, 3, 7, 5}};
    for (const auto& f : faces) {
        for (const auto& t : {std::array<int, 3>{f[0], f[1], f[2]}, std::array<int, 3>{f[0], f[2], f[3]}}) {
            int a = t[0], b = t[1], d = t[2];
            // Recast takes the normal as (b - a) × (d - a): make it point out of the box.
            const glm::vec3 n = glm::cross(c[b] - c[a], c[d] - c[a]);
            if (glm::dot(n, (c[a] + c[b] + c[d]) / 3.0f - centre) < 0) std::swap(b, d);
            tris.insert(tris.end(), {base + a, base + b, base + d});
            areas.push_back(area);
        }
    }
}

dtQueryFilter MaskFilter(int areaMask) {
    dtQueryFilter f;
    f.setIncludeFlags(static_cast<unsigned short>(areaMask & 0xffff));
    f.setExcludeFlags(0);
    return f;
}

glm::vec3 ToGlm(const float* p) { return {p[0], p[1], p[2]}; }

}  // namespace

struct NavMeshData::Impl {
    NavMeshBuildSettings settings;
    dtNavMesh* mesh = nullptr;
    dtNavMeshQuery* query = nullptr;
    dtCrowd* crowd = nullptr;
    std::vector<std::vector<dtPolyRef>> doors;  // polygons of each door index
    std::vector<bool> doorOpen;
    std::vector<int> filterMasks;  // crowd filter slot -> area mask
    int polygons = 0;

    ~Impl() { Free(); }
    void Free() {
        dtFreeCrowd(crowd);
        dtFreeNavMeshQuery(query);
        dtFreeNavMesh(mesh);
        crowd = nullptr;
        query = nullptr;
        mesh = nullptr;
        doors.clear();
        doorOpen.clear();
        filterMasks.clear();
        polygons = 0;
    }
    float searchExtents[3] = {1, 2, 1};

    // The nearest polygon within the search box around p, or 0.
    dtPolyRef Nearest(const glm::vec3& p, const dtQueryFilter& f, const float* ext, glm::vec3* onMesh) const {
        dtPolyRef ref = 0;
        float nearest[3];
        if (dtStatusFailed(query->findNearestPoly(&p.x, ext, &f, &ref, nearest)) || !ref) return 0;
        if (onMesh) *onMesh = ToGlm(nearest);
        return ref;
    }
    int FilterSlot(int areaMask) {
        for (std::size_t i = 0; i < filterMasks.size(); ++i)
            if (filterMasks[i] == areaMask) return static_cast<int>(i);
        if (filterMasks.size() >= static_cast<std::size_t>(DT_CROWD_MAX_QUERY_FILTER_TYPE)) return 0;
        filterMasks.push_back(areaMask);
        *crowd->getEditableFilter(static_cast<int>(filterMasks.size() - 1)) = MaskFilter(areaMask);
        return static_cast<int>(filterMasks.size() - 1);
    }
    dtCrowdAgentParams CrowdParams(const NavMeshAgentParams& p) {
        dtCrowdAgentParams c{};
        c.radius = std::clamp(p.radius, 0.01f, kMaxAgentRadius);
        c.height = std::max(p.height, 0.01f);
        c.maxAcceleration = std::max(p.acceleration, 0.0f);
        c.maxSpeed = std::max(p.speed, 0.0f);
        c.collisionQueryRange = c.radius * 12.0f;
        c.pathOptimizationRange = c.radius * 30.0f;
        c.updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OPTIMIZE_TOPO |
                        DT_CROWD_OBSTACLE_AVOIDANCE | DT_CROWD_SEPARATION;
        c.obstacleAvoidanceType = 3;
        c.separationWeight = 2.0f;
        c.queryFilterType = static_cast<unsigned char>(FilterSlot(p.areaMask));
        return c;
    }
};

NavMeshData::NavMeshData() : impl_(std::make_unique<Impl>()) {}
NavMeshData::~NavMeshData() = default;

bool NavMeshData::built() const { return impl_->mesh != nullptr; }
int NavMeshData::polygonCount() const { return impl_->polygons; }
int NavMeshData::doorCount() const { return static_cast<int>(impl_->doors.size()); }

bool NavMeshData::Build(const std::vector<NavMeshBuildSource>& sources, const NavMeshBuildSettings& s) {
    Impl& m = *impl_;
    m.Free();
    error_.clear();
    m.settings = s;

    std::vector<float> verts;
    std::vector<int> tris;
    std::vector<unsigned char> areas;
    std::vector<const NavMeshBuildSource*> doorSources;
    int doorCount = 0;
    for (const NavMeshBuildSource& src : sources) {
        if (src.kind == NavMeshBuildSource::Kind::Door) {
            if (src.doorIndex < 0 || src.doorIndex >= NavMesh::kMaxDoors) {
                error_ = "door index out of range";
                return false;
            }
            doorSources.push_back(&src);
            doorCount = std::max(doorCount, src.doorIndex + 1);
            continue;
        }
        const std::size_t first = areas.size();
        AppendBox(src, RC_NULL_AREA, verts, tris, areas);
        if (src.kind == NavMeshBuildSource::Kind::Walkable)
            rcMarkWalkableTriangles(nullptr, s.maxSlope, verts.data(), static_cast<int>(verts.size() / 3),
                                    tris.data() + first * 3, static_cast<int>(areas.size() - first),
                                    areas.data() + first);
    }
    if (std::none_of(areas.begin(), areas.end(), [](unsigned char a) { return a != RC_NULL_AREA; })) {
        error_ = "nothing walkable";
        return false;
    }

    rcContext ctx(false);
    rcConfig cfg{};
    cfg.cs = s.cellSize;
    cfg.ch = s.cellHeight;
    cfg.walkableSlopeAngle = s.maxSlope;
    cfg.walkableHeight = static_cast<int>(std::ceil(s.agentHeight / cfg.ch));
    cfg.walkableClimb = static_cast<int>(std::floor(s.agentClimb / cfg.ch));
    cfg.walkableRadius = static_cast<int>(std::ceil(s.agentRadius / cfg.cs));
    cfg.maxEdgeLen = static_cast<int>(12.0f / cfg.cs);
    cfg.maxSimplificationError = 1.3f;
    cfg.minRegionArea = 8 * 8;
    cfg.mergeRegionArea = 20 * 20;
    cfg.maxVertsPerPoly = 6;
    cfg.detailSampleDist = 6.0f * cfg.cs;
    cfg.detailSampleMaxError = 1.0f * cfg.ch;
    const int nverts = static_cast<int>(verts.size() / 3);
    const int ntris = static_cast<int>(areas.size());
    rcCalcBounds(verts.data(), nverts, cfg.bmin, cfg.bmax);
    cfg.bmax[1] += s.agentHeight;
    rcCalcGridSize(cfg.bmin, cfg.bmax, cfg.cs, &cfg.width, &cfg.height);

    std::unique_ptr<rcHeightfield, HeightfieldDeleter> solid(rcAllocHeightfield());
    if (!solid || !rcCreateHeightfield(&ctx, *solid, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cfg.cs, cfg.ch) ||
        !rcRasterizeTriangles(&ctx, verts.data(), nverts, tris.data(), areas.data(), ntris, *solid, cfg.walkableClimb)) {
        error_ = "rasterization failed";
        return false;
    }
    rcFilterLowHangingWalkableObstacles(&ctx, cfg.walkableClimb, *solid);
    rcFilterLedgeSpans(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid);
    rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, *solid);

    std::unique_ptr<rcCompactHeightfield, CompactDeleter> chf(rcAllocCompactHeightfield());
    if (!chf || !rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid, *chf) ||
        !rcErodeWalkableArea(&ctx, cfg.walkableRadius, *chf)) {
        error_ = "compaction failed";
        return false;
    }
    solid.reset();
    // Door areas are marked on the eroded floor; area code 1 + door index keeps each door's polygons apart.
    for (const NavMeshBuildSource* d : doorSources) {
        glm::vec3 c[8];
        BoxCorners(*d, c);
        const float footprint[12] = {c[0].x, c[0].y, c[0].z, c[1].x, c[1].y, c[1].z,
                                     c[5].x, c[5].y, c[5].z, c[4].x, c[4].y, c[4].z};
        float hmin = FLT_MAX, hmax = -FLT_MAX;
        for (const glm::vec3& p : c) {
            hmin = std::min(hmin, p.y);
            hmax = std::max(hmax, p.y);
        }
        rcMarkConvexPolyArea(&ctx, footprint, 4, hmin - s.agentClimb - 0.5f, hmax,
                             static_cast<unsigned char>(1 + d->doorIndex), *chf);
    }
    if (!rcBuildDistanceField(&ctx, *chf) || !rcBuildRegions(&ctx, *chf, 0, cfg.minRegionArea, cfg.mergeRegionArea)) {
        error_ = "region build failed";
        return false;
    }
    std::unique_ptr<rcContourSet, ContourDeleter> contours(rcAllocContourSet());
    std::unique_ptr<rcPolyMesh, PolyMeshDeleter> pmesh(rcAllocPolyMesh());
    std::unique_ptr<rcPolyMeshDetail, DetailDeleter> dmesh(rcAllocPolyMeshDetail());
    if (!contours || !pmesh || !dmesh ||
        !rcBuildContours(&ctx, *chf, cfg.maxSimplificationError, cfg.maxEdgeLen, *contours) ||
        !rcBuildPolyMesh(&ctx, *contours, cfg.maxVertsPerPoly, *pmesh) ||
        !rcBuildPolyMeshDetail(&ctx, *pmesh, *chf, cfg.detailSampleDist, cfg.detailSampleMaxError, *dmesh)) {
        error_ = "polygon mesh build failed";
        return false;
    }
    if (pmesh->npolys == 0) {
        error_ = "nothing walkable";
        return false;
    }
    m.doors.assign(static_cast<std::size_t>(doorCount), {});
    m.doorOpen.assign(static_cast<std::size_t>(doorCount), false);
    std::vector<int> doorOfPoly(static_cast<std::size_t>(pmesh->npolys), -1);
    for (int i = 0; i < pmesh->npolys; ++i) {
        const unsigned char a = pmesh->areas[i];
        if (a >= 1 && a <= doorCount) {
            pmesh->areas[i] = NavMesh::DoorArea;
            pmesh->flags[i] = kDoorFlag;
            doorOfPoly[static_cast<std::size_t>(i)] = a - 1;
        } else {
            pmesh->areas[i] = NavMesh::WalkableArea;
            pmesh->flags[i] = kWalkableFlag;
        }
    }

    dtNavMeshCreateParams params{};
    params.verts = pmesh->verts;
    params.vertCount = pmesh->nverts;
    params.polys = pmesh->polys;
    params.polyAreas = pmesh->areas;
    params.polyFlags = pmesh->flags;
    params.polyCount = pmesh->npolys;
    params.nvp = pmesh->nvp;
    params.detailMeshes = dmesh->meshes;
    params.detailVerts = dmesh->verts;
    params.detailVertsCount = dmesh->nverts;
    params.detailTris = dmesh->tris;
    params.detailTriCount = dmesh->ntris;
    params.walkableHeight = s.agentHeight;
    params.walkableRadius = s.agentRadius;
    params.walkableClimb = s.agentClimb;
    // Recast puts the surface one voxel above the geometry's top; bring it back down
    // so points on the mesh and points on the floor agree.
    for (int i = 0; i < dmesh->nverts; ++i) dmesh->verts[i * 3 + 1] -= cfg.ch;
    rcVcopy(params.bmin, pmesh->bmin);
    rcVcopy(params.bmax, pmesh->bmax);
    params.bmin[1] -= cfg.ch;
    params.bmax[1] -= cfg.ch;
    params.cs = cfg.cs;
    params.ch = cfg.ch;
    params.buildBvTree = true;
    unsigned char* data = nullptr;
    int dataSize = 0;
    if (!dtCreateNavMeshData(&params, &data, &dataSize)) {
        error_ = "navigation data build failed";
        return false;
    }
    m.mesh = dtAllocNavMesh();
    if (!m.mesh || dtStatusFailed(m.mesh->init(data, dataSize, DT_TILE_FREE_DATA))) {
        dtFree(data);
        m.Free();
        error_ = "navigation mesh init failed";
        return false;
    }
    m.query = dtAllocNavMeshQuery();
    m.crowd = dtAllocCrowd();
    if (!m.query || dtStatusFailed(m.query->init(m.mesh, 4096)) || !m.crowd ||
        !m.crowd->init(kMaxAgents, kMaxAgentRadius, m.mesh)) {
        m.Free();
        error_ = "navigation query init failed";
        return false;
    }
    const dtMeshTile* tile = static_cast<const dtNavMesh*>(m.mesh)->getTile(0);
    const dtPolyRef base = m.mesh->getPolyRefBase(tile);
    m.doors.assign(static_cast<std::size_t>(doorCount), {});
    for (int i = 0; i < pmesh->npolys; ++i)
        if (doorOfPoly[static_cast<std::size_t>(i)] >= 0)
            m.doors[static_cast<std::size_t>(doorOfPoly[static_cast<std::size_t>(i)])].push_back(base | static_cast<dtPolyRef>(i));
    m.polygons = pmesh->npolys;
    m.searchExtents[0] = m.searchExtents[2] = std::max(1.0f, s.agentRadius * 2);
    m.searchExtents[1] = std::max(2.0f, s.agentHeight);
    m.FilterSlot(NavMesh::AllAreas);
    return true;
}

bool NavMeshData::SamplePosition(const glm::vec3& source, NavMeshHit* hit, float maxDistance, int areaMask) const {
    if (hit) *hit = NavMeshHit{};
    if (!built() || !(maxDistance >= 0) || !std::isfinite(maxDistance)) return false;
    const dtQueryFilter f = MaskFilter(areaMask);
    const float ext[3] = {maxDistance, maxDistance, maxDistance};
    glm::vec3 p;
    const dtPolyRef ref = impl_->Nearest(source, f, ext, &p);
    if (!ref) return false;
    const float d = glm::distance(p, source);
    if (d > maxDistance + 1e-4f) return false;
    if (hit) {
        unsigned char area = 0;
        impl_->mesh->getPolyArea(ref, &area);
        *hit = {p, {0, 0, 0}, d, 1 << area, true};
    }
    return true;
}

bool NavMeshData::Raycast(const glm::vec3& source, const glm::vec3& target, NavMeshHit* hit, int areaMask) const {
    NavMeshHit h;
    h.position = source;
    h.hit = true;
    if (!built()) {
        if (hit) *hit = h;
        return true;
    }
    const dtQueryFilter f = MaskFilter(areaMask);
    glm::vec3 start;
    const dtPolyRef startRef = impl_->Nearest(source, f, impl_->searchExtents, &start);
    if (!startRef) {
        if (hit) *hit = h;
        return true;  // off the mesh: blocked where it stands
    }
    float t = 0;
    float normal[3] = {0, 0, 0};
    dtPolyRef visited[kMaxPathPolys];
    int nvisited = 0;
    impl_->query->raycast(startRef, &start.x, &target.x, &f, &t, normal, visited, &nvisited, kMaxPathPolys);
    const bool blocked = t <= 1.0f;
    glm::vec3 p = blocked ? start + (target - start) * t : target;
    if (nvisited > 0) {
        float onPoly[3];
        if (dtStatusSucceed(impl_->query->closestPointOnPoly(visited[nvisited - 1], &p.x, onPoly, nullptr)))
            p.y = onPoly[1];
    }
    h.position = p;
    h.normal = blocked ? ToGlm(normal) : glm::vec3(0.0f);
    h.distance = glm::distance(start, p);
    h.hit = blocked;
    if (nvisited > 0) {
        unsigned char area = 0;
        impl_->mesh->getPolyArea(visited[nvisited - 1], &area);
        h.mask = 1 << area;
    }
    if (hit) *hit = h;
    return blocked;
}

bool NavMeshData::CalculatePath(const glm::vec3& source, const glm::vec3& target, int areaMask, NavMeshPath* path) const {
    NavMeshPath out;
    if (built()) {
        const dtQueryFilter f = MaskFilter(areaMask);
        glm::vec3 start, end;
        const dtPolyRef startRef = impl_->Nearest(source, f, impl_->searchExtents, &start);
        dtPolyRef endRef = impl_->Nearest(target, f, impl_->searchExtents, &end);
        if (!endRef) {
            // A target off the mesh still gets a partial path towards the closest point near it.
            const float wide[3] = {10, 10, 10};
            endRef = impl_->Nearest(target, f, wide, &end);
        }
        if (startRef && endRef) {
            dtPolyRef polys[kMaxPathPolys];
            int npolys = 0;
            impl_->query->findPath(startRef, endRef, &start.x, &end.x, &f, polys, &npolys, kMaxPathPolys);
            if (npolys > 0) {
                const bool reached = polys[npolys - 1] == endRef && glm::distance(end, target) <= impl_->searchExtents[1];
                glm::vec3 last = end;
                if (polys[npolys - 1] != endRef)
                    impl_->query->closestPointOnPoly(polys[npolys - 1], &end.x, &last.x, nullptr);
                float corners[kMaxCorners * 3];
                int ncorners = 0;
                impl_->query->findStraightPath(&start.x, &last.x, polys, npolys, corners, nullptr, nullptr, &ncorners,
                                               kMaxCorners);
                for (int i = 0; i < ncorners; ++i) out.corners.push_back(ToGlm(corners + i * 3));
                out.status = reached && polys[npolys - 1] == endRef ? NavMeshPathStatus::PathComplete
                                                                    : NavMeshPathStatus::PathPartial;
                if (out.corners.empty()) out.status = NavMeshPathStatus::PathInvalid;
            }
        }
    }
    const bool ok = out.status != NavMeshPathStatus::PathInvalid;
    if (path) *path = std::move(out);
    return ok;
}

void NavMeshData::SetDoorOpen(int doorIndex, bool open) {
    if (!built() || doorIndex < 0 || doorIndex >= doorCount()) return;
    impl_->doorOpen[static_cast<std::size_t>(doorIndex)] = open;
    for (dtPolyRef ref : impl_->doors[static_cast<std::size_t>(doorIndex)])
        impl_->mesh->setPolyFlags(ref, open ? (kDoorFlag | kWalkableFlag) : kDoorFlag);
}

bool NavMeshData::IsDoorOpen(int doorIndex) const {
    return doorIndex >= 0 && doorIndex < doorCount() && impl_->doorOpen[static_cast<std::size_t>(doorIndex)];
}

int NavMeshData::AddAgent(const glm::vec3& position, const NavMeshAgentParams& params) {
    if (!built()) return -1;
    const dtCrowdAgentParams p = impl_->CrowdParams(params);
    const int id = impl_->crowd->addAgent(&position.x, &p);
    if (id < 0) return -1;
    if (impl_->crowd->getAgent(id)->state == DT_CROWDAGENT_STATE_INVALID) {
        impl_->crowd->removeAgent(id);
        return -1;
    }
    return id;
}

void NavMeshData::RemoveAgent(int id) {
    if (built() && id >= 0) impl_->crowd->removeAgent(id);
}

void NavMeshData::UpdateAgent(int id, const NavMeshAgentParams& params) {
    if (!built() || id < 0) return;
    const dtCrowdAgentParams p = impl_->CrowdParams(params);
    impl_->crowd->updateAgentParameters(id, &p);
}

bool NavMeshData::SetAgentTarget(int id, const glm::vec3& target) {
    if (!built() || id < 0) return false;
    const dtCrowdAgent* ag = impl_->crowd->getAgent(id);
    const dtQueryFilter* f = impl_->crowd->getFilter(ag->params.queryFilterType);
    glm::vec3 p;
    const dtPolyRef ref = impl_->Nearest(target, *f, impl_->searchExtents, &p);
    if (!ref) return false;
    return impl_->crowd->requestMoveTarget(id, ref, &p.x);
}

void NavMeshData::ClearAgentTarget(int id) {
    if (built() && id >= 0) impl_->crowd->resetMoveTarget(id);
}

glm::vec3 NavMeshData::MoveAgent(int id, const glm::vec3& offset) {
    if (!built() || id < 0) return offset;
    dtCrowdAgent* ag = impl_->crowd->getEditableAgent(id);
    const dtQueryFilter* f = impl_->crowd->getFilter(ag->params.queryFilterType);
    const glm::vec3 target = ToGlm(ag->npos) + offset;
    float result[3];
    dtPolyRef visited[kMaxPathPolys];
    int nvisited = 0;
    if (dtStatusFailed(impl_->query->moveAlongSurface(ag->corridor.getFirstPoly(), ag->npos, &target.x, f, result,
                                                      visited, &nvisited, kMaxPathPolys)) ||
        nvisited == 0)
        return ToGlm(ag->npos);
    float h = 0;
    if (dtStatusSucceed(impl_->query->getPolyHeight(visited[nvisited - 1], result, &h))) result[1] = h;
    // The corridor starts again from where the agent now stands; a target in force is planned anew.
    ag->corridor.reset(visited[nvisited - 1], result);
    dtVcopy(ag->npos, result);
    if (ag->targetState != DT_CROWDAGENT_TARGET_NONE && ag->targetState != DT_CROWDAGENT_TARGET_FAILED && ag->targetRef)
        impl_->crowd->requestMoveTarget(id, ag->targetRef, ag->targetPos);
    return ToGlm(ag->npos);
}

NavMeshAgentState NavMeshData::AgentState(int id) const {
    NavMeshAgentState s;
    if (!built() || id < 0) return s;
    const dtCrowdAgent* ag = impl_->crowd->getAgent(id);
    s.position = ToGlm(ag->npos);
    s.velocity = ToGlm(ag->vel);
    s.onMesh = ag->active && ag->state == DT_CROWDAGENT_STATE_WALKING;
    s.hasTarget = ag->targetState != DT_CROWDAGENT_TARGET_NONE && ag->targetState != DT_CROWDAGENT_TARGET_FAILED;
    s.pathPending = ag->targetState == DT_CROWDAGENT_TARGET_REQUESTING ||
                    ag->targetState == DT_CROWDAGENT_TARGET_WAITING_FOR_QUEUE ||
                    ag->targetState == DT_CROWDAGENT_TARGET_WAITING_FOR_PATH;
    if (s.hasTarget) {
        glm::vec3 prev = s.position;
        float d = 0;
        for (int i = 0; i < ag->ncorners; ++i) {
            const glm::vec3 c = ToGlm(ag->cornerVerts + i * 3);
            d += glm::distance(prev, c);
            prev = c;
        }
        if (ag->ncorners == 0 || !(ag->cornerFlags[ag->ncorners - 1] & DT_STRAIGHTPATH_END))
            d += glm::distance(prev, ToGlm(ag->targetPos));
        s.remainingDistance = d;
    }
    return s;
}

void NavMeshData::StopAgent(int id) {
    if (!built() || id < 0) return;
    impl_->crowd->resetMoveTarget(id);
    dtCrowdAgent* ag = impl_->crowd->getEditableAgent(id);
    dtVset(ag->vel, 0, 0, 0);
    dtVset(ag->dvel, 0, 0, 0);
    dtVset(ag->nvel, 0, 0, 0);
}

void NavMeshData::UpdateCrowd(float dt) {
    if (built() && dt > 0) impl_->crowd->update(dt, nullptr);
}

}  // namespace engine
