#pragma once
#include <string>

namespace engine {
class GameObject;
}

// Gives a built level its look: renderers on its floors, walls, obstacles and
// props, crate models on its breakable boxes, door leaves in its doorways,
// and the level's own sky and ambient light. Drawing only: colliders and
// the navigation mesh are left as they are. Safe headless.
class LevelDressingTarnwick {
public:
    static void Dress(engine::GameObject& levelRoot);
    // Sets the render settings' sky and ambient light for a level by name
    // (unknown names get one of the palettes by hash).
    static void ApplySky(const std::string& levelName);
};
