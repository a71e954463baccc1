#pragma once
#include <any>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Behaviour.h"

namespace engine {
class AudioClip;
class Canvas;
}  // namespace engine

namespace FerroExtension::GUI {

namespace Animation {
class GUIAnim;
}

// Base of every screen. Parameters are an ordered list of boxed values that
// each screen reads by position; `initParams` may be null (no list at all) and
// `finish` may be empty.
class BaseGUI : public engine::Behaviour {
public:
    using Params = std::vector<std::any>;
    using Callback = std::function<void()>;

    Animation::GUIAnim* anim = nullptr;                // scene data; may be null
    std::shared_ptr<engine::AudioClip> bgAudioClip;    // scene data; may be null
    bool isAnimating = false;
    engine::Canvas* mainCanvas = nullptr;
    bool isOpenning = false;

    // The canvas on the screen's own object, found at first use; may be null.
    engine::Canvas* MainCanvas();

    virtual void Close(Callback finish);
    virtual void Open(const Params* initParams, Callback finish);
    // The creation step: runs SetUp once.
    void Awake() override;
    virtual void SetUp() {}

    // Runs SetUp if it has not run yet (a screen built from an inactive
    // template is set up before its first open), telling `anim` the screen
    // was created first.
    void EnsureSetUp();

private:
    bool setUpDone_ = false;
};

}  // namespace FerroExtension::GUI
