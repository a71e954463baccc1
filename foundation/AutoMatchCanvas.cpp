#include "foundation/AutoMatchCanvas.h"

#include "engine/core/GameObject.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Screen.h"

namespace FerroExtension::UI {

void AutoMatchCanvas::Awake() {
    if (!scaler) scaler = GetComponent<engine::CanvasScaler>();
    Apply();
}

void AutoMatchCanvas::OnDestroy() {
    if (scaler) scaler->chooseMatch = nullptr;
}

float AutoMatchCanvas::MatchFor(int width, int height) const {
    if (width <= 0 || height <= 0 || defaultWidth <= 0 || defaultHeight <= 0) return 0.0f;
    return static_cast<float>(width) / static_cast<float>(height) > defaultWidth / defaultHeight ? 1.0f : 0.0f;
}

void AutoMatchCanvas::Apply() {
    if (!scaler) return;
    engine::CanvasScaler* s = scaler;
    // The scaler belongs to the same object and goes with it: the choice never outlives this component.
    scaler->chooseMatch = [this, s](glm::vec2 screen) {
        const float m = MatchFor(static_cast<int>(screen.x), static_cast<int>(screen.y));
        s->matchWidthOrHeight = m;
        return m;
    };
    scaler->matchWidthOrHeight = MatchFor(engine::Screen::width(), engine::Screen::height());
}

}  // namespace FerroExtension::UI
