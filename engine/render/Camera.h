#pragma once
#include <cstdint>
#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <memory>

#include "engine/core/Behaviour.h"

namespace engine {

class RenderTexture;

enum class CameraClearFlags { Skybox, SolidColor, Depth, Nothing };

// A real camera, looking along its object's +Z with +Y up. Cameras render in
// order of `depth` (render-texture cameras before the screen); one with
// Depth clear draws over what earlier cameras drew.
class Camera : public Behaviour {
public:
    ~Camera() override;

    float fieldOfView = 60.0f;  // vertical, degrees
    bool orthographic = false;
    float orthographicSize = 5.0f;  // half the view height, metres
    float nearClipPlane = 0.1f;
    float farClipPlane = 500.0f;
    float depth = 0.0f;
    CameraClearFlags clearFlags = CameraClearFlags::Skybox;
    glm::vec4 backgroundColor{0.19f, 0.3f, 0.47f, 1.0f};
    std::uint32_t cullingMask = 0xFFFFFFFFu;  // bit n: layer n is drawn
    glm::vec4 rect{0.0f, 0.0f, 1.0f, 1.0f};   // normalised viewport x, y, width, height
    std::shared_ptr<RenderTexture> targetTexture;  // null: the screen

    // Size of the area drawn into, in pixels.
    int pixelWidth() const;
    int pixelHeight() const;
    float aspect() const;
    glm::mat4 worldToCameraMatrix() const;
    glm::mat4 projectionMatrix() const;  // clip z in [-1, 1]
    // Screen point in pixels from the bottom left of the target; z is the
    // distance along the view axis in metres.
    glm::vec3 WorldToScreenPoint(const glm::vec3& world) const;
    // Ray from the camera through a pixel: origin on the near plane, unit direction.
    void ScreenPointToRay(const glm::vec2& pixel, glm::vec3& origin, glm::vec3& direction) const;

    void OnEnable() override;
    void OnDisable() override;

    // The first enabled camera tagged "MainCamera"; else the first enabled
    // camera that draws to the screen; else null.
    static Camera* main();
};

}  // namespace engine
