#pragma once
#include <string>

namespace engine {
class Engine;
}

// The show-case for --demo-level K: level K dressed, a dozen of the game's
// characters walking its navigation mesh (hiders in catalog skins, hats and
// weapons, seekers as their creatures) and attacking now and then with
// swings, pooled bullets and arrows, pets following their owners, pick-ups
// on the item points, one hider see-through, one seeker seen through walls,
// now and then one falling into its ragdoll and getting up again, doors
// swinging, and the camera blending between an overview and a follow view
// (see DemoDirectorTarnwick for the keys). The catalog records are read from
// the content folder the game would use.
class DemoTarnwick {
public:
    // False with a reason when level K cannot be loaded.
    static bool Build(engine::Engine& engine, int level, std::string& error);
};
