/*
 * Adds a hook to the engine's Input phase that forwards the current input system's touches to the
 * current event system, and removes it on destruction. Both systems are looked up anew each time
 * the hook runs, so either may be absent or replaced between frames.
 */
#include "engine/ui/PointerInputBridge.h"

#include "engine/core/Engine.h"
#include "engine/input/InputSystem.h"
#include "engine/ui/EventSystem.h"

namespace engine {

PointerInputBridge::PointerInputBridge(Engine& engine) : engine_(engine) {
    hook_ = engine_.AddHook(FramePhase::Input, [] {
        InputSystem* input = InputSystem::Current();
        EventSystem* events = EventSystem::current();
        if (input && events) Forward(input->touches(), *events);
    });
}

PointerInputBridge::~PointerInputBridge() { engine_.RemoveHook(hook_); }

void PointerInputBridge::Forward(const std::vector<Touch>& touches, EventSystem& events) {
    for (const Touch& t : touches) {
        PointerPhase phase = PointerPhase::Began;
        switch (t.phase) {
            case TouchPhase::Began: phase = PointerPhase::Began; break;
            case TouchPhase::Moved: phase = PointerPhase::Moved; break;
            // The continue belongs to the loop, so a resting finger skips the OnPointer call
            // below.
            case TouchPhase::Stationary: continue;
            case TouchPhase::Ended: phase = PointerPhase::Ended; break;
            case TouchPhase::Canceled: phase = PointerPhase::Canceled; break;
        }
        events.OnPointer(t.fingerId, phase, t.position);
    }
}

}  // namespace engine
