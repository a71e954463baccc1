#pragma once
#include <memory>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "screens/framework/BaseGUI.h"
#include "screens/args/RateGUIArgsTarnwick.h"
#include "services/StoreLinkTarnwick.h"

namespace engine {
class Button;
class Image;
class Sprite;
class Transform;
class Tween;
}  // namespace engine

// One star of the rate prompt's row: pressing it raises OnSelect with its
// position (0 to 4).
class StarButtonTarnwick : public engine::Behaviour {
public:
    engine::Image* starImage = nullptr;  // may be null
    int currentStar = 0;
    engine::Event<int> OnSelect;

    void Awake() override;
    void SetStar(int star) { currentStar = star; }
    void SetSprite(std::shared_ptr<engine::Sprite> sprite);
    void OnClick();

private:
    bool wired_ = false;
};

// The rate prompt: five stars and a refuse button over a full-screen blocker
// (nothing beneath it can be pressed). Three stars or more close it and open
// the store page; fewer, or refusing, just close it. Its sequences run on
// real time, so a stopped game clock does not hold them. "Rated" is stored
// only once the store page really opened. An answer is taken once: presses
// while closing are ignored, and the wait is cleared on every open and when
// the screen is switched off, so a cut closing never leaves it deaf.
class RateGUITarnwick : public FerroExtension::GUI::BaseGUI {
public:
    static constexpr const char* kName = "RateGUI";
    static constexpr float kPopSeconds = 0.5f;   // the pop-up's scale in and out, real time
    static constexpr float kWaitSeconds = 0.5f;  // between the answer and the scale out, real time
    static constexpr int kFirstRatingStar = 2;   // star positions from here on rate (three stars)
    using Args = RateGUIArgsTarnwick;

    // Template parts, in declaration order; each may be null.
    engine::Transform* mainPopup = nullptr;
    std::vector<StarButtonTarnwick*> stars;
    std::vector<std::shared_ptr<engine::Sprite>> starSprites;  // [0] empty, [1] full
    engine::Button* refuseButton = nullptr;
    bool isWaitClose = false;
    // Opens the store page; empty: a rating answer stores nothing and logs why.
    StoreLinkTarnwick::OpenStorePage openStorePage;

    static Params Sample() { return Args{}.Write(); }

    void SetUp() override;
    void OnDisable() override;
    // Takes no parameters.
    void Open(const Params* initParams, Callback finish) override;

    void OnSelectStar(int star);
    void OnClickRefuse();

    static void RegisterTemplate();
    static void RegisterTemplate(StoreLinkTarnwick::OpenStorePage openStorePage);

private:
    void CoWaitForRate();
    void CoWaitForRefuse();
    void CloseAfterAnswer(bool rate);
    void KillTweens();
    void ShowStars(int filledUpTo);
    std::shared_ptr<engine::Tween> wait_, scale_;
};
