#pragma once
#include "engine/core/Behaviour.h"

namespace engine {
class CanvasScaler;
}

namespace FerroExtension::UI {

// Chooses whether the canvas scales with the display's width or its height,
// so the reference layout always fits: a display wider than the reference
// (width / height above defaultWidth / defaultHeight) follows the height
// (match 1), any other follows the width (match 0). The scaler asks each
// time it scales, so a resized window is fitted in the same frame; the
// scaler's match value shows the last choice.
class AutoMatchCanvas : public engine::Behaviour {
public:
    float defaultWidth = 720;   // the reference's width [Limit: > 0]
    float defaultHeight = 1280;  // the reference's height [Limit: > 0]
    engine::CanvasScaler* scaler = nullptr;  // the scaler on the same object, found at creation when null

    void Awake() override;
    void OnDestroy() override;
    // 0 (follow the width) or 1 (follow the height) for a display of that size.
    float MatchFor(int width, int height) const;
    // Hands the choice to the scaler.
    void Apply();
};

}  // namespace FerroExtension::UI
