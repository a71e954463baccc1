/*
 * Answers both queries from one lookup of the first active finger, which yields null without an
 * event system or a finger down.
 */
#include "foundation/GestureExtension.h"

#include "engine/ui/EventSystem.h"

namespace FerroExtension::Common {
namespace {
const engine::PointerEventData* FirstTouch() {
    engine::EventSystem* es = engine::EventSystem::current();
    if (!es) return nullptr;
    const auto fingers = es->ActiveFingers();
    return fingers.empty() ? nullptr : es->Pointer(fingers.front());
}
}  // namespace

glm::vec3 GestureExtension::TouchPosition() {
    const auto* p = FirstTouch();
    return p ? glm::vec3(p->position, 0) : glm::vec3(0);
}

bool GestureExtension::IsPointerOverUIObject() {
    const auto* p = FirstTouch();
    // A non-null p means FirstTouch found an event system, so current() is used unchecked.
    return p && engine::EventSystem::current()->IsPointerOverGameObject(p->pointerId);
}

}  // namespace FerroExtension::Common
