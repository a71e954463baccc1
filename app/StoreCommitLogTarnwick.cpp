/*
 * Follows five progress values from a hook in the store-commit phase and prints them when they
 * change. The hook captures this, so the object stays registered from construction until its
 * destructor removes the hook.
 */
#include "app/StoreCommitLogTarnwick.h"

#include <cstdio>

#include "data/DataManagerTarnwick.h"
#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/storage/KeyValueStore.h"

StoreCommitLogTarnwick::StoreCommitLogTarnwick(engine::Engine& engine) : engine_(engine) {
    hook_ = engine_.AddHook(engine::FramePhase::StoreCommit, [this] { BeforeCommit(); });
}

StoreCommitLogTarnwick::~StoreCommitLogTarnwick() { engine_.RemoveHook(hook_); }

void StoreCommitLogTarnwick::BeforeCommit() {
    const DataManagerTarnwick* data = DataManagerTarnwick::Ins();
    // Stays silent until the data is loaded and a store is current.
    if (!data || !data->IsDataLoaded || !engine::KeyValueStore::Current()) return;
    const std::array<int, 5> now{data->Coin(), data->Key(), data->MoveSpeedLevel(), data->AttackSpeedLevel(),
                                 data->CurrentLevel()};
    // printed_ is needed because last_ starts as all zeros, which real progress could equal; the
    // first line would then be missing.
    if (printed_ && now == last_) return;
    printed_ = true;
    last_ = now;
    std::printf("committed: frame %ld coins %d keys %d move speed level %d attack speed level %d level %d\n",
                engine::Time::frameCount(), now[0], now[1], now[2], now[3], now[4]);
    std::fflush(stdout);
}
