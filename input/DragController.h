#pragma once
#include <glm/vec2.hpp>

#include "engine/core/Event.h"
#include "input/ScreenInputController.h"

// The right touch area: turns the view by dragging. Publishes the finger's
// motion since its previous report, in the area's local units, and (0, 0)
// when the finger lands, rests or lifts. A difference per report, not a
// speed: listeners keep the last value until the next one.
class DragController : public ScreenInputController {
public:
    static engine::StaticEvent<glm::vec2> OnChangeInput;

    // Seconds since the last touch report; reset on every report, read by nothing else.
    float timeCheckStop = 0;

    void OnBeginTouch(glm::vec2 position) override;
    void OnDrag(glm::vec2 position) override;
    void OnStationary(glm::vec2 position) override;
    void OnEndTouch() override;
};
