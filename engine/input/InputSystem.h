#pragma once
#include <array>
#include <cstdint>
#include <glm/vec2.hpp>
#include <string>
#include <vector>

#include "engine/input/Gamepad.h"
#include "engine/input/KeyCode.h"
#include "engine/input/Touch.h"

namespace engine {

class Engine;

// The input state of one world. Events arrive through the Inject* calls (from
// the SDL platform layer, tests or the autopilot, all the same path) and are
// queued; at the engine's input phase they become this frame's state, which
// the Input facade reads. The newest instance is the current one.
class InputSystem {
public:
    // Source id the mouse uses when it acts as a finger.
    static constexpr std::int64_t kMouseFinger = -1;

    // With an engine, the state updates at its input phase; without, call Update().
    explicit InputSystem(Engine* engine = nullptr);
    ~InputSystem();
    InputSystem(const InputSystem&) = delete;
    InputSystem& operator=(const InputSystem&) = delete;
    static InputSystem* Current();

    // --- injection (positions in pixels from the bottom left) ---
    void InjectKey(KeyCode key, bool down);
    // A finger of any source: sourceId tells fingers apart (SDL's finger id).
    void InjectTouchDown(std::int64_t sourceId, glm::vec2 position);
    void InjectTouchMove(std::int64_t sourceId, glm::vec2 position);
    void InjectTouchUp(std::int64_t sourceId, glm::vec2 position);
    void InjectTouchCancel(std::int64_t sourceId);
    // Button 0 left, 1 right, 2 middle. The left button is also a finger.
    void InjectMouseButton(int button, bool down, glm::vec2 position);
    void InjectMouseMove(glm::vec2 position);
    void InjectMouseWheel(glm::vec2 delta);
    void InjectGamepadAxis(GamepadAxis axis, float value);  // sticks in [-1, 1], y up; triggers in [0, 1]
    void InjectGamepadButton(GamepadButton button, bool down);
    void InjectGamepadConnected(bool connected);
    // Lifts every finger and key (focus lost, app paused).
    void ReleaseAll();

    // Turns the queued events into this frame's state.
    void Update();

    // --- state of this frame ---
    bool GetKey(KeyCode key) const { return held_[Index(key)]; }
    bool GetKeyDown(KeyCode key) const { return downs_[Index(key)]; }
    bool GetKeyUp(KeyCode key) const { return ups_[Index(key)]; }
    bool anyKey() const;
    bool anyKeyDown() const;
    // "Horizontal" (D/A, left stick x), "Vertical" (W/S, left stick y),
    // "Mouse X", "Mouse Y" (pointer motion this frame, pixels / 10); unknown names read 0.
    // GetAxis eases key input towards its target at 3 units/s; GetAxisRaw does not.
    float GetAxis(const std::string& name) const;
    float GetAxisRaw(const std::string& name) const;
    const std::vector<Touch>& touches() const { return touches_; }
    glm::vec2 mousePosition() const { return mouse_; }
    glm::vec2 mouseScrollDelta() const { return wheel_; }
    bool gamepadConnected() const { return padConnected_; }
    float GetGamepadAxis(GamepadAxis axis) const { return padAxes_[static_cast<int>(axis)]; }
    bool GetGamepadButton(GamepadButton b) const { return padHeld_[static_cast<int>(b)]; }
    bool GetGamepadButtonDown(GamepadButton b) const { return padDowns_[static_cast<int>(b)]; }

    // Dead zone of the sticks for the two movement axes.
    float stickDeadZone = 0.19f;

private:
    enum class Kind { Key, TouchDown, TouchMove, TouchUp, TouchCancel, MouseMove, Wheel, PadAxis, PadButton, PadConnected };
    struct Event {
        Kind kind;
        int code = 0;
        bool down = false;
        std::int64_t source = 0;
        glm::vec2 value{0.0f};
    };
    struct Finger {
        std::int64_t source;
        bool endPending;  // lifted in the frame it landed: Ended shows next frame
        bool cancel;
    };

    static int Index(KeyCode k) { return static_cast<int>(k); }
    void Apply(const Event& e);
    int FindFinger(std::int64_t source) const;
    float KeyAxis(KeyCode positive, KeyCode negative) const;
    float StickAxis(GamepadAxis axis) const;

    Engine* engine_;
    int hook_ = 0;
    InputSystem* previous_ = nullptr;
    std::vector<Event> queue_;
    static constexpr int kKeys = static_cast<int>(KeyCode::Count);
    std::array<bool, kKeys> held_{}, downs_{}, ups_{};
    std::vector<Touch> touches_;
    std::vector<Finger> fingers_;  // parallel to touches_
    glm::vec2 mouse_{0.0f}, mouseDelta_{0.0f}, wheel_{0.0f};
    bool mouseFingerDown_ = false;
    bool padConnected_ = false;
    std::array<float, static_cast<int>(GamepadAxis::Count)> padAxes_{};
    static constexpr int kPadButtons = static_cast<int>(GamepadButton::Count);
    std::array<bool, kPadButtons> padHeld_{}, padDowns_{};
    float smoothHorizontal_ = 0, smoothVertical_ = 0;
};

}  // namespace engine
