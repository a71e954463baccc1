#pragma once
#include "engine/core/StaticSlot.h"

namespace engine {
class Scene;
}

// Builds the main scene (build index 0): one object per manager, in a fixed order.
class MainSceneTarnwick {
public:
    static constexpr int kBuildIndex = 0;
    // Scene data of the progress store's developer setting isHack (--dev-unlock-all).
    static inline engine::StaticSlot<bool> devUnlockAll;
    static void Register();
    static void Build(engine::Scene& scene);
};
