#pragma once
#include <vector>

#include "engine/core/Handle.h"
#include "engine/render/CameraBrain.h"
#include "engine/render/VirtualCamera.h"
#include "foundation/Singleton.h"

namespace engine {
class Transform;
}

// The camera rig: the list of virtual camera set-ups, one of them switched on
// at a time, shown by the real camera's brain, which blends over its default
// blend time when the active set-up changes. Switching a set-up on or off is
// its component's enabled flag.
class CameraControllerTarnwick : public FerroExtension::Common::Singleton<CameraControllerTarnwick> {
public:
    // Scene data: at least one set-up.
    std::vector<engine::Handle<engine::VirtualCamera>> cameras;
    // The main camera's brain, found at set-up when the scene data leaves it empty.
    engine::Handle<engine::CameraBrain> mainCamera;
    engine::Handle<engine::VirtualCamera> currentCamera;
    int currentCameraIndex = 0;

    // Seconds a switch of set-ups blends for; 0 without a brain.
    float TimeChangeCamera() const;

    void SetUp() override;
    // With switchCam, SwitchCamera first; then the active set-up follows and
    // looks at target (may be null). The second flag has no effect.
    void SetCameraFollow(engine::Transform* target, bool flag, bool switchCam);
    // The next set-up in the list (wrapping to the first) becomes the active one.
    void SwitchCamera();
};
