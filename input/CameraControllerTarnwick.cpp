/*
 * Keeps one entry of a camera list enabled and points it at a target. Set-up picks the first
 * entry, a switch moves the index on, and the follow call acts on whichever entry is then current.
 */
#include "input/CameraControllerTarnwick.h"

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"

float CameraControllerTarnwick::TimeChangeCamera() const { return mainCamera ? mainCamera->defaultBlendTime : 0.0f; }

void CameraControllerTarnwick::SetUp() {
    Singleton::SetUp();
    if (!mainCamera)
        if (engine::Camera* cam = engine::Camera::main()) mainCamera = cam->GetComponent<engine::CameraBrain>();
    currentCameraIndex = 0;
    if (cameras.empty()) {
        engine::Debug::LogError("CameraControllerTarnwick: no camera set-ups");
        currentCamera = nullptr;
        return;
    }
    currentCamera = cameras[0];
    // All go off first, including those the scene left enabled, so that only the first stays on.
    for (auto& c : cameras)
        if (c) c->SetEnabled(false);
    if (currentCamera) currentCamera->SetEnabled(true);
}

void CameraControllerTarnwick::SwitchCamera() {
    if (cameras.empty()) return;
    if (currentCamera) currentCamera->SetEnabled(false);
    ++currentCameraIndex;
    // With three set-ups the index runs 0, 1, 2, 0.
    if (currentCameraIndex >= static_cast<int>(cameras.size())) currentCameraIndex = 0;
    currentCamera = cameras[static_cast<std::size_t>(currentCameraIndex)];
    if (currentCamera) currentCamera->SetEnabled(true);
}

void CameraControllerTarnwick::SetCameraFollow(engine::Transform* target, bool, bool switchCam) {
    // Switching first gives the target to the new set-up; the old one keeps its former target.
    if (switchCam) SwitchCamera();
    if (!currentCamera) return;
    currentCamera->SetFollow(target);
    currentCamera->SetLookAt(target);
}
