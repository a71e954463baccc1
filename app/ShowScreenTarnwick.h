#pragma once
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"

// --show-screen: opens one screen by name over a level in play. Once the
// current level's map is in, it starts a game as the role reveal's close
// would (the level's own side on a tutorial, else a hider), then closes every
// other screen (the HUD included) and opens the named one with its sample
// parameters (ScreenTemplatesTarnwick::Sample); screens that open on their
// own later are closed again, so a picture shows that screen alone.
class ShowScreenTarnwick final : public engine::Behaviour {
public:
    std::string screenName;
    // Buttons of the screen, by object name, pressed in order one a frame once
    // its opening has settled (a shop tab, say), before the picture is taken.
    std::vector<std::string> press;
    // Why a press could not be made (no such button, or not pressable); empty while all went well.
    const std::string& pressProblem() const { return pressProblem_; }
    std::size_t pressesLeft() const { return press.size() - pressed_; }
    std::string underName;  // empty, or a screen opened first, under it (its layout is not written)
    std::string variant;    // the full-screen ad's kind: "interstitial", "app_open"; else its sample (rewarded)

    // The open screen's widgets at the current layout, as the layout file
    // beside a screenshot: {"screen", "width", "height", "unit" (pixels per
    // canvas unit), "widgets": [{"path", "kind" ("Text", "Button" or
    // "Graphic"), "touchable", "rect" [x, y, w, h] in screen pixels from the
    // bottom left, "alpha" (as drawn), "clip" [x, y, w, h] under a mask (only
    // that part shows and takes touches), and for a Text "text", "colour" and,
    // with any glyph, "glyphs" [x, y, w, h]}]}. Every active Text, Button and
    // raycast-target Graphic is listed. False (with the reason) when the
    // screen is not open or the file cannot be written.
    bool WriteLayout(const std::string& path, std::string& why) const;

    bool shown() const { return phase_ == Phase::Shown; }

    void Update() override;

private:
    enum class Phase { WaitingForLevel, Shown };
    // Frames the map is in before the game starts (a map ready in the frame it registers
    // turns the camera to its overview at that frame's end).
    static constexpr int kMapSettleFrames = 2;
    Phase phase_ = Phase::WaitingForLevel;
    int mapFrames_ = 0;
    std::size_t pressed_ = 0;
    std::string pressProblem_;
    void PressNext();
};
