/*
 * Changes the focus, pause and quit flags and announces a change only when the value really
 * differs.
 */
#include "engine/core/Application.h"

#include "engine/core/Engine.h"

namespace engine {

void Application::SetPaused(bool paused) {
    if (isPaused == paused) return;
    // Set before the broadcast, so a callback sees the new value and a repeated call from inside
    // one returns early.
    isPaused = paused;
    Engine::Get().BroadcastPause(paused);
    pauseChanged.Invoke(paused);
}

void Application::SetFocused(bool focused) {
    if (isFocused == focused) return;
    isFocused = focused;
    Engine::Get().BroadcastFocus(focused);
}

void Application::RequestQuit() {
    if (quitRequested) return;
    quitRequested = true;
    quitting.Invoke();
}

Application& Application::Current() { return Engine::Get().application(); }
int Application::targetFrameRate() { return Engine::Get().time().targetFrameRate; }
void Application::SetTargetFrameRate(int fps) { Engine::Get().time().targetFrameRate = fps; }

}  // namespace engine
