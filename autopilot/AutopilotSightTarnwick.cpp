/*
 * Keeps what the autopilot knows of characters, items and floor cells, taking in only what a
 * person at the camera could notice. A look starts with BeginLook, which lowers the per-look
 * flags; See, LookAtMiniMap, SeeItem and LookAtCells then renew entries, and EndLook drops what is
 * gone or too old. Sight is a view-cone test followed by a ray against obstacles. BuildCells lays
 * the grid whose sighting times LookAtCells writes and NextCell reads to choose where to search.
 */
#include "autopilot/AutopilotSightTarnwick.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <limits>

#include "characters/CharacterTarnwick.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/navigation/NavMesh.h"
#include "engine/navigation/NavMeshHit.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "game/CollectableItemTarnwick.h"
#include "game/vocabulary/LayerConstantsTarnwick.h"

namespace {
// Points of a standing body looked for: the chest and the head, metres above the feet.
constexpr float kBodyHeights[] = {1.0f, 1.6f};
// A ray that ends this short of its point: the point's own shape is not a wall in the way.
constexpr float kRayShort = 0.3f;
// Walls and door leaves stop sight; floors, triggers and characters do not.
constexpr int kSightMask = 1 << LayerConstantsTarnwick::OBSTACLE_LAYER;
// A cell is looked at through the air above it at this height.
constexpr float kCellLookHeight = 0.8f;
// Cells looked at per look at most (the nearest first): the rest wait for the next look.
constexpr int kCellsPerLook = 24;

float FlatDistance(const glm::vec3& a, const glm::vec3& b) {
    const float dx = a.x - b.x, dz = a.z - b.z;
    return std::sqrt(dx * dx + dz * dz);
}
}  // namespace

// The cells themselves stay; a sighting time this far in the past makes each one due for a visit
// again.
void AutopilotSightTarnwick::Reset() {
    known_.clear();
    items_.clear();
    for (Cell& c : cells_) c.seenAt = -1e9f;
}

// Characters and items are forgotten along with the old floor, even when the sizes are unusable
// and no cells get built.
void AutopilotSightTarnwick::BuildCells(const glm::vec3& centre, float halfSide) {
    cells_.clear();
    known_.clear();
    items_.clear();
    // Written as negated comparisons so that NaN is turned away too.
    if (!(halfSide > 0.0f) || !(cellMetres > 0.1f)) return;
    const std::uint64_t geometry = engine::NavMesh::ActiveGeometryId();
    // A kept plan is reused only when the mesh and all three sizes match exactly. Plans are stored
    // straight after building, so the copied cells carry no sightings from an earlier search.
    for (const FloorPlan& plan : floorPlans_)
        if (geometry != 0 && plan.geometry == geometry && plan.centre == centre && plan.halfSide == halfSide &&
            plan.cellMetres == cellMetres) {
            cells_ = plan.cells;
            return;
        }
    // Steps per side, so one more point than steps: a half side of 30 m with 2 m cells gives 30
    // steps and 31 x 31 points.
    const int n = std::min(200, static_cast<int>(std::ceil(2.0f * halfSide / cellMetres)));
    for (int i = 0; i <= n; ++i)
        for (int j = 0; j <= n; ++j) {
            const glm::vec3 p{centre.x - halfSide + static_cast<float>(i) * cellMetres, centre.y,
                              centre.z - halfSide + static_cast<float>(j) * cellMetres};
            engine::NavMeshHit hit;
            // Any height: the mini-map looks straight down on every storey.
            if (!engine::NavMesh::SamplePosition({p.x, p.y, p.z}, &hit, 60.0f, engine::NavMesh::AllAreas)) continue;
            // The nearest mesh point may lie well aside. With 2 m cells, a hit 1.2 m away belongs
            // to a neighbouring grid point, or to floor outside the grid.
            if (FlatDistance(hit.position, p) > cellMetres * 0.5f) continue;
            // Two grid points can be drawn to almost the same spot, for instance both to the rim
            // of a narrow floor; one cell is enough there.
            const bool twice = std::any_of(cells_.begin(), cells_.end(), [&](const Cell& c) {
                return glm::distance(c.at, hit.position) < cellMetres * 0.5f;
            });
            if (!twice) cells_.push_back({hit.position});
        }
    // Id 0 never matches in the lookup above, so keeping such a plan would only push out a usable
    // one.
    if (geometry == 0) return;
    if (floorPlans_.size() >= kKeptFloorPlans) floorPlans_.erase(floorPlans_.begin());
    floorPlans_.push_back({geometry, centre, halfSide, cellMetres, cells_});
}

AutopilotSightTarnwick::Eye AutopilotSightTarnwick::EyeOf(const engine::Camera& camera) {
    Eye eye;
    eye.position = camera.transform().position();
    eye.forward = camera.transform().forward();
    eye.verticalFovDegrees = camera.fieldOfView;
    const float aspect = camera.aspect();
    // An aspect of zero would shrink the view's width to nothing in InView.
    eye.aspect = aspect > 0.0f ? aspect : 16.0f / 9.0f;
    return eye;
}

// Compares the point's sideways and upward offsets with the half width and half height of the view
// at its depth. With a 60 degree field and 16:9, a point 10 m ahead is in view up to about 5.8 m
// above or below the axis and 10.3 m to either side. Walls are not considered.
bool AutopilotSightTarnwick::InView(const Eye& eye, const glm::vec3& point, float maxMetres) {
    const glm::vec3 d = point - eye.position;
    const float distance = glm::length(d);
    if (distance > maxMetres) return false;
    if (distance < 1e-3f) return true;
    glm::vec3 f = eye.forward;
    if (glm::length(f) < 1e-4f) return false;
    f = glm::normalize(f);
    const float ahead = glm::dot(d, f);
    if (ahead <= 0.05f) return false;
    // The view's right and up from its forward (world up unless it looks straight up or down).
    glm::vec3 right = glm::cross(f, glm::vec3(0, 1, 0));
    // Normalizing a zero cross product would give NaN and fail both comparisons below.
    if (glm::length(right) < 1e-4f) right = glm::vec3(1, 0, 0);
    right = glm::normalize(right);
    const glm::vec3 up = glm::normalize(glm::cross(right, f));
    const float halfV = std::tan(glm::radians(eye.verticalFovDegrees) * 0.5f);
    const float halfH = halfV * eye.aspect;
    return std::fabs(glm::dot(d, up)) <= ahead * halfV && std::fabs(glm::dot(d, right)) <= ahead * halfH;
}

bool AutopilotSightTarnwick::Visible(const Eye& eye, const glm::vec3& point, float maxMetres) {
    if (!InView(eye, point, maxMetres)) return false;
    const glm::vec3 d = point - eye.position;
    const float distance = glm::length(d);
    // Also keeps the ray length positive and the division below away from zero. A point 5 m off
    // gets a ray of 4.7 m.
    if (distance <= kRayShort) return true;
    return !engine::Physics::Raycast(eye.position, d / distance, distance - kRayShort, kSightMask);
}

// Position and time of the last sighting stay, so a character out of view is still remembered.
void AutopilotSightTarnwick::BeginLook(float) {
    for (Known& k : known_) {
        k.inSight = false;
        k.byScan = false;
    }
}

AutopilotSightTarnwick::Known& AutopilotSightTarnwick::Entry(CharacterTarnwick* c) {
    for (Known& k : known_)
        if (k.who.Get() == c) return k;
    known_.push_back({engine::Handle<CharacterTarnwick>(c)});
    return known_.back();
}

// Being near counts without view or ray, the 2 m height limit keeping other storeys out. A scanned
// character needs only the view cone, through walls and at any distance; others must be visible
// and have a clear ray to chest or head. When unseen, the entry keeps its old place and time.
void AutopilotSightTarnwick::See(CharacterTarnwick* c, const Eye& eye, const glm::vec3& self, float now,
                                 bool scanned) {
    const glm::vec3 feet = c->transform().position();
    bool seen = false, byScan = false;
    if (FlatDistance(feet, self) < nearMetres && std::fabs(feet.y - self.y) < 2.0f) seen = true;
    for (float h : kBodyHeights) {
        if (seen) break;
        const glm::vec3 p = feet + glm::vec3(0, h, 0);
        if (scanned && InView(eye, p, std::numeric_limits<float>::max())) seen = byScan = true;
        else if (c->IsVisible && Visible(eye, p, viewMetres)) seen = true;
    }
    if (!seen) return;
    Known& k = Entry(c);
    k.lastAt = feet;
    k.lastSeen = now;
    k.inSight = true;
    k.byScan = byScan;
}

// Renews place and time but leaves inSight alone: a dot on the map is not a sighting.
void AutopilotSightTarnwick::LookAtMiniMap(const std::vector<CharacterTarnwick*>& shown, float now) {
    for (CharacterTarnwick* c : shown) {
        if (!c) continue;
        Known& k = Entry(c);
        k.lastAt = c->transform().position();
        k.lastSeen = now;
    }
}

void AutopilotSightTarnwick::SeeItem(CollectableItemTarnwick* item, const Eye& eye, const glm::vec3& self) {
    if (KnowsItem(item)) return;
    const glm::vec3 at = item->transform().position();
    if (FlatDistance(at, self) < nearMetres || Visible(eye, at, viewMetres))
        items_.emplace_back(item);
}

void AutopilotSightTarnwick::LookAtCells(const Eye& eye, const glm::vec3& self, float now) {
    // The nearest cells first; a look has a budget of rays.
    std::vector<std::pair<float, Cell*>> near;
    for (Cell& c : cells_) {
        const float d = FlatDistance(c.at, self);
        if (d < nearMetres) {
            c.seenAt = now;
            continue;
        }
        // Cells seen within the last second are left out, so the rays go to staler ones.
        if (d <= cellSightMetres && c.seenAt < now - 1.0f) near.emplace_back(d, &c);
    }
    std::sort(near.begin(), near.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    int rays = 0;
    for (const auto& [d, c] : near) {
        const glm::vec3 p = c->at + glm::vec3(0, kCellLookHeight, 0);
        if (!InView(eye, p, cellSightMetres)) continue;
        // Only cells inside the view cone use up the budget. A blocked cell keeps its old time and
        // is tried again next look.
        if (++rays > kCellsPerLook) break;
        if (Visible(eye, p, cellSightMetres)) c->seenAt = now;
    }
}

// Runs after the sightings, since it relies on this look's inSight flags and times. A character
// that died unseen stays known until the memory runs out.
void AutopilotSightTarnwick::EndLook(float now) {
    std::erase_if(known_, [&](const Known& k) {
        const CharacterTarnwick* c = k.who.Get();
        if (!c) return true;
        // Seen dead: a person sees the body fall.
        if (k.inSight && !c->IsAlive) return true;
        return now - k.lastSeen > memorySeconds;
    });
    std::erase_if(items_, [](const engine::Handle<CollectableItemTarnwick>& h) {
        const CollectableItemTarnwick* item = h.Get();
        return !item || !item->gameObject()->activeInHierarchy() || item->IsCollected();
    });
}

// The remembered place was reached and the character is not there, so the memory is dropped; one
// in sight has a fresh position and stays.
void AutopilotSightTarnwick::ArrivedAt(const CharacterTarnwick* who) {
    std::erase_if(known_, [who](const Known& k) { return k.who.Get() == who && !k.inSight; });
}

// The pointer leads into known_, so don't hold it across looks: EndLook may erase the entry.
const AutopilotSightTarnwick::Known* AutopilotSightTarnwick::Find(const CharacterTarnwick* who) const {
    for (const Known& k : known_)
        if (k.who.Get() == who) return &k;
    return nullptr;
}

bool AutopilotSightTarnwick::InSight(const CharacterTarnwick* who) const {
    const Known* k = Find(who);
    return k && k->inSight;
}

bool AutopilotSightTarnwick::KnowsItem(const CollectableItemTarnwick* item) const {
    return std::any_of(items_.begin(), items_.end(), [item](const auto& h) { return h.Get() == item; });
}

// Picks the nearest cell not seen for revisitSeconds, else the one unseen the longest. Null when
// there are no cells or all are unreachable.
AutopilotSightTarnwick::Cell* AutopilotSightTarnwick::NextCell(const glm::vec3& from, float now, float jitter01) {
    Cell* best = nullptr;
    float bestScore = std::numeric_limits<float>::max();
    Cell* oldest = nullptr;
    for (Cell& c : cells_) {
        if (c.unreachable) continue;
        if (!oldest || c.seenAt < oldest->seenAt) oldest = &c;
        if (now - c.seenAt < revisitSeconds) continue;
        // A little variety that stays the same for a cell within one choice.
        const float spread = std::fmod(std::fabs(c.at.x * 12.9898f + c.at.z * 78.233f) * 43.7585f + jitter01, 1.0f);
        // The spread adds less than one cell size, so it only reorders cells at similar distances.
        // With 2 m cells, 6 m and spread 0.9 scores 7.8 and loses to 7 m with spread 0.2, which
        // scores 7.4.
        const float score = FlatDistance(c.at, from) + spread * cellMetres;
        if (score < bestScore) {
            bestScore = score;
            best = &c;
        }
    }
    return best ? best : oldest;
}
