#pragma once
#include <functional>
#include <string>

#include "engine/core/Behaviour.h"

// The desktop's stand-in for a phone's back button and app switching.
// Escape (or a gamepad's Back) goes back one step, as the back button does:
// on the topmost open screen with a back or close button it presses that
// button (only one a person could press: shown and interactable); in play,
// with no screen over the game, it opens the pause screen; on the home screen
// it quits. Losing the window's focus or minimising it during play opens the
// pause screen. One step per key press.
class DesktopBackTarnwick : public engine::Behaviour {
public:
    // Raised instead of quitting when set (tests); empty: the application quits.
    std::function<void()> onQuit;

    void Update() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationFocus(bool focused) override;

    // One step back; true when it did something.
    bool GoBack();

private:
    static bool PressButtonOf(const std::string& screen, const std::string& button);
    // In play with no screen over the game: the pause screen opens (the HUD's own rule applies).
    static bool PauseGame();
};
