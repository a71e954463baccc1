/*
 * Answers asset loads from a cache keyed by type and path, then from that type's loaders in the
 * order they were added, and completes queued requests of earlier frames.
 */
#include "engine/core/Resources.h"

#include "engine/core/Engine.h"

namespace engine {

Resources& Resources::Instance() { return Engine::Get().resources(); }

std::shared_ptr<void> Resources::LoadAny(std::type_index type, const std::string& path) {
    auto key = std::make_pair(type, path);
    if (auto it = cache_.find(key); it != cache_.end()) return it->second;
    auto lit = loaders_.find(type);
    if (lit == loaders_.end()) return nullptr;
    for (auto& loader : lit->second) {
        if (auto asset = loader(path)) {
            // Only hits are cached, so a loader added later can still answer a path that failed
            // before.
            cache_[key] = asset;
            return asset;
        }
    }
    return nullptr;
}

void Resources::ProcessPending(long frame) {
    frame_ = frame;
    if (pending_.empty()) return;
    std::vector<Pending> due;
    for (auto it = pending_.begin(); it != pending_.end();) {
        if (it->frame < frame) {
            due.push_back(std::move(*it));
            it = pending_.erase(it);
        } else {
            ++it;
        }
    }
    // Runs from a separate list because a callback may call LoadAsync, which appends to pending_.
    for (auto& p : due) p.complete();
}

}  // namespace engine
