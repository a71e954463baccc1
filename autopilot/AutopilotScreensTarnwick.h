#pragma once
#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "autopilot/AutopilotAdsTarnwick.h"
#include "autopilot/ScreenButtonsTarnwick.h"
#include "autopilot/TouchFingerTarnwick.h"

// The autopilot's way through the screens around a game, as a person goes:
// it looks at which screens are open and presses their buttons (by screen and
// object name, through ScreenButtonsTarnwick, so only what can be seen and
// touched), each after a reaction time of real time. Choices are drawn from
// engine::Random when a screen opens, so a seed repeats them.
// - team selection: the random role ("RandomRoleButton", once it has grown
//   in) or one particular choice ("Choice0".."Choice7");
// - win: collect ("CollectButton", shown after a delay) or, sometimes, the
//   multiplied amount ("MultiplyButton");
// - lose: mostly revive ("ReviveButton") while offered, sometimes decline
//   ("NoThanksButton", shown after a delay); then home ("HomeButton");
// - reward popup: get it ("GetItButton") or let it go ("LoseItButton"), or
//   claim ("ClaimButton");
// - home: takes the free spin when it is ready ("SpinButton"), visits the
//   shop when it can afford an item it does not own ("ShopButton"), buys an
//   upgrade it can afford (the coin buttons "UpgradeSpeedButton",
//   "UpgradeAttackButton" show only then), then plays ("PlayButton");
// - shop: for the cheapest affordable unowned item, its tab ("HatTab",
//   "SkinTab", "PetTab"), a swipe across the cards to its page when it is on
//   another, the item ("Item<n>", tried on), then "BuyButton" (bought is
//   worn); "BackButton" when none is left;
// - lucky spin: "FreeSpinButton" while shown, a claimable milestone
//   ("MilestoneButton<n>"), then "BackButton"; the prize popup's
//   "ClaimButton";
// - prize box: opens closed boxes ("Box0".."Box8") while it holds keys, then
//   goes home (its "HomeButton");
// - rate prompt: a rating of three to five stars ("Star2".."Star4") or a
//   refusal (one or two stars, or "RefuseButton"), once per prompt;
// - play: in some games, a while after the HUD opened, the pause button
//   ("PauseButton"); on the pause screen (and now and then from home, the
//   settings screen through "SettingButton") it sometimes flips one switch
//   ("VibrateButton", "SfxButton", "MusicButton", "AllSoundButton"), then
//   goes back to the game ("BackButton") or, sometimes, home ("HomeButton").
// The role reveal and play need no button. A screen not created yet is never
// looked at (nor created).
class AutopilotScreensTarnwick {
public:
    AutopilotScreensTarnwick() = default;
    // watched_ points into visits_.
    AutopilotScreensTarnwick(const AutopilotScreensTarnwick&) = delete;
    AutopilotScreensTarnwick& operator=(const AutopilotScreensTarnwick&) = delete;
    // Tunables.
    float minReactionSeconds = 0.35f, maxReactionSeconds = 0.9f;  // real time before each press
    float randomRoleChance = 0.5f;   // team selection: the random role rather than a particular choice
    float multiplyChance = 0.3f;     // win: the multiplied amount rather than the base
    float getRewardChance = 0.5f;    // reward popup: get the skin rather than let it go
    float reviveChance = 0.5f;       // lose: take the revive offer rather than decline it
    float rateYesChance = 0.5f;      // rate prompt: three stars or more rather than a refusal
    float pauseChance = 0.25f;       // play: this game is paused once
    float minPauseSeconds = 7.0f, maxPauseSeconds = 20.0f;  // real time from the HUD's opening to the pause
    float pauseHomeChance = 0.25f;   // pause screen: home (the game given up) rather than back to it
    float switchChance = 0.3f;       // settings or pause screen: flip one switch first
    float settingsChance = 0.05f;    // home: a look at the settings screen before playing

    // Looks and presses; once a frame.
    void Update();
    // Frames a page swipe takes, and how far it moves (share of the view's width).
    int swipeFrames = 8;
    float swipeReach = 0.6f;

    // Lifts the finger (the autopilot paused or switched off).
    void Cancel() {
        buttons_.Cancel();
        ads_.Cancel();
        if (swipe_.isDown()) swipe_.Lift();
        swipeLeft_ = 0;
    }

    // Presses by "Screen/Button", for tests and the run's log.
    const std::map<std::string, int>& pressed() const { return pressed_; }
    int presses() const { return buttons_.presses; }
    const AutopilotAdsTarnwick& ads() const { return ads_; }

private:
    struct Visit {
        bool open = false;
        int choice = 0;  // drawn when the screen opened
        int choice2 = 0;  // a second, independent draw, for the screens with two choices
        bool acted = false;     // the visit's one answer (a rating, a pause, a switch) was pressed
        bool switched = false;  // the settings visit's switch was flipped
        float dueAt = 0.0f;     // real time a planned press becomes due
        int pressesAtOpen = 0;  // presses made before the screen opened
        std::map<std::string, int> pressedAtOpen;  // pressed() when the screen opened
    };
    // True once it pressed (or is waiting to press) something on that screen.
    bool OnSelectTeam(const Visit& v);
    bool OnWin(const Visit& v);
    bool OnLose(const Visit& v);
    bool OnReward(const Visit& v);
    bool OnHome(Visit& v);
    bool OnPrize();
    bool OnShop();
    // Starts a swipe across the shop's cards: towards the next page when `next`, else the previous one.
    void StartSwipe(bool next);
    // Moves a swipe in progress one frame on; true while it runs.
    bool UpdateSwipe();
    bool OnSpin();
    bool OnRate(Visit& v);
    bool OnSetting(Visit& v);
    bool OnPlay(Visit& v);
    // A rewarded ad's button already pressed on this visit: its ad did not pay
    // (the screen would have moved on), so a person takes the free way instead.
    bool AdTried(const Visit& v, const std::string& screen, const std::string& button) const;
    // Try, noting in `done` when the press was made.
    bool TryOnce(const Visit& v, bool& done, const std::string& screen, const std::string& button);
    // True once the last press made since the visit began was screen/button.
    bool Pressed(const Visit& v, const std::string& screen, const std::string& button) const;
    // Presses the button when the reaction time is over; true when the button can be pressed (now or soon).
    bool Try(const std::string& screen, const std::string& button);
    void Watch(const std::string& screen, Visit& v);

    static constexpr std::int64_t kButtonFinger = 9103;
    ScreenButtonsTarnwick buttons_{kButtonFinger};
    AutopilotAdsTarnwick ads_;  // full-screen ads come before every screen
    static constexpr std::int64_t kSwipeFinger = 9104;
    TouchFingerTarnwick swipe_{kSwipeFinger};
    int swipeLeft_ = 0;         // frames of the swipe in progress still to go
    glm::vec2 swipeStep_{0.0f};  // pixels per frame
    std::map<std::string, Visit> visits_;
    // The watched screens' entries of visits_, in Update's watch order, found
    // once (map entries stay where they are): a frame looks them up by place.
    std::array<Visit*, 12> watched_{};
    std::map<std::string, int> pressed_;
    std::string aimedAt_;     // "Screen/Button" the reaction time runs for
    float pressAt_ = 0.0f;    // real time the aimed press may happen
};
