#include "app/StoreCommitLogTarnwick.h"

#include <cstdio>
#include <variant>

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/storage/KeyValueStore.h"

StoreCommitLogTarnwick::StoreCommitLogTarnwick(engine::Engine& engine) : engine_(engine) {
    hook_ = engine_.AddHook(engine::FramePhase::StoreCommit, [this] { BeforeCommit(); });
}

StoreCommitLogTarnwick::~StoreCommitLogTarnwick() { engine_.RemoveHook(hook_); }

void StoreCommitLogTarnwick::BeforeCommit() {
    engine::KeyValueStore* store = engine::KeyValueStore::Current();
    if (!store) return;
    std::array<int, kKeys.size()> now{};
    for (std::size_t i = 0; i < kKeys.size(); ++i)
        if (const engine::KeyValueStore::Value* v = store->Find(kKeys[i]))
            if (const int* n = std::get_if<int>(v)) now[i] = *n;
    if (printed_ && now == last_) return;
    printed_ = true;
    last_ = now;
    std::printf("committed: frame %ld coins %d keys %d move speed level %d attack speed level %d level %d\n",
                engine::Time::frameCount(), now[0], now[1], now[2], now[3], now[4]);
    std::fflush(stdout);
}
