/*
 * Turns finger positions into steps between reports, with the last position kept in prePos.
 */
#include "input/DragController.h"

engine::StaticEvent<glm::vec2> DragController::OnChangeInput;

void DragController::OnBeginTouch(glm::vec2 position) {
    prePos = ToLocal(position);
    timeCheckStop = 0;
    OnChangeInput.Invoke(glm::vec2(0.0f));
}

void DragController::OnDrag(glm::vec2 position) {
    timeCheckStop = 0;
    glm::vec2 q = ToLocal(position);
    OnChangeInput.Invoke(q - prePos);
    // Moving the base each time makes reports at 10, 14 and 15 send 4 and 1.
    prePos = q;
}

void DragController::OnStationary(glm::vec2) { OnChangeInput.Invoke(glm::vec2(0.0f)); }

void DragController::OnEndTouch() { OnChangeInput.Invoke(glm::vec2(0.0f)); }
