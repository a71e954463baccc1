#pragma once
#include <cstdint>

#include "autopilot/ScreenButtonsTarnwick.h"

// The autopilot in front of a full-screen ad, as a person: it waits for the
// count-down and presses the close button once it shows; a rewarded ad it
// mostly watches to its reward ("奖励已到手") and then closes, but now and
// then it skips early and goes without. It reads only what the ad screen
// shows (its kind, whether the close button can be pressed, the reward
// line) and acts only through its own finger; its draws come from
// engine::Random when an ad opens, so a seed repeats them.
class AutopilotAdsTarnwick {
public:
    float skipRewardedChance = 0.15f;                            // a rewarded ad closed before its reward
    float minReactionSeconds = 0.3f, maxReactionSeconds = 1.0f;  // real time before the press
    // Call once a frame; true while a full-screen ad is up (nothing else is pressed then).
    bool Update();
    // Whether a full-screen ad is up now.
    static bool AdUp();
    void Cancel() { buttons_.Cancel(); }

    int adsSeen = 0;     // full-screen ads met
    int skipped = 0;     // rewarded ads closed before their reward

private:
    static constexpr std::int64_t kFinger = 9105;
    ScreenButtonsTarnwick buttons_{kFinger};
    bool open_ = false;
    bool skip_ = false;
    float skipAt_ = 0.0f;     // real time of the early close
    float pressAt_ = -1.0f;   // real time the close may be pressed; < 0 until it can be
    float reaction_ = 0.0f;
};
