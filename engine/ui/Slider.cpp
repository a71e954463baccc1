/*
 * Pointer positions become a fraction of the slider's width, then a clamped value, which in turn
 * sets the anchors of the fill and handle.
 */
#include "engine/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/PointerEventData.h"
#include "engine/ui/RectTransform.h"

namespace engine {

float Slider::Clamp(float v) const {
    // Ordering the bounds lets minValue exceed maxValue, as std::clamp needs low before high.
    v = std::clamp(v, std::min(minValue, maxValue), std::max(minValue, maxValue));
    return wholeNumbers ? std::round(v) : v;
}

float Slider::normalizedValue() const {
    if (maxValue == minValue) return 0;
    return (value_ - minValue) / (maxValue - minValue);
}

void Slider::SetValueWithoutNotify(float v) {
    value_ = Clamp(v);
    UpdateVisuals();
}

void Slider::SetValue(float v) {
    const float before = value_;
    SetValueWithoutNotify(v);
    // Compares the stored result, not the request: with whole numbers, going from 2 to 2.3 rounds
    // back to 2 and raises nothing.
    if (value_ != before) onValueChanged.Invoke(value_);
}

void Slider::UpdateVisuals() {
    const float n = normalizedValue();
    if (fillRect) {
        fillRect->SetAnchors({0, 0}, {n, 1});
        // With no extra size, the anchors alone set the fill's width; the handle below keeps its
        // own sizeDelta.
        fillRect->SetSizeDelta({0, 0});
        fillRect->SetAnchoredPosition({0, 0});
    }
    if (handleRect) {
        handleRect->SetAnchors({n, 0}, {n, 1});
        handleRect->SetAnchoredPosition({0, 0});
    }
}

void Slider::SetFromScreen(glm::vec2 screen) {
    auto* rt = GetComponent<RectTransform>();
    if (!rt || !interactable) return;
    const auto r = rt->rect();
    if (r.width <= 0) return;
    // In a rectangle from x -50 to 50, a local x of 25 gives 0.75; presses beyond the ends stop at
    // 0 or 1.
    const float k = std::clamp((rt->ScreenToLocal(screen).x - r.x) / r.width, 0.0f, 1.0f);
    SetValue(minValue + (maxValue - minValue) * k);
}

void Slider::OnPointerDown(PointerEventData& e) { SetFromScreen(e.position); }
void Slider::OnDrag(PointerEventData& e) { SetFromScreen(e.position); }

}  // namespace engine
