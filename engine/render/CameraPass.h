#pragma once
#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <vector>

#include "engine/render/Camera.h"

namespace engine {

class Material;
class Mesh;
class Renderer;
class RenderTexture;

// One mesh drawn with one material. Pointers are valid for the frame only.
struct DrawItem {
    const Mesh* mesh = nullptr;
    const Material* material = nullptr;
    const Renderer* renderer = nullptr;
    glm::mat4 localToWorld{1.0f};
    int queue = 2000;
    float distance = 0.0f;  // from the camera to the item's centre, metres
};

// What one camera draws this frame, in drawing order.
struct CameraPass {
    const Camera* camera = nullptr;
    RenderTexture* target = nullptr;  // null: the screen
    int x = 0, y = 0, width = 1, height = 1;  // viewport in pixels from the bottom left
    CameraClearFlags clear = CameraClearFlags::Skybox;
    glm::vec4 clearColor{0.0f};
    glm::mat4 view{1.0f}, projection{1.0f};
    glm::vec3 position{0.0f};
    std::vector<DrawItem> opaque;       // queues up to 2500: by queue, then front to back
    std::vector<DrawItem> transparent;  // queues above 2500: by queue, then back to front
};

}  // namespace engine
