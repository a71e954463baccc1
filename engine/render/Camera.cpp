/*
 * Keeps enabled cameras listed in RenderScene and turns their settings into pixel sizes, matrices
 * and conversions between world and screen. Both conversions use the same two matrices and pixel
 * size, so a change to either matrix moves drawing and picking together.
 */
#include "engine/render/Camera.h"

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/GameObject.h"
#include "engine/render/RenderScene.h"
#include "engine/render/RenderTexture.h"

namespace engine {

// Leaves no dangling pointer in the scene's list. Remove can therefore run for a camera that
// OnDisable has already taken out.
Camera::~Camera() { RenderScene::Remove(this); }
void Camera::OnEnable() { RenderScene::Add(this); }
void Camera::OnDisable() { RenderScene::Remove(this); }

int Camera::pixelWidth() const {
    int w = targetTexture ? targetTexture->width() : RenderScene::screenWidth();
    // Rounds to the nearest pixel: half of 1281 gives 641. The minimum of 1 keeps aspect() from
    // dividing by zero.
    return std::max(1, static_cast<int>(static_cast<float>(w) * rect.z + 0.5f));
}

int Camera::pixelHeight() const {
    int h = targetTexture ? targetTexture->height() : RenderScene::screenHeight();
    return std::max(1, static_cast<int>(static_cast<float>(h) * rect.w + 0.5f));
}

float Camera::aspect() const { return static_cast<float>(pixelWidth()) / static_cast<float>(pixelHeight()); }

glm::mat4 Camera::worldToCameraMatrix() const {
    // Scale does not affect the view.
    glm::mat4 m = glm::translate(glm::mat4(1.0f), transform().position()) * glm::mat4_cast(transform().rotation());
    return glm::inverse(m);
}

glm::mat4 Camera::projectionMatrix() const {
    // The engine's frame is left-handed: the view looks along +Z.
    if (orthographic) {
        // Both are half sizes: a size of 5 at 16:9 shows 10 m by about 17.8 m.
        float h = orthographicSize, w = h * aspect();
        return glm::orthoLH_NO(-w, w, -h, h, nearClipPlane, farClipPlane);
    }
    return glm::perspectiveLH_NO(glm::radians(fieldOfView), aspect(), nearClipPlane, farClipPlane);
}

glm::vec3 Camera::WorldToScreenPoint(const glm::vec3& world) const {
    glm::vec4 view = worldToCameraMatrix() * glm::vec4(world, 1.0f);
    glm::vec4 clip = projectionMatrix() * view;
    // In perspective w is 0 for a point level with the camera; the tiny value avoids dividing by
    // zero. Behind the camera z is negative, so check it before using x and y.
    float w = clip.w != 0.0f ? clip.w : 1e-6f;
    glm::vec2 ndc(clip.x / w, clip.y / w);
    return {(ndc.x * 0.5f + 0.5f) * static_cast<float>(pixelWidth()),
            (ndc.y * 0.5f + 0.5f) * static_cast<float>(pixelHeight()), view.z};
}

void Camera::ScreenPointToRay(const glm::vec2& pixel, glm::vec3& origin, glm::vec3& direction) const {
    glm::vec2 ndc(pixel.x / static_cast<float>(pixelWidth()) * 2.0f - 1.0f,
                  pixel.y / static_cast<float>(pixelHeight()) * 2.0f - 1.0f);
    glm::mat4 inv = glm::inverse(projectionMatrix() * worldToCameraMatrix());
    // The pixel is taken back to the near plane (clip z -1) and the far plane (1), which works for
    // both projections.
    glm::vec4 a = inv * glm::vec4(ndc, -1.0f, 1.0f);
    glm::vec4 b = inv * glm::vec4(ndc, 1.0f, 1.0f);
    origin = glm::vec3(a) / a.w;
    direction = glm::normalize(glm::vec3(b) / b.w - origin);
}

Camera* Camera::main() {
    Camera* screen = nullptr;
    for (Camera* c : RenderScene::cameras()) {
        if (!c->isActiveAndEnabled()) continue;
        // A tagged camera wins wherever it stands in the list, even when it draws to a texture.
        if (c->CompareTag("MainCamera")) return c;
        if (!screen && !c->targetTexture) screen = c;
    }
    return screen;
}

}  // namespace engine
