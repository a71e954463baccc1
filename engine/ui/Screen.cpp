/*
 * Keeps the screen's size, safe area and sleep timeout in one function-local state that the static
 * accessors share.
 */
#include "engine/ui/Screen.h"

#include "engine/core/Statics.h"

namespace engine {
namespace {
struct ScreenState {
    int width = 1280, height = 720, sleep = 0;
    glm::vec4 safe{0.0f};  // width 0: the whole drawable
};
ScreenState& State() {
    static ScreenState s;
    // Being static, this registers the reset once, on first use; the reset puts back the defaults
    // above.
    static const int resetId = Statics::Register([] { s = ScreenState{}; });
    (void)resetId;
    return s;
}
}  // namespace

int Screen::width() { return State().width; }
int Screen::height() { return State().height; }
void Screen::SetResolution(int w, int h) {
    // Each side is held to at least 1 pixel, so the size is never zero or negative.
    State().width = w > 0 ? w : 1;
    State().height = h > 0 ? h : 1;
}
glm::vec4 Screen::safeArea() {
    const ScreenState& s = State();
    if (s.safe.z <= 0 || s.safe.w <= 0) return {0, 0, s.width, s.height};
    return s.safe;
}
// An unusable area is stored as zeros, which safeArea() reads as the whole drawable, following
// later resolution changes.
void Screen::SetSafeArea(glm::vec4 area) { State().safe = area.z > 0 && area.w > 0 ? area : glm::vec4(0.0f); }
int Screen::sleepTimeout() { return State().sleep; }
void Screen::SetSleepTimeout(int seconds) { State().sleep = seconds; }

}  // namespace engine
