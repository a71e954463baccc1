#pragma once
#include "engine/core/Event.h"

namespace engine {

class Engine;

// Commits the current store at the end of every frame of one engine, when the
// application pauses and when it quits. Must not outlive the engine.
class StoreAutoCommit {
public:
    explicit StoreAutoCommit(Engine& engine);
    ~StoreAutoCommit();
    StoreAutoCommit(const StoreAutoCommit&) = delete;
    StoreAutoCommit& operator=(const StoreAutoCommit&) = delete;

private:
    Engine& engine_;
    int hook_;
    EventToken pause_;
    EventToken quit_;
};

}  // namespace engine
