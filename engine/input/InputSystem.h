#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <glm/vec2.hpp>
#include <string>
#include <vector>

#include "engine/input/Gamepad.h"
#include "engine/input/KeyCode.h"
#include "engine/input/Touch.h"

namespace engine {

class Engine;

// One input as it enters the game: everything a frame's state is made from,
// also the window's focus, minimise and size, so a run's inputs can be kept
// and fed again exactly (record and replay). Positions and motions in pixels
// from the bottom left; `value` holds (w, h) for Resize.
struct InputEvent {
    enum class Kind : std::uint8_t {
        Key, TouchDown, TouchMove, TouchUp, TouchCancel, MouseMove, Wheel, PadAxis, PadButton, PadConnected,
        MouseMotion, Focus, Pause, Resize,
        Count
    };
    Kind kind = Kind::Key;
    int code = 0;
    bool down = false;
    std::int64_t source = 0;
    glm::vec2 value{0.0f};
    bool operator==(const InputEvent&) const = default;
};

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
    // Relative pointer motion (y up), what a captured pointer reports instead of positions.
    void InjectMouseMotion(glm::vec2 delta);
    // The window's focus, minimise (or the app sent to the background) and drawable size, applied
    // at the input phase: focus and pause to the engine's application, the size through onResize.
    void InjectFocus(bool focused);
    void InjectPause(bool paused);
    void InjectResize(int width, int height);
    // Lifts every finger and key (focus lost, app paused).
    void ReleaseAll();

    // Turns the queued events into this frame's state.
    void Update();

    // Sees, and may replace, each frame's events just before they are applied (a recorder keeps
    // them; a replay swaps in the recorded ones). Empty: none.
    void SetFrameFilter(std::function<void(std::vector<InputEvent>&)> filter) { filter_ = std::move(filter); }
    // Applies a Resize (the window backend sets it; null: sizes are only recorded).
    std::function<void(int, int)> onResize;

    // The pointer captured for mouse look: the platform hides it and reports only relative motion,
    // and the left button is no finger while it lasts (a finger it holds is cancelled).
    void SetPointerCaptured(bool captured);
    bool pointerCaptured() const { return captured_; }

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
    // Relative pointer motion this frame, pixels, y up.
    glm::vec2 mouseMotion() const { return motion_; }
    bool gamepadConnected() const { return padConnected_; }
    float GetGamepadAxis(GamepadAxis axis) const { return padAxes_[static_cast<int>(axis)]; }
    bool GetGamepadButton(GamepadButton b) const { return padHeld_[static_cast<int>(b)]; }
    bool GetGamepadButtonDown(GamepadButton b) const { return padDowns_[static_cast<int>(b)]; }

    // Dead zone of the sticks for the two movement axes.
    float stickDeadZone = 0.19f;

private:
    using Kind = InputEvent::Kind;
    using Event = InputEvent;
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
    glm::vec2 mouse_{0.0f}, mouseDelta_{0.0f}, wheel_{0.0f}, motion_{0.0f};
    std::function<void(std::vector<InputEvent>&)> filter_;
    bool captured_ = false;
    bool mouseFingerDown_ = false;
    bool padConnected_ = false;
    std::array<float, static_cast<int>(GamepadAxis::Count)> padAxes_{};
    static constexpr int kPadButtons = static_cast<int>(GamepadButton::Count);
    std::array<bool, kPadButtons> padHeld_{}, padDowns_{};
    float smoothHorizontal_ = 0, smoothVertical_ = 0;
};

}  // namespace engine
