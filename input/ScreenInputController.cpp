/*
 * Hit-tests and converts screen points through `rect`, checking that handle again on each call.
 */
#include "input/ScreenInputController.h"


bool ScreenInputController::CheckTouchRect(glm::vec2 position) const {
    return rect && rect->ContainsScreenPoint(position);
}

glm::vec2 ScreenInputController::ToLocal(glm::vec2 position) const {
    return rect ? rect->ScreenToLocal(position) : position;
}
