/*
 * Places the real camera once per camera-blend phase: it asks the live VirtualCamera for its view,
 * mixes that with the stored starting view during a blend, and writes the result to the Transform
 * and the Camera. Disabling forgets the live set-up, so enabling again starts with a cut.
 */
#include "engine/render/CameraBrain.h"

#include <algorithm>
#include <glm/common.hpp>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/VirtualCamera.h"

namespace engine {

void CameraBrain::OnEnable() {
    hook_ = Engine::Get().AddHook(FramePhase::CameraBlend, [this] { UpdateCamera(Time::deltaTime()); });
}

void CameraBrain::OnDisable() {
    // The engine may already be gone at shutdown, so Current is tested first. A hook_ of 0 means
    // none is held.
    if (hook_ && Engine::Current()) Engine::Current()->RemoveHook(hook_);
    hook_ = 0;
    active_ = nullptr;
    blending_ = false;
}

void CameraBrain::UpdateCamera(float deltaTime) {
    VirtualCamera* live = VirtualCamera::Live();
    // The camera stays where it is, and the next live set-up starts with a cut.
    if (!live) {
        active_ = nullptr;
        return;
    }
    Camera* cam = GetComponent<Camera>();
    Transform& t = transform();
    if (live != active_) {
        // The first set-up is a cut; later changes blend from the view as it is now,
        // which also covers a change in the middle of another blend.
        blending_ = active_ != nullptr && defaultBlendTime > 0.0f;
        blendTime_ = 0.0f;
        fromPosition_ = t.position();
        fromRotation_ = t.rotation();
        fromFov_ = cam ? cam->fieldOfView : live->fieldOfView;
        active_ = live;
    } else if (blending_) {
        // Time counts from the update after the change, so the blend's first frame still shows the
        // old view.
        blendTime_ += deltaTime;
        if (blendTime_ >= defaultBlendTime) blending_ = false;
    }
    glm::vec3 position;
    glm::quat rotation;
    live->ComputeState(position, rotation);
    float fov = live->fieldOfView;
    if (blending_) {
        float x = std::clamp(blendTime_ / defaultBlendTime, 0.0f, 1.0f);
        // A quarter of the time gives about 0.16 of the way, half gives 0.5.
        float k = x * x * (3.0f - 2.0f * x);  // ease in and out
        position = glm::mix(fromPosition_, position, k);
        rotation = glm::slerp(fromRotation_, rotation, k);
        fov = glm::mix(fromFov_, fov, k);
    }
    t.SetPositionAndRotation(position, rotation);
    if (cam) cam->fieldOfView = fov;
}

}  // namespace engine
