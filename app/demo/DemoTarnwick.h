#pragma once
#include <string>

namespace engine {
class Engine;
}

// The show-case for --demo-level K: level K dressed, a dozen characters of
// every kind walking its navigation mesh, pets trotting after their owners,
// pick-ups on the item points, one character see-through, one seen through
// walls, now and then one falling into its ragdoll and getting up again,
// doors swinging, and the camera blending between an overview and a
// follow view (see DemoDirectorTarnwick for the keys).
class DemoTarnwick {
public:
    // False with a reason when level K cannot be loaded.
    static bool Build(engine::Engine& engine, int level, std::string& error);
};
