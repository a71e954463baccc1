/*
 * Multiplies the camera's current view sizes by one factor at start, so running it twice scales
 * twice.
 */
#include "input/AutoSizeCamera.h"

#include "engine/core/Debug.h"
#include "engine/ui/Screen.h"

void AutoSizeCamera::Start() {
    engine::Camera* cam = mainCamera.Get();
    if (!cam) return;
    if (defaultScreen.x <= 0 || defaultScreen.y <= 0) {
        engine::Debug::LogError("AutoSizeCamera: the reference screen must have a positive size");
        return;
    }
    float screen = static_cast<float>(engine::Screen::height()) / static_cast<float>(engine::Screen::width());
    // Reference 1920 by 1080 and screen 2400 by 1080: 0.45 / 0.5625 = 0.8.
    float factor = screen / (defaultScreen.y / defaultScreen.x);
    cam->orthographicSize *= factor;
    cam->fieldOfView *= factor;
}
