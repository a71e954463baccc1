#pragma once

namespace engine {
class Scene;
}

// Builds the main scene (build index 0): one object per manager, in a fixed order.
class MainSceneTarnwick {
public:
    static constexpr int kBuildIndex = 0;
    // Scene data of the progress store's developer setting isHack (--dev-unlock-all).
    static inline bool devUnlockAll = false;
    static void Register();
    static void Build(engine::Scene& scene);
};
