#include "autopilot/ScreenButtonsTarnwick.h"

#include <glm/vec4.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "screens/framework/BaseGUI.h"
#include "screens/framework/GUIController.h"

namespace {
// A button narrower or lower than this (pixels) is still growing in or shrunk away: not yet a target.
constexpr float kMinPixels = 4.0f;

using FerroExtension::GUI::BaseGUI;
using FerroExtension::GUI::GUIController;

// The screen if it has been created; never creates one.
BaseGUI* Existing(const std::string& screen) {
    GUIController* screens = GUIController::Ins();
    if (!screens) return nullptr;
    auto it = screens->listGuis.find(screen);
    return it == screens->listGuis.end() ? nullptr : it->second.Get();
}

engine::GameObject* Named(engine::Transform& under, const std::string& name) {
    for (engine::Transform* child : under.children()) {
        if (child->gameObject()->name() == name) return child->gameObject();
        if (engine::GameObject* found = Named(*child, name)) return found;
    }
    return nullptr;
}

// The centre of a pressable button in screen pixels; false when it is not pressable.
bool PressPoint(const std::string& screen, const std::string& object, glm::vec2& centre) {
    BaseGUI* gui = Existing(screen);
    if (!gui || !gui->isOpenning || gui->isAnimating || !gui->gameObject()->activeInHierarchy()) return false;
    engine::Button* button = ScreenButtonsTarnwick::Find(screen, object);
    if (!button || !button->isActiveAndEnabled() || !button->interactable()) return false;
    auto* rect = button->gameObject()->GetComponent<engine::RectTransform>();
    engine::EventSystem* events = engine::EventSystem::current();
    if (!rect || !events) return false;
    engine::Canvas::EnsureLayouts();  // a layout that still holds is used as it is
    const glm::vec4 b = rect->ScreenBounds();
    if (b.z < kMinPixels || b.w < kMinPixels) return false;
    centre = {b.x + b.z * 0.5f, b.y + b.w * 0.5f};
    // What a finger there would press: the topmost target and the first click handler above it.
    engine::GameObject* hit = events->RaycastTop(centre);
    return hit && engine::EventSystem::FindHandler(hit, engine::IPointerEventHandler::kClick) == button;
}
}  // namespace

engine::Button* ScreenButtonsTarnwick::Find(const std::string& screen, const std::string& object) {
    BaseGUI* gui = Existing(screen);
    if (!gui) return nullptr;
    engine::GameObject* go = Named(gui->transform(), object);
    return go ? go->GetComponent<engine::Button>() : nullptr;
}

bool ScreenButtonsTarnwick::CanPress(const std::string& screen, const std::string& object) {
    glm::vec2 centre;
    return PressPoint(screen, object, centre);
}

bool ScreenButtonsTarnwick::Press(const std::string& screen, const std::string& object) {
    glm::vec2 centre;
    if (busy() || !PressPoint(screen, object, centre)) return false;
    finger_.Land(centre);
    if (!finger_.isDown()) return false;  // no input system to land on
    downFrames_ = 0;
    ++presses;
    last_ = screen + "/" + object;
    return true;
}

void ScreenButtonsTarnwick::Update() {
    if (!finger_.isDown()) {
        if (settleFrames_ > 0) --settleFrames_;
        return;
    }
    if (++downFrames_ >= holdFrames) {
        finger_.Lift();
        settleFrames_ = 1;
    }
}

void ScreenButtonsTarnwick::Cancel() {
    if (finger_.isDown()) settleFrames_ = 1;
    finger_.Lift();
}
