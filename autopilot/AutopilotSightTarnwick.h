#pragma once
#include <cstdint>
#include <glm/vec3.hpp>
#include <vector>

#include "engine/core/Handle.h"

class CharacterTarnwick;
class CollectableItemTarnwick;

namespace engine {
class Camera;
}

// What the autopilot knows of the level, as a person at the screen knows it.
// Positions are world metres; times are game seconds.
//
// - Sight: an opponent is seen while a point of its body lies inside the
//   camera's view, no farther than viewMetres, and a ray from the eye to it
//   meets no wall (the obstacle layer: walls and door leaves). While the scan
//   skill draws it over the world (its body on a see-through layer) it is seen
//   in the view whatever stands between. While the mini-map screen is open,
//   every marker the mini-map shows is seen at its place.
// - Memory: where each opponent was last seen, forgotten memorySeconds after
//   that, when it is seen dead, or when the place was looked at again and it
//   was not there.
// - Search: the walkable floor inside the level's mini-map square is a grid
//   of cells, each with the time it was last in sight; the search goes to the
//   nearest cell not seen for revisitSeconds.
// - Pick-ups count as known once seen, until they are gone.
// It hears nothing. The candidates it is given (the living opponents, the
// pick-ups lying about) are only tested against what the screen shows.
class AutopilotSightTarnwick {
public:
    struct Eye {
        glm::vec3 position{0.0f};
        glm::vec3 forward{0.0f, 0.0f, 1.0f};
        float verticalFovDegrees = 60.0f;
        float aspect = 16.0f / 9.0f;
    };
    struct Known {
        engine::Handle<CharacterTarnwick> who;
        glm::vec3 lastAt{0.0f};  // where it was last seen (its feet)
        float lastSeen = 0.0f;
        bool inSight = false;    // seen at the last look
        bool byScan = false;     // through the scan's see-through drawing at the last look
    };
    struct Cell {
        glm::vec3 at{0.0f};  // on the navigation mesh
        float seenAt = -1e9f;
        bool unreachable = false;
    };

    // Tunables (the skill grades set them).
    float viewMetres = 30.0f;      // farther than this nothing is made out
    float memorySeconds = 10.0f;   // an opponent not seen again for this long is forgotten
    float revisitSeconds = 45.0f;  // a cell seen this long ago is worth a look again
    float cellMetres = 3.0f;       // grid spacing of the search
    float nearMetres = 2.0f;       // what lies this near is seen whatever the view (it is underfoot)
    float cellSightMetres = 18.0f; // cells farther than this do not count as looked at

    // A fresh level: cells over the square of side 2 × halfSide centred at
    // `centre` (the mini-map camera's view), on the mesh within half a cell.
    void BuildCells(const glm::vec3& centre, float halfSide);
    // Forgets everything (a new game).
    void Reset();

    // One look from `eye` at time `now`: the opponents among `opponents`
    // (living or not; null entries skipped), and the pick-ups among `items`.
    // `scanShows(c)` tells whether the scan draws c over the world; may be empty.
    // `self` is the looker's own position (its cells underfoot count as seen).
    template <class ScanShows>
    void Look(const Eye& eye, const glm::vec3& self, const std::vector<CharacterTarnwick*>& opponents,
              const std::vector<CollectableItemTarnwick*>& items, float now, ScanShows&& scanShows) {
        BeginLook(now);
        for (CharacterTarnwick* c : opponents)
            if (c) See(c, eye, self, now, scanShows(*c));
        for (CollectableItemTarnwick* item : items)
            if (item) SeeItem(item, eye, self);
        LookAtCells(eye, self, now);
        EndLook(now);
    }
    // The mini-map screen is open: each opponent among `shown` is seen at its place.
    void LookAtMiniMap(const std::vector<CharacterTarnwick*>& shown, float now);
    // The looker arrived where it remembered `who`: if it is not in sight, it is forgotten.
    void ArrivedAt(const CharacterTarnwick* who);

    const std::vector<Known>& known() const { return known_; }
    const Known* Find(const CharacterTarnwick* who) const;
    bool InSight(const CharacterTarnwick* who) const;
    bool KnowsItem(const CollectableItemTarnwick* item) const;
    std::vector<Cell>& cells() { return cells_; }
    const std::vector<Cell>& cells() const { return cells_; }

    // True when `point` lies in the eye's view within maxMetres and the ray to it meets no wall.
    static bool Visible(const Eye& eye, const glm::vec3& point, float maxMetres);
    // Only the view test (no ray).
    static bool InView(const Eye& eye, const glm::vec3& point, float maxMetres);
    // The eye of a camera: its place, its forward, its lens.
    static Eye EyeOf(const engine::Camera& camera);

    // The cell to search next from `from`: the nearest (straight distance plus
    // a little of `jitter`, 0..1 per cell, for variety) not seen for
    // revisitSeconds and not known unreachable; the longest unseen when every
    // cell was seen lately. Null without cells.
    Cell* NextCell(const glm::vec3& from, float now, float jitter01);

private:
    void BeginLook(float now);
    void See(CharacterTarnwick* c, const Eye& eye, const glm::vec3& self, float now, bool scanned);
    void SeeItem(CollectableItemTarnwick* item, const Eye& eye, const glm::vec3& self);
    void LookAtCells(const Eye& eye, const glm::vec3& self, float now);
    void EndLook(float now);
    Known& Entry(CharacterTarnwick* c);

    std::vector<Known> known_;
    std::vector<engine::Handle<CollectableItemTarnwick>> items_;
    std::vector<Cell> cells_;
    // The fresh cells of the levels met so far, by what they were made from:
    // a level loaded again has the same mesh geometry, and its cells cost no
    // mesh queries. Bounded by kKeptFloorPlans, oldest dropped.
    struct FloorPlan {
        std::uint64_t geometry = 0;  // engine::NavMesh::ActiveGeometryId
        glm::vec3 centre{0.0f};
        float halfSide = 0.0f, cellMetres = 0.0f;
        std::vector<Cell> cells;
    };
    static constexpr std::size_t kKeptFloorPlans = 16;
    std::vector<FloorPlan> floorPlans_;
};
