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
    // ownSky false keeps the sky's colours as they are (the game's controller
    // picks one at each level load) and sets only the ambient light and land.
    static void Dress(engine::GameObject& levelRoot, bool ownSky = true);
    // Sets the render settings' sky, ambient light and land for a level by
    // name (unknown names get one of the palettes by hash).
    static void ApplySky(const std::string& levelName);
    // The ambient light and the land only.
    static void ApplyGround(const std::string& levelName);
};
