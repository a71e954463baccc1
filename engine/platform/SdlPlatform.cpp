/*
 * Opens the window with its GL context and translates SDL's event queue into the engine's own
 * keys, buttons, axes and pixel positions. Open comes first and publishes the starting size; after
 * that PumpEvents drains the queue, and the window events it sees set a redraw flag that
 * TakeExposed reads and clears. State keeps the SDL handles plus the last pointer mode and size,
 * so those two are passed on only when they change. Without a current InputSystem, focus, pause
 * and size go to the application and Screen directly, while key, mouse, touch and pad input is
 * dropped.
 */
#include "engine/platform/SdlPlatform.h"

#include <SDL.h>

#include <cmath>
#include <vector>

#include "engine/core/Application.h"
#include "engine/input/InputSystem.h"
#include "engine/render/RenderScene.h"
#include "engine/ui/Screen.h"

namespace engine {

namespace {
// The ranges work by offset, so KeyCode must keep its letters, digits and function keys in
// unbroken runs, in SDL's order: SDL_SCANCODE_C is two past A and becomes KeyCode::A + 2.
KeyCode FromScancode(SDL_Scancode sc) {
    // Physical keys: W, A, S, D stay where they are on any layout.
    if (sc >= SDL_SCANCODE_A && sc <= SDL_SCANCODE_Z)
        return static_cast<KeyCode>(static_cast<int>(KeyCode::A) + (sc - SDL_SCANCODE_A));
    // SDL numbers this row 1 to 9 and then 0, so 0 cannot join the range and has its own case
    // below.
    if (sc >= SDL_SCANCODE_1 && sc <= SDL_SCANCODE_9)
        return static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha1) + (sc - SDL_SCANCODE_1));
    if (sc >= SDL_SCANCODE_F1 && sc <= SDL_SCANCODE_F12)
        return static_cast<KeyCode>(static_cast<int>(KeyCode::F1) + (sc - SDL_SCANCODE_F1));
    // A key without a case becomes KeyCode::None, which PumpEvents still hands to the input.
    switch (sc) {
        case SDL_SCANCODE_0: return KeyCode::Alpha0;
        case SDL_SCANCODE_SPACE: return KeyCode::Space;
        case SDL_SCANCODE_RETURN: return KeyCode::Return;
        case SDL_SCANCODE_ESCAPE: return KeyCode::Escape;
        case SDL_SCANCODE_TAB: return KeyCode::Tab;
        case SDL_SCANCODE_BACKSPACE: return KeyCode::Backspace;
        case SDL_SCANCODE_DELETE: return KeyCode::Delete;
        case SDL_SCANCODE_LSHIFT: return KeyCode::LeftShift;
        case SDL_SCANCODE_RSHIFT: return KeyCode::RightShift;
        case SDL_SCANCODE_LCTRL: return KeyCode::LeftControl;
        case SDL_SCANCODE_RCTRL: return KeyCode::RightControl;
        case SDL_SCANCODE_LALT: return KeyCode::LeftAlt;
        case SDL_SCANCODE_RALT: return KeyCode::RightAlt;
        case SDL_SCANCODE_UP: return KeyCode::UpArrow;
        case SDL_SCANCODE_DOWN: return KeyCode::DownArrow;
        case SDL_SCANCODE_LEFT: return KeyCode::LeftArrow;
        case SDL_SCANCODE_RIGHT: return KeyCode::RightArrow;
        case SDL_SCANCODE_PAGEUP: return KeyCode::PageUp;
        case SDL_SCANCODE_PAGEDOWN: return KeyCode::PageDown;
        case SDL_SCANCODE_HOME: return KeyCode::Home;
        case SDL_SCANCODE_END: return KeyCode::End;
        default: return KeyCode::None;
    }
}

// Returns false for an axis the engine does not use and then leaves `out` unset. `flip` marks the
// stick Y axes: SDL counts down as positive, the engine up.
bool PadAxis(Uint8 axis, GamepadAxis& out, bool& flip) {
    flip = false;
    switch (axis) {
        case SDL_CONTROLLER_AXIS_LEFTX: out = GamepadAxis::LeftX; return true;
        case SDL_CONTROLLER_AXIS_LEFTY: out = GamepadAxis::LeftY; flip = true; return true;
        case SDL_CONTROLLER_AXIS_RIGHTX: out = GamepadAxis::RightX; return true;
        case SDL_CONTROLLER_AXIS_RIGHTY: out = GamepadAxis::RightY; flip = true; return true;
        case SDL_CONTROLLER_AXIS_TRIGGERLEFT: out = GamepadAxis::LeftTrigger; return true;
        case SDL_CONTROLLER_AXIS_TRIGGERRIGHT: out = GamepadAxis::RightTrigger; return true;
        default: return false;
    }
}

// Writes `out` only on a match. SDL names the face buttons by letter, the engine by position, so A
// becomes South and Y becomes North. A button missing from the table gives false.
bool PadButton(Uint8 b, GamepadButton& out) {
    static const std::pair<Uint8, GamepadButton> map[] = {
        {SDL_CONTROLLER_BUTTON_A, GamepadButton::South},
        {SDL_CONTROLLER_BUTTON_B, GamepadButton::East},
        {SDL_CONTROLLER_BUTTON_X, GamepadButton::West},
        {SDL_CONTROLLER_BUTTON_Y, GamepadButton::North},
        {SDL_CONTROLLER_BUTTON_LEFTSHOULDER, GamepadButton::LeftShoulder},
        {SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, GamepadButton::RightShoulder},
        {SDL_CONTROLLER_BUTTON_BACK, GamepadButton::Back},
        {SDL_CONTROLLER_BUTTON_START, GamepadButton::Start},
        {SDL_CONTROLLER_BUTTON_LEFTSTICK, GamepadButton::LeftStick},
        {SDL_CONTROLLER_BUTTON_RIGHTSTICK, GamepadButton::RightStick},
        {SDL_CONTROLLER_BUTTON_DPAD_UP, GamepadButton::DpadUp},
        {SDL_CONTROLLER_BUTTON_DPAD_DOWN, GamepadButton::DpadDown},
        {SDL_CONTROLLER_BUTTON_DPAD_LEFT, GamepadButton::DpadLeft},
        {SDL_CONTROLLER_BUTTON_DPAD_RIGHT, GamepadButton::DpadRight},
    };
    for (const auto& [sdl, ours] : map)
        if (sdl == b) {
            out = ours;
            return true;
        }
    return false;
}
}  // namespace

// Keeps SDL's types out of the header. The window, the context and the pads are owned here and
// released by the destructor.
struct SdlPlatform::State {
    SDL_Window* window = nullptr;
    bool relativeMouse = false;  // SDL's relative mode, following the input's pointer capture
    int sentWidth = 0, sentHeight = 0;  // the drawable size last handed to the input
    SDL_GLContext context = nullptr;
    std::vector<SDL_GameController*> pads;

    // Window points (top-left origin) to drawable pixels (bottom-left origin).
    glm::vec2 ToPixels(int x, int y) const {
        // The sizes are read on each call, so the result stays right after a resize or a move to a
        // screen with another pixel density.
        int ww = 1, wh = 1, dw = 1, dh = 1;
        SDL_GetWindowSize(window, &ww, &wh);
        SDL_GL_GetDrawableSize(window, &dw, &dh);
        // With a 1280x720 window and a 2560x1440 drawable both scales are 2, so point (100, 50)
        // becomes pixel (200, 1340). The max keeps a zero-sized window from dividing by zero.
        float sx = static_cast<float>(dw) / static_cast<float>(std::max(ww, 1));
        float sy = static_cast<float>(dh) / static_cast<float>(std::max(wh, 1));
        return {static_cast<float>(x) * sx, static_cast<float>(dh) - static_cast<float>(y) * sy};
    }
};

SdlPlatform::SdlPlatform() : s_(std::make_unique<State>()) {}

// The context goes before the window it was made for. Handles that Open never got to are null or
// absent and are skipped.
SdlPlatform::~SdlPlatform() {
    for (SDL_GameController* p : s_->pads) SDL_GameControllerClose(p);
    if (s_->context) SDL_GL_DeleteContext(s_->context);
    if (s_->window) SDL_DestroyWindow(s_->window);
    // SDL's video stays initialised for the run (see Open).
}

// Stops at the first failure with the reason in error_. What was made by then stays in State, and
// the destructor releases it.
bool SdlPlatform::Open(const WindowOptions& o) {
    // Touches arrive as touches; SDL's copies of them as mouse events would make a second finger.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    // The other direction is off too, so that a mouse click does not also arrive as a finger.
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        error_ = std::string("no display: ") + SDL_GetError();
        return false;
    }
    // One extra reference keeps the GL driver loaded for the whole run: SDL
    // would unload it with the last window and load it again with the next.
    static const bool driverPinned = SDL_GL_LoadLibrary(nullptr) == 0;
    (void)driverPinned;
    // Pads that are already plugged in are announced by SDL as added devices, so PumpEvents opens
    // them and nothing is opened here.
    SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER);  // optional: no pads is fine
    // The attributes must be set before the window is created, because SDL picks the window's
    // pixel format and the context's version from them.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, o.gles ? SDL_GL_CONTEXT_PROFILE_ES : SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, o.gles ? 0 : 3);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    // High DPI lets the drawable have more pixels than the window has points, which is why mouse
    // positions go through ToPixels.
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (o.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    if (o.hidden) flags |= SDL_WINDOW_HIDDEN;
    s_->window = SDL_CreateWindow(o.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, o.width, o.height,
                                  flags);
    if (!s_->window) {
        error_ = std::string("cannot open a window: ") + SDL_GetError();
        return false;
    }
    s_->context = SDL_GL_CreateContext(s_->window);
    if (!s_->context) {
        error_ = std::string(o.gles ? "no OpenGL ES 3.0 context: " : "no OpenGL 3.3 context: ") + SDL_GetError();
        return false;
    }
    // The swap interval belongs to the current context, so this must come before the calls below.
    SDL_GL_MakeCurrent(s_->window, s_->context);
    // vsync_ records what the driver accepted, not what was asked for. A hidden window goes
    // without it, so its swaps are not held to a display's rate.
    vsync_ = o.vsync && !o.hidden && SDL_GL_SetSwapInterval(1) == 0;
    // Set outright, since the driver's default interval may not be 0.
    if (!vsync_) SDL_GL_SetSwapInterval(0);
    RenderScene::SetScreenSize(drawableWidth(), drawableHeight());
    Screen::SetResolution(drawableWidth(), drawableHeight());
    // Remembering the size published above keeps the first PumpEvents from injecting a resize when
    // nothing has changed.
    s_->sentWidth = drawableWidth();
    s_->sentHeight = drawableHeight();
    return true;
}

// Both are needed: when the context fails, the window still exists but cannot be drawn to.
bool SdlPlatform::isOpen() const { return s_->window && s_->context; }
// SDL gives null while no video driver is initialised.
const char* SdlPlatform::videoDriver() const { return SDL_GetCurrentVideoDriver(); }

// Gives 0 before a window exists. These are pixels, which can outnumber the points asked for in
// WindowOptions.
int SdlPlatform::drawableWidth() const {
    int w = 0, h = 0;
    if (s_->window) SDL_GL_GetDrawableSize(s_->window, &w, &h);
    return w;
}

int SdlPlatform::drawableHeight() const {
    int w = 0, h = 0;
    if (s_->window) SDL_GL_GetDrawableSize(s_->window, &w, &h);
    return h;
}

// Reading clears the flag, so several window events between two calls count as one redraw. It
// starts true, so the first call asks for a draw.
bool SdlPlatform::TakeExposed() {
    const bool was = exposed_;
    exposed_ = false;
    return was;
}

void SdlPlatform::SwapBuffers() {
    if (s_->window) SDL_GL_SwapWindow(s_->window);
}

// Works in three steps: the pointer mode is brought up to date, the queue is drained, and then the
// final size is passed on. Several size events in one pump therefore cause one resize at most.
void SdlPlatform::PumpEvents(Application& app) {
    InputSystem* input = InputSystem::Current();
    // The game asks for the pointer in play; SDL hides it, keeps it in the window and reports motion only.
    const bool wantRelative = input && input->pointerCaptured();
    // SDL is called only on a change. The stored mode also decides below whether motion is read as
    // a movement or as a position. With no input the wanted mode is false, so a captured pointer
    // is let go.
    if (wantRelative != s_->relativeMouse && s_->window) {
        s_->relativeMouse = wantRelative;
        SDL_SetRelativeMouseMode(wantRelative ? SDL_TRUE : SDL_FALSE);
    }
    // Focus, minimise and size go through the input (where a recording sees them); without one, to the app.
    auto focus = [&](bool focused) {
        if (input) input->InjectFocus(focused);
        else app.SetFocused(focused);
    };
    auto pause = [&](bool paused) {
        if (input) input->InjectPause(paused);
        else app.SetPaused(paused);
    };
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
            case SDL_QUIT:
                app.RequestQuit();
                break;
            case SDL_APP_WILLENTERBACKGROUND:
                pause(true);
                break;
            case SDL_APP_DIDENTERFOREGROUND:
                pause(false);
                break;
            case SDL_WINDOWEVENT:
                switch (e.window.event) {
                    case SDL_WINDOWEVENT_FOCUS_GAINED: focus(true); break;
                    case SDL_WINDOWEVENT_FOCUS_LOST:
                        // Released before the focus change, so the input lets go of what is held
                        // before it hears that focus is lost.
                        if (input) input->ReleaseAll();
                        focus(false);
                        break;
                    case SDL_WINDOWEVENT_MINIMIZED: pause(true); break;
                    case SDL_WINDOWEVENT_RESTORED:
                        // A restored window needs both: its picture drawn again and the pause from
                        // minimising lifted.
                        exposed_ = true;
                        pause(false);
                        break;
                    // These only ask for a redraw. The new size is read after the loop.
                    case SDL_WINDOWEVENT_EXPOSED:
                    case SDL_WINDOWEVENT_SHOWN:
                    case SDL_WINDOWEVENT_SIZE_CHANGED:
                    case SDL_WINDOWEVENT_MAXIMIZED: exposed_ = true; break;
                    default: break;
                }
                break;
            case SDL_KEYDOWN:
            case SDL_KEYUP:
                // Auto-repeat is dropped, so a held key gives one press and one release.
                if (input && !e.key.repeat) input->InjectKey(FromScancode(e.key.keysym.scancode), e.type == SDL_KEYDOWN);
                break;
            case SDL_MOUSEMOTION:
                // Skips mouse events that SDL made from touches, since the finger cases handle
                // those. In relative mode y is negated because SDL counts downwards.
                if (!input || e.motion.which == SDL_TOUCH_MOUSEID) break;
                // Captured, the position means nothing: the motion is what turns the view.
                if (s_->relativeMouse)
                    input->InjectMouseMotion({static_cast<float>(e.motion.xrel), -static_cast<float>(e.motion.yrel)});
                else
                    input->InjectMouseMove(s_->ToPixels(e.motion.x, e.motion.y));
                break;
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP: {
                if (!input || e.button.which == SDL_TOUCH_MOUSEID) break;
                // Left, right and middle become 0, 1 and 2. Other buttons become -1, which is
                // still passed on.
                int b = e.button.button == SDL_BUTTON_LEFT ? 0 : e.button.button == SDL_BUTTON_RIGHT ? 1
                        : e.button.button == SDL_BUTTON_MIDDLE ? 2 : -1;
                input->InjectMouseButton(b, e.type == SDL_MOUSEBUTTONDOWN, s_->ToPixels(e.button.x, e.button.y));
                break;
            }
            case SDL_MOUSEWHEEL:
                // The precise values keep fractions of a notch, as smooth wheels and touchpads
                // send.
                if (input) input->InjectMouseWheel({e.wheel.preciseX, e.wheel.preciseY});
                break;
            case SDL_FINGERDOWN:
            case SDL_FINGERMOTION:
            case SDL_FINGERUP: {
                if (!input) break;
                // SDL gives finger positions as shares of the window from its top left. On a
                // 1280x720 drawable (0.25, 0.25) becomes (320, 540), measured from the bottom
                // left.
                glm::vec2 p(e.tfinger.x * static_cast<float>(drawableWidth()),
                            (1.0f - e.tfinger.y) * static_cast<float>(drawableHeight()));
                // The id stays the same from down to up, so the input can tell fingers apart.
                std::int64_t id = e.tfinger.fingerId;
                if (e.type == SDL_FINGERDOWN) input->InjectTouchDown(id, p);
                else if (e.type == SDL_FINGERMOTION) input->InjectTouchMove(id, p);
                else input->InjectTouchUp(id, p);
                break;
            }
            case SDL_CONTROLLERDEVICEADDED:
                // Here `which` is a device index, while in the removed event it is an instance id.
                // A pad that fails to open is neither stored nor reported.
                if (SDL_GameController* pad = SDL_GameControllerOpen(e.cdevice.which)) {
                    s_->pads.push_back(pad);
                    if (input) input->InjectGamepadConnected(true);
                }
                break;
            case SDL_CONTROLLERDEVICEREMOVED:
                // Pads are matched by instance id, because device indices shift as pads come and
                // go. The loop must end after the erase, which invalidates the iterator.
                for (auto it = s_->pads.begin(); it != s_->pads.end(); ++it)
                    if (SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(*it)) == e.cdevice.which) {
                        SDL_GameControllerClose(*it);
                        s_->pads.erase(it);
                        break;
                    }
                // The input knows one connected state for all pads: with two plugged in, removing
                // one reports nothing.
                if (input && s_->pads.empty()) input->InjectGamepadConnected(false);
                break;
            case SDL_CONTROLLERAXISMOTION: {
                // Both stay unset until PadAxis returns true, so they are read only inside the if.
                GamepadAxis axis;
                bool flip;
                if (input && PadAxis(e.caxis.axis, axis, flip)) {
                    // A stick pushed fully right gives 1. A trigger runs from 0 to 1, as SDL
                    // reports no negative values for it.
                    float v = static_cast<float>(e.caxis.value) / 32767.0f;
                    input->InjectGamepadAxis(axis, flip ? -v : v);
                }
                break;
            }
            case SDL_CONTROLLERBUTTONDOWN:
            case SDL_CONTROLLERBUTTONUP: {
                GamepadButton b;
                if (input && PadButton(e.cbutton.button, b)) input->InjectGamepadButton(b, e.type == SDL_CONTROLLERBUTTONDOWN);
                break;
            }
            default:
                break;
        }
    }
    // Refreshed on every pump, whether or not a size event came.
    RenderScene::SetScreenSize(drawableWidth(), drawableHeight());
    const int w = drawableWidth(), h = drawableHeight();
    // With an input the size travels as an injected event, so Screen is not set here. It is sent
    // only when it differs from the last one sent.
    if (!input) {
        Screen::SetResolution(w, h);
    } else if (w != s_->sentWidth || h != s_->sentHeight) {
        s_->sentWidth = w;
        s_->sentHeight = h;
        input->InjectResize(w, h);
    }
}

}  // namespace engine
