// The navigation mesh builder, its queries and its crowd.
//
// Build pipeline (Recast, then Detour), one tile for the whole level:
//   sources    level boxes become triangles: floors and ramps marked walkable
//              up to maxSlope, obstacles never walkable;
//   rasterise  the triangles become a voxel grid of cellSize x cellHeight
//              cells (its size is checked against kMaxGridCells and
//              kMaxGridLayers before anything is allocated), and the inside
//              of each box as tall as an agent is filled solid;
//   filter     low obstacles are stepped over (agentClimb), ledges and places
//              lower than agentHeight are dropped;
//   compact    the open space is compacted and eroded by agentRadius, then
//              door boxes mark their floor as a door area;
//   regions    the floor is split into regions by watershed; specks below
//              kMinRegionCells go, small regions merge (kMergeRegionCells);
//   contours   each region's outline, simplified to kMaxSimplificationError
//              with edges no longer than kMaxEdgeLength;
//   poly mesh  convex polygons of up to kMaxVertsPerPoly corners;
//   detail     a height mesh sampled every kDetailSampleCells so points on
//              polygons follow ramps and steps;
//   Detour     the polygons become a dtNavMesh with a query object
//              (searchNodes nodes per path search) and a crowd.
// A failing step leaves no mesh and says which step and why in error().
//
// Queries map Detour's status onto NavMeshStatus: every dtStatus is checked,
// and a failed call gives a failed answer with cleared outputs.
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
#include <cstdint>
#include <cstdio>
#include <glm/common.hpp>
#include <glm/geometric.hpp>
#include <glm/matrix.hpp>
#include <memory>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Debug.h"
#include "engine/navigation/NavMesh.h"

namespace engine {

namespace {

// --- Build tunables (cells are the voxel grid's; see the overview above) ---
constexpr float kMaxEdgeLength = 12.0f;          // metres: longer outline edges are split, so no sliver spans a room
constexpr float kMaxSimplificationError = 1.3f;  // cells: outlines keep within this of the voxel border (Recast advises 1.1-1.5)
constexpr int kMinRegionCells = 8 * 8;           // islands smaller (1.6 m square) are dropped: box tops, sills
constexpr int kMergeRegionCells = 20 * 20;       // regions smaller merge into a neighbour: fewer, larger polygons
constexpr int kMaxVertsPerPoly = 6;              // polygon corners; Detour's limit, fewest polygons per room
constexpr float kDetailSampleCells = 6.0f;       // cells between height samples of the detail mesh
constexpr float kDetailMaxErrorCells = 1.0f;     // cell heights the detail mesh may stray from the voxel surface
constexpr float kDoorReachBelow = 0.5f;          // metres a door box marks below its bottom, past the climb: the floor it stands on
constexpr float kUprightCosine = 0.999f;         // a box whose up axis is this close to world up counts as upright (thin-wall skip)
constexpr float kParallelEpsilon = 1e-6f;        // a box axis this near horizontal is parallel to a vertical line through it
static_assert(kMaxVertsPerPoly <= DT_VERTS_PER_POLYGON);

// --- Query tunables ---
constexpr int kMaxPathPolys = 512;         // polygons in one path or ray: the largest shipped level has 131 in all
constexpr int kMaxCorners = 128;           // corners of one path: the longest spawn-to-spawn route shipped has 11
constexpr float kSearchHalfWidth = 1.0f;   // metres either side a point may be off the mesh and still be on it (or 2 agent radii)
constexpr float kSearchHalfHeight = 2.0f;  // metres above or below (or the agent height): a step, a slope, a standing point
constexpr float kWideTargetSearch = 10.0f; // metres: a target off the mesh gets a partial path to a mesh point this near
constexpr float kSampleTolerance = 1e-4f;  // metres of float slack on SamplePosition's radius
constexpr int kMinSearchNodes = 4;         // Detour's node pool needs a hash of at least one bucket (nodes / 4)
constexpr int kMaxSearchNodes = 65535;     // Detour indexes nodes with 16 bits

// --- Crowd tunables ---
constexpr int kMaxAgents = 128;                 // crowd slots: 12 characters a game, the rest for pets and tests
constexpr float kMaxAgentRadius = 2.0f;         // metres: the crowd's neighbour grid is sized for this
constexpr float kMinAgentSize = 0.01f;          // metres: smallest radius and height a crowd agent is given (zero breaks avoidance)
constexpr float kCollisionQueryRadii = 12.0f;   // agent radii within which neighbours are avoided
constexpr float kPathOptimizationRadii = 30.0f; // agent radii ahead within which the corridor is shortened
constexpr float kSeparationWeight = 2.0f;       // push apart agents that overlap; higher jitters in doorways
constexpr int kAvoidanceSlot = 0;               // the crowd's avoidance settings every agent uses
// Velocity-obstacle sampling of that slot (Detour's own defaults, named here):
constexpr float kAvoidVelocityBias = 0.4f;      // 0..1: how much the sampling centres on the desired velocity
constexpr float kAvoidWeightDesired = 2.0f;     // cost of straying from the desired velocity
constexpr float kAvoidWeightCurrent = 0.75f;    // cost of changing the current velocity (less jitter)
constexpr float kAvoidWeightSide = 0.75f;       // cost of passing on the wrong side (agents pass each other one way)
constexpr float kAvoidWeightTimeToImpact = 2.5f;// cost of an early collision
constexpr float kAvoidHorizonSeconds = 2.5f;    // seconds ahead collisions are looked for
constexpr unsigned char kAvoidGridSize = 33;    // grid samples (grid mode; unused by adaptive sampling)
constexpr unsigned char kAvoidAdaptiveDivs = 7; // directions per ring of adaptive sampling
constexpr unsigned char kAvoidAdaptiveRings = 2;// rings of adaptive sampling
constexpr unsigned char kAvoidAdaptiveDepth = 5;// refinement passes of adaptive sampling

constexpr unsigned short kWalkableFlag = 1 << NavMesh::WalkableArea;
constexpr unsigned short kDoorFlag = 1 << NavMesh::DoorArea;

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

// Keeps Recast's last error line, so a failed step can say why.
class BuildLog : public rcContext {
public:
    BuildLog() : rcContext(true) { enableTimer(false); }
    std::string Why(const char* step) const { return lastError_.empty() ? step : std::string(step) + " (" + lastError_ + ")"; }

protected:
    void doLog(const rcLogCategory category, const char* msg, const int len) override {
        if (category == RC_LOG_ERROR) lastError_.assign(msg, static_cast<std::size_t>(std::max(len, 0)));
    }

private:
    std::string lastError_;
};

// Recast sees a box only by its faces, so a tall box is hollow to it: a floor
// inside a wall block, or the ground under a thick platform, would be walkable.
// This fills the box's inside with solid, non-walkable voxels, column by
// column: the vertical line through each cell centre is clipped to the box.
// Its top meets the top face's own voxels, so a floor keeps its walkable top.
// Boxes lower than minHeight are left alone: the room inside them is too low
// for an agent, and the low-headroom filter drops it anyway. So are upright
// boxes no thicker than minWidth (most walls): erosion by the agent radius
// already clears any floor inside them.
bool FillBox(rcContext* ctx, const NavMeshBuildSource& s, rcHeightfield& hf, float minHeight, float minWidth,
             int flagMergeThr) {
    glm::vec3 c[8];
    BoxCorners(s, c);
    glm::vec3 lo = c[0], hi = c[0];
    for (const glm::vec3& p : c) {
        lo = glm::min(lo, p);
        hi = glm::max(hi, p);
    }
    if (hi.y - lo.y < minHeight) return true;
    const glm::mat4 toLocal = glm::inverse(s.transform);
    const glm::vec3 half = s.size * 0.5f;
    const glm::vec3 up(toLocal * glm::vec4(0, 1, 0, 0));
    if (std::abs(up.y) > kUprightCosine && std::min(s.size.x, s.size.z) <= minWidth) return true;
    auto cell = [&](float v, float origin) { return static_cast<int>(std::floor((v - origin) / hf.cs)); };
    const int x0 = std::max(cell(lo.x, hf.bmin[0]), 0), x1 = std::min(cell(hi.x, hf.bmin[0]), hf.width - 1);
    const int z0 = std::max(cell(lo.z, hf.bmin[2]), 0), z1 = std::min(cell(hi.z, hf.bmin[2]), hf.height - 1);
    for (int z = z0; z <= z1; ++z) {
        for (int x = x0; x <= x1; ++x) {
            const float wx = hf.bmin[0] + (static_cast<float>(x) + 0.5f) * hf.cs;
            const float wz = hf.bmin[2] + (static_cast<float>(z) + 0.5f) * hf.cs;
            const glm::vec3 o(toLocal * glm::vec4(wx, 0, wz, 1));
            float tmin = -FLT_MAX, tmax = FLT_MAX;  // world y of the line's entry and exit
            bool misses = false;
            for (int i = 0; i < 3 && !misses; ++i) {
                if (std::abs(up[i]) < kParallelEpsilon) {
                    misses = std::abs(o[i]) > half[i];
                    continue;
                }
                float a = (-half[i] - o[i]) / up[i], b = (half[i] - o[i]) / up[i];
                if (a > b) std::swap(a, b);
                tmin = std::max(tmin, a);
                tmax = std::min(tmax, b);
            }
            if (misses || tmin >= tmax) continue;
            // Rounded as Recast rounds a triangle's span: down at the bottom, up at the top.
            const int smin = std::clamp(static_cast<int>(std::floor((tmin - hf.bmin[1]) / hf.ch)), 0, RC_SPAN_MAX_HEIGHT);
            const int smax = std::clamp(static_cast<int>(std::ceil((tmax - hf.bmin[1]) / hf.ch)), smin + 1, RC_SPAN_MAX_HEIGHT);
            if (!rcAddSpan(ctx, hf, x, z, static_cast<unsigned short>(smin), static_cast<unsigned short>(smax), RC_NULL_AREA,
                           flagMergeThr))
                return false;
        }
    }
    return true;
}

dtQueryFilter MaskFilter(int areaMask) {
    dtQueryFilter f;
    f.setIncludeFlags(static_cast<unsigned short>(areaMask & 0xffff));
    f.setExcludeFlags(0);
    return f;
}

glm::vec3 ToGlm(const float* p) { return {p[0], p[1], p[2]}; }
bool Finite(const glm::vec3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

// Detour's detail bits in ours; a failed call also counts as the library's refusal.
unsigned Detail(dtStatus s) {
    unsigned d = NavMeshStatus::None;
    if (dtStatusDetail(s, DT_PARTIAL_RESULT)) d |= NavMeshStatus::PartialResult;
    if (dtStatusDetail(s, DT_OUT_OF_NODES)) d |= NavMeshStatus::OutOfNodes;
    if (dtStatusDetail(s, DT_BUFFER_TOO_SMALL)) d |= NavMeshStatus::BufferTooSmall;
    if (dtStatusDetail(s, DT_INVALID_PARAM)) d |= NavMeshStatus::InvalidParam;
    if (dtStatusFailed(s)) d |= NavMeshStatus::LibraryFailure;
    return d;
}

std::string SettingsFault(const NavMeshBuildSettings& s) {
    auto bad = [](float v, float lo, bool open) { return !std::isfinite(v) || v < lo || (open && v <= lo); };
    if (bad(s.agentRadius, 0, true)) return "agentRadius must be greater than 0";
    if (bad(s.agentHeight, 0, true)) return "agentHeight must be greater than 0";
    if (bad(s.agentClimb, 0, false)) return "agentClimb must be at least 0";
    if (bad(s.maxSlope, 0, false) || s.maxSlope > 90) return "maxSlope must be 0 to 90 degrees";
    if (bad(s.cellSize, 0, true)) return "cellSize must be greater than 0";
    if (bad(s.cellHeight, 0, true)) return "cellHeight must be greater than 0";
    if (s.searchNodes < kMinSearchNodes || s.searchNodes > kMaxSearchNodes)
        return "searchNodes must be " + std::to_string(kMinSearchNodes) + " to " + std::to_string(kMaxSearchNodes) +
               ", got " + std::to_string(s.searchNodes);
    return {};
}

std::string Fixed(double v, int decimals) {
    char b[48];
    std::snprintf(b, sizeof b, "%.*f", decimals, v);
    return b;
}
std::string Metres(double v) { return Fixed(v, 0); }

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
    std::uint64_t geometry = 0;  // the kept build's id; 0 while nothing is built
    float searchExtents[3] = {kSearchHalfWidth, kSearchHalfHeight, kSearchHalfWidth};
    // Per crowd slot: its generation (bumped on add and on removal) and whether an agent holds it.
    std::array<std::uint32_t, kMaxAgents> generation{};
    std::array<bool, kMaxAgents> live{};

    ~Impl() { Free(); }
    void Free() {
        for (int i = 0; i < kMaxAgents; ++i)
            if (live[static_cast<std::size_t>(i)]) Retire(i);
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
        geometry = 0;
    }
    void Retire(int slot) {
        live[static_cast<std::size_t>(slot)] = false;
        ++generation[static_cast<std::size_t>(slot)];
    }

    // The crowd slot of a live id, or -1.
    int Slot(NavMeshAgentId id) const {
        const int slot = id.index1 - 1;
        if (!crowd || slot < 0 || slot >= kMaxAgents) return -1;
        const auto i = static_cast<std::size_t>(slot);
        return live[i] && generation[i] == id.generation ? slot : -1;
    }
    // As Slot, logging a refused id: a caller holding a dead id is a bug of the caller's.
    int Checked(NavMeshAgentId id, const char* where) const {
        const int slot = Slot(id);
        if (slot < 0)
            Debug::LogError("NavMeshData::{}: agent id {}/{} is null, stale or unknown; call ignored", where, id.index1,
                            id.generation);
        return slot;
    }

    // The nearest polygon within the search box around p, or 0 (also when Detour refuses).
    dtPolyRef Nearest(const glm::vec3& p, const dtQueryFilter& f, const float* ext, glm::vec3* onMesh,
                      dtStatus* status = nullptr) const {
        dtPolyRef ref = 0;
        float nearest[3];
        const dtStatus st = query->findNearestPoly(&p.x, ext, &f, &ref, nearest);
        if (status) *status = st;
        if (dtStatusFailed(st) || !ref) return 0;
        if (onMesh) *onMesh = ToGlm(nearest);
        return ref;
    }
    // The area bit of a polygon, 0 if Detour does not know it.
    int AreaBit(dtPolyRef ref) const {
        unsigned char area = 0;
        return dtStatusSucceed(mesh->getPolyArea(ref, &area)) ? 1 << area : 0;
    }
    int FilterSlot(int areaMask) {
        for (std::size_t i = 0; i < filterMasks.size(); ++i)
            if (filterMasks[i] == areaMask) return static_cast<int>(i);
        if (filterMasks.size() >= static_cast<std::size_t>(DT_CROWD_MAX_QUERY_FILTER_TYPE)) {
            Debug::LogWarning("NavMeshData: more than {} agent area masks; mask {} walks as all areas",
                              DT_CROWD_MAX_QUERY_FILTER_TYPE, areaMask);
            return 0;
        }
        filterMasks.push_back(areaMask);
        *crowd->getEditableFilter(static_cast<int>(filterMasks.size() - 1)) = MaskFilter(areaMask);
        return static_cast<int>(filterMasks.size() - 1);
    }
    void SetAvoidance() {
        dtObstacleAvoidanceParams a{};
        a.velBias = kAvoidVelocityBias;
        a.weightDesVel = kAvoidWeightDesired;
        a.weightCurVel = kAvoidWeightCurrent;
        a.weightSide = kAvoidWeightSide;
        a.weightToi = kAvoidWeightTimeToImpact;
        a.horizTime = kAvoidHorizonSeconds;
        a.gridSize = kAvoidGridSize;
        a.adaptiveDivs = kAvoidAdaptiveDivs;
        a.adaptiveRings = kAvoidAdaptiveRings;
        a.adaptiveDepth = kAvoidAdaptiveDepth;
        crowd->setObstacleAvoidanceParams(kAvoidanceSlot, &a);
    }
    dtCrowdAgentParams CrowdParams(const NavMeshAgentParams& p) {
        dtCrowdAgentParams c{};
        c.radius = std::clamp(p.radius, kMinAgentSize, kMaxAgentRadius);
        c.height = std::max(p.height, kMinAgentSize);
        c.maxAcceleration = std::max(p.acceleration, 0.0f);
        c.maxSpeed = std::max(p.speed, 0.0f);
        c.collisionQueryRange = c.radius * kCollisionQueryRadii;
        c.pathOptimizationRange = c.radius * kPathOptimizationRadii;
        c.updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OPTIMIZE_TOPO |
                        DT_CROWD_OBSTACLE_AVOIDANCE | DT_CROWD_SEPARATION;
        c.obstacleAvoidanceType = kAvoidanceSlot;
        c.separationWeight = kSeparationWeight;
        c.queryFilterType = static_cast<unsigned char>(FilterSlot(p.areaMask));
        return c;
    }
};

NavMeshData::NavMeshData() : impl_(std::make_unique<Impl>()) {}
NavMeshData::~NavMeshData() = default;

bool NavMeshData::built() const { return impl_->mesh != nullptr; }
int NavMeshData::polygonCount() const { return impl_->polygons; }
int NavMeshData::doorCount() const { return static_cast<int>(impl_->doors.size()); }

namespace {

// What a build makes that does not depend on the scene using it: Detour's
// tile data, or why there is none.
struct BakedMesh {
    std::string error;                // empty when the build succeeded
    std::vector<unsigned char> data;  // Detour tile data (dtCreateNavMeshData's output)
    int doorCount = 0;
    std::vector<int> doorOfPoly;      // per polygon: its door index, or -1
    std::uint64_t id = 0;             // unique in the run; see NavMeshData::geometryId
};

void Bake(const std::vector<NavMeshBuildSource>& sources, const NavMeshBuildSettings& s, BakedMesh& out);

// The meshes built in this run, kept by the exact bytes of their sources and
// settings, so a level loaded again (or checked at start, then loaded) costs no
// build, and an edited level, whose boxes differ, is built afresh. Bounded:
// past kMaxEntries the oldest goes. Any thread (the content check may run beside play).
class BuildCache {
public:
    static constexpr std::size_t kMaxEntries = 32;  // every level of the game several times over

    static BuildCache& Get() {
        static BuildCache cache;
        return cache;
    }

    std::shared_ptr<const BakedMesh> Find(const std::vector<NavMeshBuildSource>& sources, const NavMeshBuildSettings& s) {
        std::string key = Key(sources, s);
        {
            std::lock_guard lock(mutex_);
            for (const auto& [k, baked] : entries_)
                if (k == key) return baked;
        }
        auto baked = std::make_shared<BakedMesh>();
        Bake(sources, s, *baked);
        std::lock_guard lock(mutex_);
        ++builds_;
        baked->id = static_cast<std::uint64_t>(builds_);
        entries_.emplace_back(std::move(key), baked);
        if (entries_.size() > kMaxEntries) entries_.erase(entries_.begin());
        return baked;
    }
    long long builds() {
        std::lock_guard lock(mutex_);
        return builds_;
    }
    void Clear() {
        std::lock_guard lock(mutex_);
        entries_.clear();
    }

private:
    static std::string Key(const std::vector<NavMeshBuildSource>& sources, const NavMeshBuildSettings& s) {
        std::string key;
        key.reserve(sizeof s + sources.size() * (sizeof(int) * 2 + sizeof(glm::mat4) + sizeof(glm::vec3)));
        auto put = [&key](const auto& v) { key.append(reinterpret_cast<const char*>(&v), sizeof v); };
        put(s.agentRadius), put(s.agentHeight), put(s.agentClimb), put(s.maxSlope), put(s.cellSize),
            put(s.cellHeight), put(s.searchNodes);
        for (const NavMeshBuildSource& src : sources) {
            put(static_cast<int>(src.kind)), put(src.doorIndex);
            for (int c = 0; c < 4; ++c)
                for (int r = 0; r < 4; ++r) put(src.transform[c][r]);
            put(src.size.x), put(src.size.y), put(src.size.z);
        }
        return key;
    }

    std::mutex mutex_;
    std::vector<std::pair<std::string, std::shared_ptr<const BakedMesh>>> entries_;  // oldest first
    long long builds_ = 0;
};

// Builds the Detour data of one mesh from its sources: all of the Recast work.
// A pure function of its inputs, so meshes are kept by them (BuildCache).
void Bake(const std::vector<NavMeshBuildSource>& sources, const NavMeshBuildSettings& s, BakedMesh& out) {
    std::vector<float> verts;
    std::vector<int> tris;
    std::vector<unsigned char> areas;
    std::vector<const NavMeshBuildSource*> doorSources;
    int doorCount = 0;
    for (const NavMeshBuildSource& src : sources) {
        if (src.kind == NavMeshBuildSource::Kind::Door) {
            if (src.doorIndex < 0 || src.doorIndex >= NavMesh::kMaxDoors) {
                out.error = "door index out of range";
                return;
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
    if (std::any_of(verts.begin(), verts.end(), [](float v) { return !std::isfinite(v); })) {
        out.error = "a source box is not finite";
        return;
    }
    if (std::none_of(areas.begin(), areas.end(), [](unsigned char a) { return a != RC_NULL_AREA; })) {
        out.error = "nothing walkable";
        return;
    }

    BuildLog ctx;
    rcConfig cfg{};
    cfg.cs = s.cellSize;
    cfg.ch = s.cellHeight;
    cfg.walkableSlopeAngle = s.maxSlope;
    cfg.walkableHeight = static_cast<int>(std::ceil(s.agentHeight / cfg.ch));
    cfg.walkableClimb = static_cast<int>(std::floor(s.agentClimb / cfg.ch));
    cfg.walkableRadius = static_cast<int>(std::ceil(s.agentRadius / cfg.cs));
    cfg.maxEdgeLen = static_cast<int>(kMaxEdgeLength / cfg.cs);
    cfg.maxSimplificationError = kMaxSimplificationError;
    cfg.minRegionArea = kMinRegionCells;
    cfg.mergeRegionArea = kMergeRegionCells;
    cfg.maxVertsPerPoly = kMaxVertsPerPoly;
    cfg.detailSampleDist = kDetailSampleCells * cfg.cs;
    cfg.detailSampleMaxError = kDetailMaxErrorCells * cfg.ch;
    const int nverts = static_cast<int>(verts.size() / 3);
    const int ntris = static_cast<int>(areas.size());
    rcCalcBounds(verts.data(), nverts, cfg.bmin, cfg.bmax);
    cfg.bmax[1] += s.agentHeight;  // headroom above the highest top, so agents may stand on it

    // The grid's size, checked before anything is allocated for it.
    const double spanX = static_cast<double>(cfg.bmax[0]) - cfg.bmin[0];
    const double spanY = static_cast<double>(cfg.bmax[1]) - cfg.bmin[1];
    const double spanZ = static_cast<double>(cfg.bmax[2]) - cfg.bmin[2];
    const long long cellsX = static_cast<long long>(spanX / cfg.cs + 0.5);
    const long long cellsZ = static_cast<long long>(spanZ / cfg.cs + 0.5);
    const long long layers = static_cast<long long>(std::ceil(spanY / cfg.ch));
    if (cellsX * cellsZ > NavMeshData::kMaxGridCells) {
        out.error = "navigation grid would be " + std::to_string(cellsX) + " x " + std::to_string(cellsZ) +
                 " cells, more than the limit of " + std::to_string(NavMeshData::kMaxGridCells) + "; the geometry spans " +
                 Metres(spanX) + " x " + Metres(spanZ) + " m at " + Fixed(cfg.cs, 2) + " m cells";
        return;
    }
    if (layers > NavMeshData::kMaxGridLayers) {
        out.error = "navigation grid would be " + std::to_string(layers) + " cells tall, more than the limit of " +
                 std::to_string(NavMeshData::kMaxGridLayers) + "; the geometry reaches from y = " + Fixed(cfg.bmin[1], 1) +
                 " to y = " + Fixed(cfg.bmax[1] - s.agentHeight, 1) + " m, more than " +
                 Fixed(NavMeshData::kMaxGridLayers * static_cast<double>(cfg.ch) - s.agentHeight, 1) + " m apart";
        return;
    }
    cfg.width = static_cast<int>(cellsX);
    cfg.height = static_cast<int>(cellsZ);

    std::unique_ptr<rcHeightfield, HeightfieldDeleter> solid(rcAllocHeightfield());
    if (!solid || !rcCreateHeightfield(&ctx, *solid, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cfg.cs, cfg.ch) ||
        !rcRasterizeTriangles(&ctx, verts.data(), nverts, tris.data(), areas.data(), ntris, *solid, cfg.walkableClimb)) {
        out.error = ctx.Why("rasterization failed");
        return;
    }
    for (const NavMeshBuildSource& src : sources)
        if (src.kind != NavMeshBuildSource::Kind::Door &&
            !FillBox(&ctx, src, *solid, s.agentHeight - 2 * cfg.ch, 2 * s.agentRadius, cfg.walkableClimb)) {
            out.error = ctx.Why("rasterization failed");
            return;
        }
    rcFilterLowHangingWalkableObstacles(&ctx, cfg.walkableClimb, *solid);
    rcFilterLedgeSpans(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid);
    rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, *solid);

    std::unique_ptr<rcCompactHeightfield, CompactDeleter> chf(rcAllocCompactHeightfield());
    if (!chf || !rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid, *chf) ||
        !rcErodeWalkableArea(&ctx, cfg.walkableRadius, *chf)) {
        out.error = ctx.Why("compaction failed");
        return;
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
        rcMarkConvexPolyArea(&ctx, footprint, 4, hmin - s.agentClimb - kDoorReachBelow, hmax,
                             static_cast<unsigned char>(1 + d->doorIndex), *chf);
    }
    if (!rcBuildDistanceField(&ctx, *chf) || !rcBuildRegions(&ctx, *chf, 0, cfg.minRegionArea, cfg.mergeRegionArea)) {
        out.error = ctx.Why("region build failed");
        return;
    }
    std::unique_ptr<rcContourSet, ContourDeleter> contours(rcAllocContourSet());
    std::unique_ptr<rcPolyMesh, PolyMeshDeleter> pmesh(rcAllocPolyMesh());
    std::unique_ptr<rcPolyMeshDetail, DetailDeleter> dmesh(rcAllocPolyMeshDetail());
    if (!contours || !pmesh || !dmesh ||
        !rcBuildContours(&ctx, *chf, cfg.maxSimplificationError, cfg.maxEdgeLen, *contours) ||
        !rcBuildPolyMesh(&ctx, *contours, cfg.maxVertsPerPoly, *pmesh) ||
        !rcBuildPolyMeshDetail(&ctx, *pmesh, *chf, cfg.detailSampleDist, cfg.detailSampleMaxError, *dmesh)) {
        out.error = ctx.Why("polygon mesh build failed");
        return;
    }
    if (pmesh->npolys == 0) {
        out.error = "nothing walkable";
        return;
    }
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
        out.error = pmesh->nverts >= 0xffff ? "navigation data build failed (more than 65534 polygon corners)"
                                            : "navigation data build failed";
        return;
    }
    out.data.assign(data, data + dataSize);
    dtFree(data);
    out.doorCount = doorCount;
    out.doorOfPoly = std::move(doorOfPoly);
}

}  // namespace

long long NavMeshData::BuildCount() { return BuildCache::Get().builds(); }
void NavMeshData::ForgetBuilds() { BuildCache::Get().Clear(); }

bool NavMeshData::Build(const std::vector<NavMeshBuildSource>& sources, const NavMeshBuildSettings& s) {
    Impl& m = *impl_;
    m.Free();
    error_.clear();
    m.settings = s;
    if (const std::string fault = SettingsFault(s); !fault.empty()) {
        error_ = "settings: " + fault;
        return false;
    }
    const std::shared_ptr<const BakedMesh> baked = BuildCache::Get().Find(sources, s);
    if (!baked->error.empty()) {
        error_ = baked->error;
        return false;
    }
    // The mesh takes its own copy of the data: door flags are set on it per scene.
    const int dataSize = static_cast<int>(baked->data.size());
    auto* data = static_cast<unsigned char*>(dtAlloc(baked->data.size(), DT_ALLOC_PERM));
    if (!data) {
        error_ = "navigation mesh init failed (out of memory)";
        return false;
    }
    std::copy(baked->data.begin(), baked->data.end(), data);
    const int doorCount = baked->doorCount;
    const std::vector<int>& doorOfPoly = baked->doorOfPoly;
    const int polyCount = static_cast<int>(doorOfPoly.size());
    m.mesh = dtAllocNavMesh();
    if (!m.mesh) {
        dtFree(data);
        error_ = "navigation mesh init failed (out of memory)";
        return false;
    }
    if (const dtStatus st = m.mesh->init(data, dataSize, DT_TILE_FREE_DATA); dtStatusFailed(st)) {
        dtFree(data);  // init failed: the mesh did not take ownership of the data
        m.Free();
        error_ = "navigation mesh init failed (" + NavMeshStatus::Failure(Detail(st)).ToString() + ")";
        return false;
    }
    m.query = dtAllocNavMeshQuery();
    m.crowd = dtAllocCrowd();
    if (!m.query || dtStatusFailed(m.query->init(m.mesh, s.searchNodes)) || !m.crowd ||
        !m.crowd->init(kMaxAgents, kMaxAgentRadius, m.mesh)) {
        m.Free();
        error_ = "navigation query init failed";
        return false;
    }
    m.SetAvoidance();
    const dtMeshTile* tile = static_cast<const dtNavMesh*>(m.mesh)->getTile(0);
    if (!tile || !tile->header) {
        m.Free();
        error_ = "navigation mesh has no tile";
        return false;
    }
    const dtPolyRef base = m.mesh->getPolyRefBase(tile);
    m.doors.assign(static_cast<std::size_t>(doorCount), {});
    m.doorOpen.assign(static_cast<std::size_t>(doorCount), false);
    for (int i = 0; i < polyCount; ++i)
        if (doorOfPoly[static_cast<std::size_t>(i)] >= 0)
            m.doors[static_cast<std::size_t>(doorOfPoly[static_cast<std::size_t>(i)])].push_back(base | static_cast<dtPolyRef>(i));
    m.polygons = polyCount;
    m.searchExtents[0] = m.searchExtents[2] = std::max(kSearchHalfWidth, s.agentRadius * 2);
    m.searchExtents[1] = std::max(kSearchHalfHeight, s.agentHeight);
    m.FilterSlot(NavMesh::AllAreas);
    m.geometry = baked->id;
    return true;
}

std::uint64_t NavMeshData::geometryId() const { return impl_->geometry; }

bool NavMeshData::SamplePosition(const glm::vec3& source, NavMeshHit* hit, float maxDistance, int areaMask) const {
    NavMeshHit h;
    if (!built())
        h.status = NavMeshStatus::Failure(NavMeshStatus::NoMesh);
    else if (!(maxDistance >= 0) || !std::isfinite(maxDistance) || !Finite(source))
        h.status = NavMeshStatus::Failure(NavMeshStatus::InvalidParam);
    else {
        const dtQueryFilter f = MaskFilter(areaMask);
        const float ext[3] = {maxDistance, maxDistance, maxDistance};
        glm::vec3 p;
        dtStatus st = 0;
        const dtPolyRef ref = impl_->Nearest(source, f, ext, &p, &st);
        const float d = ref ? glm::distance(p, source) : 0.0f;
        const int area = ref ? impl_->AreaBit(ref) : 0;
        if (dtStatusFailed(st) || (ref && area == 0))
            h.status = NavMeshStatus::Failure(Detail(st) | NavMeshStatus::LibraryFailure);
        else if (!ref || d > maxDistance + kSampleTolerance)
            h.status = NavMeshStatus::Success();  // asked and answered: nothing that near
        else
            h = {p, {0, 0, 0}, d, area, true, NavMeshStatus::Success()};
    }
    if (hit) *hit = h;
    return h.hit;
}

bool NavMeshData::Raycast(const glm::vec3& source, const glm::vec3& target, NavMeshHit* hit, int areaMask) const {
    // A failed ray stops where it stands.
    NavMeshHit h;
    h.position = source;
    h.hit = true;
    auto fail = [&](unsigned detail) {
        h.status = NavMeshStatus::Failure(detail);
        if (hit) *hit = h;
        return true;
    };
    if (!built()) return fail(NavMeshStatus::NoMesh);
    if (!Finite(source) || !Finite(target)) return fail(NavMeshStatus::InvalidParam);
    const dtQueryFilter f = MaskFilter(areaMask);
    glm::vec3 start;
    dtStatus st = 0;
    const dtPolyRef startRef = impl_->Nearest(source, f, impl_->searchExtents, &start, &st);
    if (dtStatusFailed(st)) return fail(Detail(st));
    if (!startRef) return fail(NavMeshStatus::SourceOffMesh);
    float t = 0;
    float normal[3] = {0, 0, 0};
    dtPolyRef visited[kMaxPathPolys];
    int nvisited = 0;
    st = impl_->query->raycast(startRef, &start.x, &target.x, &f, &t, normal, visited, &nvisited, kMaxPathPolys);
    if (dtStatusFailed(st) || nvisited <= 0) return fail(Detail(st) | NavMeshStatus::LibraryFailure);
    const unsigned detail = Detail(st);
    const bool blocked = t <= 1.0f;
    glm::vec3 p = blocked ? start + (target - start) * t : target;
    // The ray's end on the surface: on the last polygon it crossed, or (when
    // the crossed list was cut short) on the nearest one below it.
    dtPolyRef last = visited[nvisited - 1];
    if (detail & NavMeshStatus::BufferTooSmall) {
        last = impl_->Nearest(p, f, impl_->searchExtents, nullptr, &st);
        if (!last) return fail(Detail(st) | NavMeshStatus::BufferTooSmall | NavMeshStatus::LibraryFailure);
    }
    float onPoly[3];
    st = impl_->query->closestPointOnPoly(last, &p.x, onPoly, nullptr);
    const int area = impl_->AreaBit(last);
    if (dtStatusFailed(st) || area == 0) return fail(Detail(st) | NavMeshStatus::LibraryFailure);
    p.y = onPoly[1];
    h.position = p;
    h.normal = blocked ? ToGlm(normal) : glm::vec3(0.0f);
    h.distance = glm::distance(start, p);
    h.hit = blocked;
    h.mask = area;
    h.status = NavMeshStatus::Success(detail);
    if (hit) *hit = h;
    return blocked;
}

bool NavMeshData::CalculatePath(const glm::vec3& source, const glm::vec3& target, int areaMask, NavMeshPath* path) const {
    NavMeshPath out;
    auto finish = [&](NavMeshStatus q) {
        out.query = q;
        if (q.failed) {
            out.corners.clear();
            out.status = NavMeshPathStatus::PathInvalid;
        }
        const bool ok = out.status != NavMeshPathStatus::PathInvalid;
        if (path) *path = std::move(out);
        return ok;
    };
    if (!built()) return finish(NavMeshStatus::Failure(NavMeshStatus::NoMesh));
    if (!Finite(source) || !Finite(target)) return finish(NavMeshStatus::Failure(NavMeshStatus::InvalidParam));
    const Impl& m = *impl_;
    const dtQueryFilter f = MaskFilter(areaMask);
    glm::vec3 start, end;
    dtStatus st = 0;
    const dtPolyRef startRef = m.Nearest(source, f, m.searchExtents, &start, &st);
    if (dtStatusFailed(st)) return finish(NavMeshStatus::Failure(Detail(st)));
    if (!startRef) return finish(NavMeshStatus::Failure(NavMeshStatus::SourceOffMesh));
    unsigned detail = NavMeshStatus::None;
    dtPolyRef endRef = m.Nearest(target, f, m.searchExtents, &end, &st);
    if (dtStatusFailed(st)) return finish(NavMeshStatus::Failure(Detail(st)));
    if (!endRef) {
        // A target off the mesh still gets a partial path towards the closest point near it.
        const float wide[3] = {kWideTargetSearch, kWideTargetSearch, kWideTargetSearch};
        endRef = m.Nearest(target, f, wide, &end, &st);
        if (dtStatusFailed(st)) return finish(NavMeshStatus::Failure(Detail(st)));
        if (!endRef) return finish(NavMeshStatus::Failure(NavMeshStatus::TargetOffMesh));
        detail |= NavMeshStatus::TargetOffMesh;
    } else if (glm::distance(end, target) > m.searchExtents[1]) {
        detail |= NavMeshStatus::TargetOffMesh;
    }

    dtPolyRef polys[kMaxPathPolys];
    int npolys = 0;
    st = m.query->findPath(startRef, endRef, &start.x, &end.x, &f, polys, &npolys, kMaxPathPolys);
    if (dtStatusFailed(st) || npolys <= 0) return finish(NavMeshStatus::Failure(Detail(st) | NavMeshStatus::LibraryFailure));
    detail |= Detail(st);
    // Short of the end polygon (unreachable, out of nodes, cut): stop at the
    // point of the last polygon reached that is nearest the end.
    glm::vec3 last = end;
    if (polys[npolys - 1] != endRef) {
        detail |= NavMeshStatus::PartialResult;
        st = m.query->closestPointOnPoly(polys[npolys - 1], &end.x, &last.x, nullptr);
        if (dtStatusFailed(st)) return finish(NavMeshStatus::Failure(Detail(st) | NavMeshStatus::LibraryFailure));
    }
    float corners[kMaxCorners * 3];
    int ncorners = 0;
    st = m.query->findStraightPath(&start.x, &last.x, polys, npolys, corners, nullptr, nullptr, &ncorners, kMaxCorners);
    if (dtStatusFailed(st) || ncorners <= 0)
        return finish(NavMeshStatus::Failure(Detail(st) | NavMeshStatus::LibraryFailure));
    detail |= Detail(st);
    for (int i = 0; i < ncorners; ++i) out.corners.push_back(ToGlm(corners + i * 3));
    if (detail & (NavMeshStatus::TargetOffMesh | NavMeshStatus::BufferTooSmall)) detail |= NavMeshStatus::PartialResult;
    out.status = (detail & NavMeshStatus::PartialResult) ? NavMeshPathStatus::PathPartial : NavMeshPathStatus::PathComplete;
    return finish(NavMeshStatus::Success(detail));
}

void NavMeshData::SetDoorOpen(int doorIndex, bool open) {
    if (!built() || doorIndex < 0 || doorIndex >= doorCount()) {
        Debug::LogError("NavMeshData::SetDoorOpen: no door {} (the mesh has {}); call ignored", doorIndex, doorCount());
        return;
    }
    impl_->doorOpen[static_cast<std::size_t>(doorIndex)] = open;
    for (dtPolyRef ref : impl_->doors[static_cast<std::size_t>(doorIndex)])
        if (dtStatusFailed(impl_->mesh->setPolyFlags(ref, open ? (kDoorFlag | kWalkableFlag) : kDoorFlag)))
            Debug::LogError("NavMeshData::SetDoorOpen: door {} polygon {} refused its flags", doorIndex, ref);
}

bool NavMeshData::IsDoorOpen(int doorIndex) const {
    return doorIndex >= 0 && doorIndex < doorCount() && impl_->doorOpen[static_cast<std::size_t>(doorIndex)];
}

NavMeshAgentId NavMeshData::AddAgent(const glm::vec3& position, const NavMeshAgentParams& params) {
    if (!built() || !Finite(position)) return {};
    const dtCrowdAgentParams p = impl_->CrowdParams(params);
    const int slot = impl_->crowd->addAgent(&position.x, &p);
    if (slot < 0 || slot >= kMaxAgents) return {};
    if (impl_->crowd->getAgent(slot)->state == DT_CROWDAGENT_STATE_INVALID) {  // nowhere near the mesh
        impl_->crowd->removeAgent(slot);
        return {};
    }
    const auto i = static_cast<std::size_t>(slot);
    impl_->live[i] = true;
    return {slot + 1, ++impl_->generation[i]};
}

bool NavMeshData::HasAgent(NavMeshAgentId id) const { return impl_->Slot(id) >= 0; }

void NavMeshData::RemoveAgent(NavMeshAgentId id) {
    const int slot = impl_->Checked(id, "RemoveAgent");
    if (slot < 0) return;
    impl_->crowd->removeAgent(slot);
    impl_->Retire(slot);
}

void NavMeshData::UpdateAgent(NavMeshAgentId id, const NavMeshAgentParams& params) {
    const int slot = impl_->Checked(id, "UpdateAgent");
    if (slot < 0) return;
    const dtCrowdAgentParams p = impl_->CrowdParams(params);
    impl_->crowd->updateAgentParameters(slot, &p);
}

bool NavMeshData::SetAgentTarget(NavMeshAgentId id, const glm::vec3& target) {
    const int slot = impl_->Checked(id, "SetAgentTarget");
    if (slot < 0 || !Finite(target)) return false;
    const dtCrowdAgent* ag = impl_->crowd->getAgent(slot);
    const dtQueryFilter* f = impl_->crowd->getFilter(ag->params.queryFilterType);
    glm::vec3 p;
    const dtPolyRef ref = impl_->Nearest(target, *f, impl_->searchExtents, &p);
    if (!ref) return false;
    return impl_->crowd->requestMoveTarget(slot, ref, &p.x);
}

void NavMeshData::ClearAgentTarget(NavMeshAgentId id) {
    const int slot = impl_->Checked(id, "ClearAgentTarget");
    if (slot >= 0) impl_->crowd->resetMoveTarget(slot);
}

glm::vec3 NavMeshData::MoveAgent(NavMeshAgentId id, const glm::vec3& offset) {
    const int slot = impl_->Checked(id, "MoveAgent");
    if (slot < 0) return glm::vec3(0.0f);
    dtCrowdAgent* ag = impl_->crowd->getEditableAgent(slot);
    if (!Finite(offset)) return ToGlm(ag->npos);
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
    if (ag->targetState != DT_CROWDAGENT_TARGET_NONE && ag->targetState != DT_CROWDAGENT_TARGET_FAILED && ag->targetRef &&
        !impl_->crowd->requestMoveTarget(slot, ag->targetRef, ag->targetPos))
        Debug::LogWarning("NavMeshData::MoveAgent: agent {} lost its target when moved", id.index1);
    return ToGlm(ag->npos);
}

NavMeshAgentState NavMeshData::AgentState(NavMeshAgentId id) const {
    NavMeshAgentState s;
    const int slot = impl_->Checked(id, "AgentState");
    if (slot < 0) return s;
    const dtCrowdAgent* ag = impl_->crowd->getAgent(slot);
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

void NavMeshData::StopAgent(NavMeshAgentId id) {
    const int slot = impl_->Checked(id, "StopAgent");
    if (slot < 0) return;
    impl_->crowd->resetMoveTarget(slot);
    dtCrowdAgent* ag = impl_->crowd->getEditableAgent(slot);
    dtVset(ag->vel, 0, 0, 0);
    dtVset(ag->dvel, 0, 0, 0);
    dtVset(ag->nvel, 0, 0, 0);
}

void NavMeshData::UpdateCrowd(float dt) {
    if (built() && dt > 0) impl_->crowd->update(dt, nullptr);
}

}  // namespace engine
