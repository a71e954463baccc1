/*
 * Forwards static queries to the current InputSystem and gives an idle value (false, zero or a
 * default touch) when there is none. Mouse buttons have no state of their own here: they are
 * turned into key codes and read through the key queries.
 */
#include "engine/input/Input.h"

#include "engine/input/InputSystem.h"

namespace engine {

namespace {
KeyCode MouseKey(int button) {
    // Relies on the mouse codes being consecutive: button 2 becomes Mouse0 + 2. Other numbers
    // become None, a code that InjectKey refuses to queue.
    return button >= 0 && button <= 2 ? static_cast<KeyCode>(static_cast<int>(KeyCode::Mouse0) + button) : KeyCode::None;
}
}  // namespace

bool Input::GetKey(KeyCode key) { return InputSystem::Current() && InputSystem::Current()->GetKey(key); }
bool Input::GetKeyDown(KeyCode key) { return InputSystem::Current() && InputSystem::Current()->GetKeyDown(key); }
bool Input::GetKeyUp(KeyCode key) { return InputSystem::Current() && InputSystem::Current()->GetKeyUp(key); }
bool Input::GetMouseButton(int b) { return GetKey(MouseKey(b)); }
bool Input::GetMouseButtonDown(int b) { return GetKeyDown(MouseKey(b)); }
bool Input::GetMouseButtonUp(int b) { return GetKeyUp(MouseKey(b)); }
bool Input::anyKey() { return InputSystem::Current() && InputSystem::Current()->anyKey(); }
bool Input::anyKeyDown() { return InputSystem::Current() && InputSystem::Current()->anyKeyDown(); }
float Input::GetAxis(const std::string& n) { return InputSystem::Current() ? InputSystem::Current()->GetAxis(n) : 0.0f; }
float Input::GetAxisRaw(const std::string& n) {
    return InputSystem::Current() ? InputSystem::Current()->GetAxisRaw(n) : 0.0f;
}
int Input::touchCount() {
    return InputSystem::Current() ? static_cast<int>(InputSystem::Current()->touches().size()) : 0;
}
Touch Input::GetTouch(int i) {
    // touchCount() is 0 without a current InputSystem, so this check also guards the dereference
    // below.
    if (i < 0 || i >= touchCount()) return Touch{};
    return InputSystem::Current()->touches()[static_cast<std::size_t>(i)];
}
glm::vec2 Input::mousePosition() { return InputSystem::Current() ? InputSystem::Current()->mousePosition() : glm::vec2(0); }
glm::vec2 Input::mouseScrollDelta() {
    return InputSystem::Current() ? InputSystem::Current()->mouseScrollDelta() : glm::vec2(0);
}

}  // namespace engine
