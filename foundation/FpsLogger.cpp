/*
 * Counts Update calls and reports the count when the game clock reaches nextTime.
 */
#include "foundation/FpsLogger.h"

#include <string>

#include "engine/core/Time.h"
#include "engine/ui/Text.h"

void FpsLogger::Update() {
    if (!showFps) {
        if (fpsText) fpsText->SetText("");
        return;
    }
    ++fpsCount;
    const float now = static_cast<float>(engine::Time::time());
    if (now < nextTime) return;
    if (fpsText) {
        fpsText->SetColor(fpsCount < goodFps ? badFpsColor : goodFpsColor);
        fpsText->SetText("FPS: " + std::to_string(fpsCount));
    }
    fpsCount = 0;
    // Measured from now, not from the old nextTime, so a long stall gives one report instead of a
    // burst.
    nextTime = now + 1.0f;
}
