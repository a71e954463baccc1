#pragma once
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/Handle.h"

class CollectableItemTarnwick;
class MapTarnwick;
namespace FerroExtension::Common {
class RecylableObject;
}

// Counts the pick-ups the player takes, without a hook in the game: only the
// player collects, and a collected pick-up goes back to the pool marked
// collected (a pick-up recycled for another reason is not marked), while an
// item laid out in the level and never spawned is hidden marked collected.
// So a copy newly idle in the pool and marked collected, or a laid-out item
// newly marked, is one pick-up. Poll once a frame; a copy collected and spawned
// again within one frame would be missed.
class PickUpCounterTarnwick {
public:
    // Starts a count at zero for a game on `map` (may be null): what is idle
    // now was collected before, and the map's laid-out items are listed.
    void Begin(MapTarnwick* map);
    void Poll();
    int count() const { return count_; }

private:
    // Ids of the pool's idle pick-up copies at the last poll, sorted; and the
    // scratch list of the poll under way (kept for its capacity: a poll a frame).
    std::vector<int> idle_, scanning_;
    std::vector<engine::Handle<CollectableItemTarnwick>> placed_;
    std::unordered_map<std::string, bool> isPickUpQueue_;  // pool queue name: holds pick-ups
    // Per pick-up queue, its copies at the last scan and their ids: a queue
    // that holds the same live copies as then has none newly idle, so its
    // copies are not looked at one by one again.
    struct QueueSeen {
        std::vector<engine::Handle<FerroExtension::Common::RecylableObject>> copies;
        std::vector<int> ids;
    };
    std::unordered_map<std::string, QueueSeen> seen_;
    int count_ = 0;
    bool counting_ = false;
    void Scan(bool count);
};
