/*
 * Derives the number of pick-ups taken by comparing successive snapshots of the pool's idle copies
 * and by watching the map's laid-out items. Begin takes the baseline snapshot and lists those
 * items; each Poll then scans again and adds what is new. Until Begin has run, Poll does nothing.
 */
#include "app/PickUpCounterTarnwick.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "foundation/PoolObjects.h"
#include "game/CollectableItemTarnwick.h"
#include "game/MapTarnwick.h"

using FerroExtension::Common::PoolObjects;

void PickUpCounterTarnwick::Begin(MapTarnwick* map) {
    count_ = 0;
    idle_.clear();
    seen_.clear();
    placed_.clear();
    // With idle_ just cleared, a counting scan would add every collected copy left from before;
    // this one only records them.
    Scan(false);
    if (map)
        if (engine::Scene* scene = map->gameObject()->scene())
            for (engine::GameObject* root : scene->GetRootGameObjects())
                for (CollectableItemTarnwick* item : root->GetComponentsInChildren<CollectableItemTarnwick>())
                    if (!item->IsAvailable() && !item->IsCollected()) placed_.emplace_back(item);
    counting_ = true;
}

void PickUpCounterTarnwick::Poll() {
    if (!counting_) return;
    Scan(true);
    for (auto it = placed_.begin(); it != placed_.end();) {
        CollectableItemTarnwick* item = it->Get();
        if (item && item->IsCollected() && !item->IsAvailable()) {
            ++count_;
            // Dropping the item here keeps the next poll from counting it again.
            it = placed_.erase(it);
        } else if (!item) {
            it = placed_.erase(it);
        } else {
            ++it;
        }
    }
}

void PickUpCounterTarnwick::Scan(bool count) {
    PoolObjects* pool = PoolObjects::Ins();
    if (!pool) return;
    std::vector<int>& idle = scanning_;
    idle.clear();
    for (const auto& [name, queue] : pool->instantiatedObjects) {
        auto known = isPickUpQueue_.find(name);
        if (known != isPickUpQueue_.end() && !known->second) continue;
        QueueSeen& last = seen_[name];
        // A dead handle fails the comparison, so its queue is read afresh.
        const bool same = last.copies.size() == queue.size() &&
                          std::equal(queue.begin(), queue.end(), last.copies.begin(),
                                     [](const auto& a, const auto& b) { return a == b && a.Get() != nullptr; });
        if (same && !last.ids.empty()) {
            // These ids must still enter the new snapshot, or the copies would count again once
            // their queue changes.
            idle.insert(idle.end(), last.ids.begin(), last.ids.end());
            continue;
        }
        last.copies.assign(queue.begin(), queue.end());
        last.ids.clear();
        bool pickUps = false, seen = false;
        for (const auto& handle : queue) {
            FerroExtension::Common::RecylableObject* copy = handle.Get();
            seen = seen || copy;
            auto* item = dynamic_cast<CollectableItemTarnwick*>(copy);
            if (!item) continue;
            pickUps = true;
            const int id = item->GetInstanceID();
            idle.push_back(id);
            last.ids.push_back(id);
            // If idle_ holds 4 and 9 and the queue now has 4, 9 and 12, only 12 can raise count_.
            if (count && item->IsCollected() && !std::binary_search(idle_.begin(), idle_.end(), id)) ++count_;
        }
        // A queue's kind is known once it has held a live copy.
        if (seen && known == isPickUpQueue_.end()) isPickUpQueue_[name] = pickUps;
    }
    // The next scan's binary search needs sorted ids, and the queues are visited in no particular
    // order.
    std::sort(idle.begin(), idle.end());
    idle_.swap(idle);
}
