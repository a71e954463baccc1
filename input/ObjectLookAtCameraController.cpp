/*
 * Copies the camera's facing each frame by looking at a point one forward vector ahead of the
 * object itself, not at the camera's position.
 */
#include "input/ObjectLookAtCameraController.h"

#include "engine/render/Camera.h"

void ObjectLookAtCameraController::OnEnable() {
    if (switchedOn_) return;
    switchedOn_ = true;
    if (engine::Camera* main = engine::Camera::main()) camera = main->gameObject();
}

void ObjectLookAtCameraController::Update() {
    engine::GameObject* cam = camera.Get();
    if (!cam) return;
    const engine::Transform& view = cam->transform();
    transform().LookAt(transform().position() + view.forward(), view.up());
}
