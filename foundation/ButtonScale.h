#pragma once
#include <functional>

#include "engine/ui/Button.h"

enum class ButtonScaleType { ZoomIn = 0, ZoomOut = 1 };

// A button that shrinks while pressed and eases back when released. The
// approach is per frame, not per second: each frame closes zoomSpeed of the
// gap to the target scale. A press of an interactable button runs
// onPressFeedback, through which the game plays the click sound and the soft
// haptic pulse (the foundation library knows neither; the screen manager hands
// every button of a screen its feedback).
class ButtonScale : public engine::Button {
public:
    ButtonScaleType scaleType = ButtonScaleType::ZoomIn;  // kept with the scene data; not consulted
    bool isPressed = false;
    float zoomInScale = 0.9f;  // uniform scale while held
    float zoomSpeed = 0.5f;    // fraction of the gap closed per frame, clamped to 0..1

    // Run on every pointer down of an interactable button, after isPressed is set; may be empty.
    std::function<void()> onPressFeedback;

    void OnPointerDown(engine::PointerEventData& e) override;
    void OnPointerUp(engine::PointerEventData& e) override;
    // A button hidden while held is no longer pressed (the finger's up never reaches it).
    void OnDisable() override;
    void LateUpdate() override;
};
