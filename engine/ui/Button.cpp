/*
 * Keeps a pressed flag from pointer events and passes the matching tint to the target graphic
 * whenever that state may have changed.
 */
#include "engine/ui/Button.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Graphic.h"

namespace engine {

void Button::Awake() {
    if (!targetGraphic) targetGraphic = GetComponent<Graphic>();
    ApplyTint();
}
void Button::OnEnable() { ApplyTint(); }
void Button::OnDisable() {
    pressed_ = false;
    ApplyTint();
}

void Button::SetInteractable(bool on) {
    interactable_ = on;
    if (!on) pressed_ = false;
    ApplyTint();
}

void Button::ApplyTint() {
    if (!targetGraphic) return;
    // Disabled wins over pressed, and pressed over normal.
    targetGraphic->SetTint(!interactable_ ? colors.disabledColor : pressed_ ? colors.pressedColor : colors.normalColor);
}

void Button::OnPointerDown(PointerEventData&) {
    if (!interactable_) return;
    pressed_ = true;
    ApplyTint();
}

void Button::OnPointerUp(PointerEventData&) {
    pressed_ = false;
    ApplyTint();
}

void Button::OnPointerClick(PointerEventData&) {
    // EventSystem sends the up before the click, so an up handler may have disabled this button by
    // now.
    if (!interactable_ || !isActiveAndEnabled()) return;
    onClick.Invoke();
}

}  // namespace engine
