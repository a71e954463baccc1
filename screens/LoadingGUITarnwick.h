#pragma once
#include <functional>
#include <string>
#include <vector>

#include "foundation/Singleton.h"

namespace engine {
class Graphic;
class Image;
}  // namespace engine

// The loading screen shown once, when the app starts (not a screen of the
// screen manager): a bar that fills in timeLoad seconds of real time, held
// full until the progress store has loaded the catalog, then every graphic
// fades out over timeFade seconds of real time and stays, transparent and
// in place, for the rest of the run. None of its graphics is a touch target:
// touches always reach what lies beneath.
class LoadingGUITarnwick : public FerroExtension::Common::Singleton<LoadingGUITarnwick> {
public:
    using Callback = std::function<void()>;
    static constexpr int kSortingOrder = 1000;  // over every screen's canvas

    engine::Image* loadingProgress = nullptr;  // scene data: the bar's fill; may be null
    std::vector<engine::Graphic*> images;      // scene data: every graphic, faded together
    float timeLoad = 3.0f;                     // seconds of real time the bar takes to fill
    float timeFade = 0.5f;                     // seconds of real time of the fade-out
    std::string loadingTweenID = "loadingTween";

    // The loading screen's canvas, laid out on the 1920 x 1080 reference and
    // fitted to any display, with this component wired to its graphics: the
    // title "Tarnwick" over an evening sky, a line-up of two seekers and two
    // hiders from the model kit, and the bar.
    static LoadingGUITarnwick* Create();

    // Runs the loading sequence; `finish` (may be empty) runs in the frame the fade begins.
    void FirstLoad(Callback finish);
    // Every graphic at opacity 1 (true) or 0 (false) at once.
    void ActiveAll(bool isActive);
    // Every graphic fades to 0 over timeFade.
    void FadeAll();

    // Once the catalog is in, draws one model picture per frame until every
    // picture the screens will show is made: the renders are cached for the
    // run, so no screen stalls on its first opening and memory stays flat
    // from the first game on.
    void Update() override;
    // Model pictures still to draw (known once the catalog is in).
    std::size_t picturesPending() const { return picturesToWarm_.size() - picturesWarmed_; }
    bool picturesListed() const { return picturesListed_; }
    // The line-up's pictures, left to right: each hidden until its picture is up.
    const std::vector<engine::Image*>& figures() const { return figures_; }

    // The bar has filled (the sequence may still wait for the data).
    bool IsBarFull() const { return barFull_; }
    // The fade has begun: the first screen is open.
    bool IsFinished() const { return finished_; }

private:
    engine::Coroutine Load(Callback finish);
    long long TweenId() const;
    // True when a model render was put up (it may have been drawn now: a frame's work).
    bool ShowFigure(engine::Image* figure, const std::string& source, bool record);
    std::vector<engine::Image*> figures_;  // the line-up, left to right; hidden until drawn
    std::size_t figuresDrawn_ = 0;
    bool catalogIn_ = false;  // the store has loaded once: the catalog's names can be read
    std::vector<std::string> picturesToWarm_;
    std::size_t picturesWarmed_ = 0;
    bool picturesListed_ = false;
    bool barFull_ = false;
    bool finished_ = false;
};
