#pragma once

namespace engine {
class Scene;
}

// Builds the main scene (build index 0): one object per manager, in a fixed order.
class MainSceneTarnwick {
public:
    static constexpr int kBuildIndex = 0;
    // What the command line hands to the managers when the scene is built.
    struct Settings {
        bool devUnlockAll = false;  // the progress store's developer setting isHack (--dev-unlock-all)
    };
    // Registers the builder with a copy of the settings; a later call replaces it.
    static void Register(const Settings& settings);
    static void Build(engine::Scene& scene, const Settings& settings);
};
