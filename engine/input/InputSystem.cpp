/*
 * Collects injected input as events in a queue and turns them into the state that the queries
 * read. The Inject calls only append; Update, hooked to the Input phase when there is an engine,
 * clears the last frame's edges and deltas, ages the touches, then takes the queue, passes it
 * through the filter and applies the events in order. touches_ and fingers_ run in parallel: the
 * same index means the same finger in both, so they must grow and shrink together. The left mouse
 * button also acts as a finger, under the source kMouseFinger.
 */
#include "engine/input/InputSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/Statics.h"
#include "engine/core/Time.h"

namespace engine {

namespace {
InputSystem* g_current = nullptr;
constexpr float kAxisSpeed = 3.0f;  // units per second the eased axes move

// Moves current towards target; a reversal starts again from zero.
float Ease(float current, float target, float dt) {
    // Going from 0.8 to a target of -1 with dt = 1/60 first drops to 0, then takes one step of
    // 0.05 and gives -0.05.
    if (target != 0.0f && current != 0.0f && (target > 0) != (current > 0)) current = 0.0f;
    float step = kAxisSpeed * dt;
    // Landing on the target when it is within one step avoids overshooting and swinging around it.
    if (std::fabs(target - current) <= step) return target;
    return current + (target > current ? step : -step);
}
}  // namespace

InputSystem::InputSystem(Engine* engine) : engine_(engine), previous_(g_current) {
    static const int resetId = Statics::Register([] { g_current = nullptr; });
    (void)resetId;
    g_current = this;
    // The hook captures this, so the destructor has to remove it before the object is gone.
    if (engine_) hook_ = engine_->AddHook(FramePhase::Input, [this] { Update(); });
}

InputSystem::~InputSystem() {
    if (engine_ && hook_) engine_->RemoveHook(hook_);
    if (g_current == this) g_current = previous_;
}

InputSystem* InputSystem::Current() { return g_current; }

void InputSystem::InjectKey(KeyCode key, bool down) {
    if (key == KeyCode::None || key == KeyCode::Count) return;
    queue_.push_back({Kind::Key, Index(key), down});
}
void InputSystem::InjectTouchDown(std::int64_t id, glm::vec2 p) { queue_.push_back({Kind::TouchDown, 0, true, id, p}); }
void InputSystem::InjectTouchMove(std::int64_t id, glm::vec2 p) { queue_.push_back({Kind::TouchMove, 0, true, id, p}); }
void InputSystem::InjectTouchUp(std::int64_t id, glm::vec2 p) { queue_.push_back({Kind::TouchUp, 0, false, id, p}); }
void InputSystem::InjectTouchCancel(std::int64_t id) { queue_.push_back({Kind::TouchCancel, 0, false, id}); }

void InputSystem::InjectMouseButton(int button, bool down, glm::vec2 p) {
    if (button < 0 || button > 2) return;
    // The move is queued first, so the pointer is already at p when the button event is applied.
    // Button 0 queues three events, the third for the mouse finger; buttons 1 and 2 queue two.
    queue_.push_back({Kind::MouseMove, 0, false, 0, p});
    queue_.push_back({Kind::Key, Index(KeyCode::Mouse0) + button, down});
    if (button == 0) queue_.push_back({down ? Kind::TouchDown : Kind::TouchUp, 0, down, kMouseFinger, p});
}

void InputSystem::InjectMouseMove(glm::vec2 p) { queue_.push_back({Kind::MouseMove, 0, false, 0, p}); }
void InputSystem::InjectMouseWheel(glm::vec2 d) { queue_.push_back({Kind::Wheel, 0, false, 0, d}); }
void InputSystem::InjectGamepadAxis(GamepadAxis a, float v) {
    queue_.push_back({Kind::PadAxis, static_cast<int>(a), false, 0, {v, 0}});
}
void InputSystem::InjectGamepadButton(GamepadButton b, bool down) {
    queue_.push_back({Kind::PadButton, static_cast<int>(b), down});
}
void InputSystem::InjectGamepadConnected(bool c) { queue_.push_back({Kind::PadConnected, 0, c}); }

void InputSystem::InjectMouseMotion(glm::vec2 d) { queue_.push_back({Kind::MouseMotion, 0, false, 0, d}); }
void InputSystem::InjectFocus(bool focused) { queue_.push_back({Kind::Focus, 0, focused}); }
void InputSystem::InjectPause(bool paused) { queue_.push_back({Kind::Pause, 0, paused}); }
void InputSystem::InjectResize(int w, int h) {
    queue_.push_back({Kind::Resize, 0, false, 0, {static_cast<float>(w), static_cast<float>(h)}});
}

void InputSystem::SetPointerCaptured(bool captured) {
    if (captured == captured_) return;
    captured_ = captured;
    // A finger that is down when capture begins would otherwise stay on the screen, so it is
    // cancelled. This goes through the queue and takes effect in the next Update.
    if (captured && mouseFingerDown_) queue_.push_back({Kind::TouchCancel, 0, false, kMouseFinger});
}

// Queues releases instead of clearing the arrays, so the next Update reports ordinary key-up edges
// and cancelled touches to whoever is watching them.
void InputSystem::ReleaseAll() {
    for (int k = 1; k < kKeys; ++k)
        if (held_[k]) queue_.push_back({Kind::Key, k, false});
    for (const Finger& f : fingers_) queue_.push_back({Kind::TouchCancel, 0, false, f.source});
    for (int b = 0; b < kPadButtons; ++b)
        if (padHeld_[b]) queue_.push_back({Kind::PadButton, b, false});
}

// The index returned is valid in touches_ as well as fingers_; -1 means the source has no touch
// listed.
int InputSystem::FindFinger(std::int64_t source) const {
    for (std::size_t i = 0; i < fingers_.size(); ++i)
        if (fingers_[i].source == source) return static_cast<int>(i);
    return -1;
}

void InputSystem::Update() {
    // Edges and deltas last for one Update, so they are reset before this frame's events add to
    // them.
    downs_.fill(false);
    ups_.fill(false);
    padDowns_.fill(false);
    mouseDelta_ = glm::vec2(0.0f);
    wheel_ = glm::vec2(0.0f);
    motion_ = glm::vec2(0.0f);
    // Fingers lifted last frame are gone; a finger lifted in the frame it
    // landed shows its end now; the others rest until an event moves them.
    for (std::size_t i = 0; i < touches_.size();) {
        TouchPhase p = touches_[i].phase;
        if (p == TouchPhase::Ended || p == TouchPhase::Canceled) {
            // i stays where it is after the erase, because the next finger has moved into this
            // slot.
            touches_.erase(touches_.begin() + static_cast<long>(i));
            fingers_.erase(fingers_.begin() + static_cast<long>(i));
            continue;
        }
        touches_[i].deltaPosition = glm::vec2(0.0f);
        // A tap that lands and lifts within frame 1 shows Began in frame 1, Ended here in frame 2,
        // and is erased in frame 3.
        if (fingers_[i].endPending) {
            touches_[i].phase = fingers_[i].cancel ? TouchPhase::Canceled : TouchPhase::Ended;
            fingers_[i].endPending = false;
        } else {
            touches_[i].phase = TouchPhase::Stationary;
        }
        ++i;
    }
    std::vector<Event> events;
    // The swap empties queue_ before anything is handled. An event injected by a callback such as
    // onResize then waits for the next Update instead of growing the list being walked.
    events.swap(queue_);
    if (filter_) filter_(events);
    for (const Event& e : events) Apply(e);

    float dt = Time::unscaledDeltaTime();
    // Eased after the events are applied, so a key pressed this frame already moves the axis.
    smoothHorizontal_ = Ease(smoothHorizontal_, KeyAxis(KeyCode::D, KeyCode::A), dt);
    smoothVertical_ = Ease(smoothVertical_, KeyAxis(KeyCode::W, KeyCode::S), dt);
}

void InputSystem::Apply(const Event& e) {
    // Events may come from a file: a code out of range is dropped, never an index past an array.
    const bool keyed = e.kind == Kind::Key || e.kind == Kind::PadAxis || e.kind == Kind::PadButton;
    // Each keyed kind indexes a different array, so the limit depends on the kind. The other kinds
    // do not use code and skip the check.
    const int codes = e.kind == Kind::Key ? kKeys : e.kind == Kind::PadAxis ? static_cast<int>(GamepadAxis::Count)
                                                                            : kPadButtons;
    if (keyed && (e.code < 0 || e.code >= codes)) return;
    switch (e.kind) {
        case Kind::Key:
            // Edges are set only on a change, so a repeated down for a held key gives no second
            // press. A down and an up in one batch set both edges and leave the key unheld, so a
            // quick tap is still seen.
            if (e.down && !held_[e.code]) downs_[e.code] = true;
            if (!e.down && held_[e.code]) ups_[e.code] = true;
            held_[e.code] = e.down;
            break;
        case Kind::MouseMove:
            // Differences add up over the batch: moves from x = 100 to 104 and then 110 give 4 + 6
            // = 10.
            mouseDelta_ += e.value - mouse_;
            mouse_ = e.value;
            if (mouseFingerDown_) {
                // A drag with the left button also moves its finger. The nested call goes one
                // level deep, since the TouchMove case does not call Apply.
                Event move = e;
                move.kind = Kind::TouchMove;
                move.source = kMouseFinger;
                Apply(move);
            }
            break;
        case Kind::Wheel:
            wheel_ += e.value;
            break;
        case Kind::MouseMotion:
            motion_ += e.value;
            break;
        case Kind::Focus:
            if (engine_) engine_->application().SetFocused(e.down);
            break;
        case Kind::Pause:
            if (engine_) engine_->application().SetPaused(e.down);
            break;
        case Kind::Resize:
            if (onResize) onResize(static_cast<int>(e.value.x), static_cast<int>(e.value.y));
            break;
        case Kind::Count:
            break;
        case Kind::TouchDown: {
            // A source has one touch at a time; another down is dropped while the earlier touch is
            // still listed.
            if (FindFinger(e.source) >= 0) break;
            if (e.source == kMouseFinger && captured_) break;  // a captured pointer is no finger
            if (e.source == kMouseFinger) mouseFingerDown_ = true;
            // Takes the lowest free id: with 0 and 2 in use, the new finger becomes 1. An id is
            // free again once its touch is erased.
            int id = 0;
            while (std::any_of(touches_.begin(), touches_.end(), [id](const Touch& t) { return t.fingerId == id; })) ++id;
            touches_.push_back({id, e.value, {0.0f, 0.0f}, TouchPhase::Began});
            fingers_.push_back({e.source, false, false});
            break;
        }
        case Kind::TouchMove: {
            int i = FindFinger(e.source);
            if (i < 0) break;
            Touch& t = touches_[i];
            // A finished touch keeps its last position, and a move to the same place does not
            // count as motion.
            if (t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled || e.value == t.position) break;
            t.deltaPosition += e.value - t.position;
            t.position = e.value;
            // Began is left as it is, so a finger that lands and moves in one frame still reports
            // its landing.
            if (t.phase == TouchPhase::Stationary) t.phase = TouchPhase::Moved;
            break;
        }
        case Kind::TouchUp:
        case Kind::TouchCancel: {
            // Cleared before the lookup, so mouse moves stop being passed on even if no finger is
            // found.
            if (e.source == kMouseFinger) mouseFingerDown_ = false;
            int i = FindFinger(e.source);
            if (i < 0) break;
            Touch& t = touches_[i];
            if (t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled) break;
            bool cancel = e.kind == Kind::TouchCancel;
            // The cancels queued in this class carry no position, so the touch stays where it last
            // was.
            if (!cancel) {
                t.deltaPosition += e.value - t.position;
                t.position = e.value;
            }
            if (t.phase == TouchPhase::Began) {  // every finger shows Began for one frame
                fingers_[i].endPending = true;
                fingers_[i].cancel = cancel;
            } else {
                t.phase = cancel ? TouchPhase::Canceled : TouchPhase::Ended;
            }
            break;
        }
        case Kind::PadAxis:
            padAxes_[e.code] = std::clamp(e.value.x, -1.0f, 1.0f);
            break;
        case Kind::PadButton:
            if (e.down && !padHeld_[e.code]) padDowns_[e.code] = true;
            padHeld_[e.code] = e.down;
            break;
        case Kind::PadConnected:
            padConnected_ = e.down;
            if (!e.down) {
                // The axes and buttons are put to rest here, so that nothing stays held after the
                // pad is gone.
                padAxes_.fill(0.0f);
                padHeld_.fill(false);
            }
            break;
    }
}

bool InputSystem::anyKey() const { return std::any_of(held_.begin(), held_.end(), [](bool b) { return b; }); }
bool InputSystem::anyKeyDown() const { return std::any_of(downs_.begin(), downs_.end(), [](bool b) { return b; }); }

// Opposite keys held together cancel out to 0.
float InputSystem::KeyAxis(KeyCode positive, KeyCode negative) const {
    return (GetKey(positive) ? 1.0f : 0.0f) - (GetKey(negative) ? 1.0f : 0.0f);
}

float InputSystem::StickAxis(GamepadAxis axis) const {
    float v = padAxes_[static_cast<int>(axis)];
    // Values outside the dead zone are not rescaled: with a zone of 0.2, 0.19 reads as 0 and 0.25
    // stays 0.25.
    return std::fabs(v) < stickDeadZone ? 0.0f : v;
}

float InputSystem::GetAxisRaw(const std::string& name) const {
    if (name == "Horizontal") {
        float k = KeyAxis(KeyCode::D, KeyCode::A), s = StickAxis(GamepadAxis::LeftX);
        // The stronger source wins and a tie goes to the keys: a stick at -0.6 counts when no key
        // is held, but cannot beat a held key's 1.
        return std::fabs(s) > std::fabs(k) ? s : k;
    }
    if (name == "Vertical") {
        float k = KeyAxis(KeyCode::W, KeyCode::S), s = StickAxis(GamepadAxis::LeftY);
        return std::fabs(s) > std::fabs(k) ? s : k;
    }
    // Mouse axes are the frame's movement divided by ten, not clamped to -1..1: a delta of 25
    // reads as 2.5.
    if (name == "Mouse X") return mouseDelta_.x / 10.0f;
    if (name == "Mouse Y") return mouseDelta_.y / 10.0f;
    return 0.0f;
}

float InputSystem::GetAxis(const std::string& name) const {
    // A stick is already analogue: only key input is eased.
    if (name == "Horizontal") {
        float s = StickAxis(GamepadAxis::LeftX);
        // After a key is released its eased value takes a moment to fade, and the stick takes over
        // once it is the larger of the two.
        return std::fabs(s) > std::fabs(smoothHorizontal_) ? s : smoothHorizontal_;
    }
    if (name == "Vertical") {
        float s = StickAxis(GamepadAxis::LeftY);
        return std::fabs(s) > std::fabs(smoothVertical_) ? s : smoothVertical_;
    }
    // The mouse axes are not eased, and an unknown name ends up as 0 there.
    return GetAxisRaw(name);
}

}  // namespace engine
