#pragma once
#include <glm/vec3.hpp>

namespace engine {

// Scene-wide look: the gradient sky (a level picks its own when it loads) and
// the ambient light. Colours are RGB in 0..1.
class RenderSettings {
public:
    glm::vec3 skyTop{0.25f, 0.47f, 0.85f};
    glm::vec3 skyHorizon{0.72f, 0.84f, 0.95f};
    glm::vec3 skyBottom{0.45f, 0.45f, 0.48f};
    // Ambient light from above and from below; normals blend between them.
    glm::vec3 ambientSky{0.42f, 0.46f, 0.55f};
    glm::vec3 ambientGround{0.25f, 0.23f, 0.21f};
    // Flat land out to the horizon at `landHeight` (metres), drawn with the
    // sky: lit as an upward surface, it needs no geometry and costs no more
    // than the sky. Off by default; when the camera is below it, none shows.
    bool land = false;
    glm::vec3 landColor{0.36f, 0.56f, 0.26f};
    float landHeight = 0.0f;

    static RenderSettings& Current();
    static void Reset() { Current() = RenderSettings{}; }
};

}  // namespace engine
