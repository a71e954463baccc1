#include "engine/ui/Screen.h"

#include "engine/core/Statics.h"

namespace engine {
namespace {
struct ScreenState {
    int width = 1280, height = 720, sleep = 0;
};
ScreenState& State() {
    static ScreenState s;
    static const int resetId = Statics::Register([] { s = ScreenState{}; });
    (void)resetId;
    return s;
}
}  // namespace

int Screen::width() { return State().width; }
int Screen::height() { return State().height; }
void Screen::SetResolution(int w, int h) {
    State().width = w > 0 ? w : 1;
    State().height = h > 0 ? h : 1;
}
int Screen::sleepTimeout() { return State().sleep; }
void Screen::SetSleepTimeout(int seconds) { State().sleep = seconds; }

}  // namespace engine
