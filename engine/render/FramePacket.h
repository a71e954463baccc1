#pragma once
#include <glm/vec3.hpp>
#include <vector>

#include "engine/render/CameraPass.h"
#include "engine/render/RenderSettings.h"

namespace engine {

// Everything a backend draws one frame from, gathered by DrawListBuilder from
// the scene: a backend reads no scene-wide state of its own. Pointers inside
// (cameras, meshes, materials, targets) are valid for the frame only.
struct FramePacket {
    std::vector<CameraPass> passes;  // in drawing order
    // The first enabled light: the unit direction towards it, and its colour
    // times its intensity. Without a light: straight up, black.
    glm::vec3 toLight{0.0f, 1.0f, 0.0f};
    glm::vec3 lightColor{0.0f};
    // The sky, ambient light and land, copied when the frame is built.
    RenderSettings settings;
    // The window's drawable area in pixels (at least 1 x 1).
    int screenWidth = 1280, screenHeight = 720;
};

}  // namespace engine
