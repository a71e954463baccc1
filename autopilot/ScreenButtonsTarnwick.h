#pragma once
#include <cstdint>
#include <string>

#include "autopilot/TouchFingerTarnwick.h"
#include "engine/core/Handle.h"

namespace engine {
class Button;
}

// Presses the buttons of the game's screens as a person does: a button is
// found by its screen's name and its own object name, and only one that can be
// seen and touched is pressed, with a finger that lands on its centre and
// lifts a frame or two later. The screen must already exist and be open
// (this never creates a screen), the button active in the hierarchy and
// interactable, and the topmost touch target at its centre must belong to
// that very button (a button under another screen or a popup cannot be hit).
// Call Update once a frame: it lifts the finger of a press in progress.
class ScreenButtonsTarnwick {
public:
    // sourceId: the finger's input source, apart from every other finger.
    explicit ScreenButtonsTarnwick(std::int64_t sourceId) : finger_(sourceId) {}

    // Frames the finger stays down [Limit: >= 1].
    int holdFrames = 2;

    // The button on the object named `object` under the screen `screen`, open or not; null when the screen
    // has not been created, or no such object carries a button.
    static engine::Button* Find(const std::string& screen, const std::string& object);
    // Whether a person could press it now (see above), whatever this finger is doing.
    static bool CanPress(const std::string& screen, const std::string& object);

    // Lands the finger on the button's centre when it can be pressed and no press is in progress; true if it did.
    bool Press(const std::string& screen, const std::string& object);
    // Lifts the finger once it has been down holdFrames frames.
    void Update();
    // Lifts at once (the game paused, the autopilot switched off).
    void Cancel();
    // A press in progress: the finger is down, or lifted this frame (its click is delivered next frame).
    bool busy() const { return finger_.isDown() || settleFrames_ > 0; }

    // Presses made (fingers landed), for the run's log.
    int presses = 0;
    const std::string& lastPressed() const { return last_; }

private:
    TouchFingerTarnwick finger_;
    int downFrames_ = 0;
    int settleFrames_ = 0;
    std::string last_;  // "Screen/Button" of the last press
};
