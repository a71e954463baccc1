#pragma once
#include <glm/vec4.hpp>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/ui/IPointerEventHandler.h"

namespace engine {

class Graphic;

// A pressable control. Clicks, downs and ups are ignored while not
// interactable; the target graphic (default: the graphic on the same object)
// is tinted by the state colours.
class Button : public Behaviour, public IPointerEventHandler {
public:
    struct ColorBlock {
        glm::vec4 normalColor{1, 1, 1, 1};
        glm::vec4 pressedColor{0.784f, 0.784f, 0.784f, 1};
        glm::vec4 disabledColor{0.784f, 0.784f, 0.784f, 0.5f};
    };
    ColorBlock colors;
    Graphic* targetGraphic = nullptr;
    Event<> onClick;

    bool interactable() const { return interactable_; }
    void SetInteractable(bool on);
    bool isPressed() const { return pressed_; }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    unsigned HandledEvents() const override { return kDown | kUp | kClick; }
    void OnPointerDown(PointerEventData& e) override;
    void OnPointerUp(PointerEventData& e) override;
    void OnPointerClick(PointerEventData& e) override;

private:
    void ApplyTint();
    bool interactable_ = true;
    bool pressed_ = false;
};

}  // namespace engine
