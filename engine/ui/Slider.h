#pragma once
#include <glm/vec2.hpp>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/ui/IPointerEventHandler.h"

namespace engine {

class RectTransform;

// A value between minValue and maxValue, shown by a fill rectangle that grows
// from the left and a handle at its end; pressing or dragging across the
// slider's rectangle sets it.
class Slider final : public Behaviour, public IPointerEventHandler {
public:
    RectTransform* fillRect = nullptr;    // may be null
    RectTransform* handleRect = nullptr;  // may be null
    float minValue = 0, maxValue = 1;
    bool wholeNumbers = false;
    bool interactable = true;
    Event<float> onValueChanged;

    float value() const { return value_; }
    void SetValue(float v);
    // Without raising onValueChanged.
    void SetValueWithoutNotify(float v);
    float normalizedValue() const;

    void Awake() override { UpdateVisuals(); }
    unsigned HandledEvents() const override { return kDown | kDrag | kInitializePotentialDrag | kBeginDrag; }
    void OnPointerDown(PointerEventData& e) override;
    void OnDrag(PointerEventData& e) override;

private:
    void SetFromScreen(glm::vec2 screen);
    float Clamp(float v) const;
    void UpdateVisuals();
    float value_ = 0;
};

}  // namespace engine
