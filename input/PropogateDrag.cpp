/*
 * Passes one drag gesture on to its receivers: OnBeginDrag settles the direction in
 * isDragHorizontal, and the later drag and end-drag calls read that stored value, so a gesture
 * that bends midway keeps its receivers.
 */
#include "input/PropogateDrag.h"

#include <cmath>

#include "engine/ui/PointerEventData.h"

void PropogateDrag::OnInitializePotentialDrag(engine::PointerEventData& e) {
    if (auto* list = CurrentList()) list->OnInitializePotentialDrag(e);
}

void PropogateDrag::OnBeginDrag(engine::PointerEventData& e) {
    // The motion that started the drag: everything since the press, not only the last step.
    const glm::vec2 motion = e.position - e.pressPosition;
    // A motion of (-30, 12) compares 30 with 12 and counts as sideways; (5, 8) does not.
    isDragHorizontal = std::fabs(motion.x) > std::fabs(motion.y);
    if (isDragHorizontal && scrollSnapRect) scrollSnapRect->OnBeginDrag(e);
    if (auto* list = CurrentList()) list->OnBeginDrag(e);
}

void PropogateDrag::OnDrag(engine::PointerEventData& e) {
    if (isDragHorizontal && scrollSnapRect) scrollSnapRect->OnDrag(e);
    if (auto* list = CurrentList()) list->OnDrag(e);
}

void PropogateDrag::OnEndDrag(engine::PointerEventData& e) {
    if (isDragHorizontal && scrollSnapRect) scrollSnapRect->OnEndDrag(e);
    if (auto* list = CurrentList()) list->OnEndDrag(e);
}
