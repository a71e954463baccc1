#include "screens/LoadingGUITarnwick.h"

#include <string_view>

#include "data/DataManagerTarnwick.h"
#include "data/PictureLibraryTarnwick.h"
#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/Outline.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SpriteFactory.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTweens.h"
#include "screens/framework/ScreenPartsTarnwick.h"

namespace {
using engine::GameObject;
using engine::RectTransform;

// Canvas units of the 1920 x 1080 reference.
constexpr glm::vec2 kBarSize{1200, 44};
constexpr float kBarFromBottom = 170;
constexpr glm::vec2 kTitleSize{1400, 220};
constexpr float kTitleAboveCentre = 80;
constexpr int kTitleFontSize = 150;

// The tween layer's ids are numbers: the string id as its FNV-1a hash.
long long HashId(std::string_view s) {
    unsigned long long h = 1469598103934665603ull;
    for (unsigned char c : s) h = (h ^ c) * 1099511628211ull;
    return static_cast<long long>(h);
}
}  // namespace

LoadingGUITarnwick* LoadingGUITarnwick::Create() {
    GameObject* root = GameObject::Create("LoadingGUI");
    auto* rootRect = root->AddComponent<RectTransform>();
    rootRect->SetAnchors({0, 0}, {1, 1});
    root->AddComponent<engine::Canvas>()->sortingOrder = kSortingOrder;
    auto* scaler = root->AddComponent<engine::CanvasScaler>();
    scaler->referenceResolution = {1920, 1080};
    scaler->matchWidthOrHeight = 0.5f;
    auto* gui = root->AddComponent<LoadingGUITarnwick>();

    auto* backRect = GameObject::Create("Background", &root->transform())->AddComponent<RectTransform>();
    backRect->SetAnchors({0, 0}, {1, 1});
    backRect->SetSizeDelta({0, 0});
    auto* back = backRect->gameObject()->AddComponent<engine::Image>();
    back->SetColor({0.10f, 0.13f, 0.20f, 1.0f});
    back->raycastTarget = false;

    RectTransform* titleRect = ScreenPartsTarnwick::Node("Title", root->transform(),
        {.pos = {0, kTitleAboveCentre}, .size = kTitleSize, .anchor = {0.5f, 0.5f}});
    auto* title = titleRect->gameObject()->AddComponent<engine::Text>();
    title->SetText("Tarnwick");
    title->SetFontSize(kTitleFontSize);
    title->SetAlignment(engine::TextAnchor::MiddleCenter);
    title->SetColor({1.0f, 0.86f, 0.35f, 1.0f});
    title->raycastTarget = false;

    RectTransform* barRect = ScreenPartsTarnwick::Node("LoadingBar", root->transform(),
        {.pos = {0, kBarFromBottom}, .size = kBarSize, .anchor = {0.5f, 0}});
    auto* bar = barRect->gameObject()->AddComponent<engine::Image>();
    bar->SetSprite(engine::SpriteFactory::RoundedRect(96, 44, 22));
    bar->SetType(engine::Image::Type::Sliced);
    bar->SetColor({0.03f, 0.04f, 0.07f, 0.9f});
    bar->raycastTarget = false;

    auto* fillRect = GameObject::Create("LoadingFill", &barRect->transform())->AddComponent<RectTransform>();
    fillRect->SetAnchors({0, 0}, {1, 1});
    fillRect->SetSizeDelta({-8, -8});
    auto* fill = fillRect->gameObject()->AddComponent<engine::Image>();
    fill->SetType(engine::Image::Type::Filled);
    fill->SetFillMethod(engine::Image::FillMethod::Horizontal);
    fill->SetFillOrigin(engine::Image::Left);
    fill->SetFillAmount(0);
    fill->SetColor({0.35f, 0.85f, 0.45f, 1.0f});
    fill->raycastTarget = false;

    gui->loadingProgress = fill;
    gui->images = {back, title, bar, fill};
    return gui;
}

long long LoadingGUITarnwick::TweenId() const { return HashId(loadingTweenID); }

void LoadingGUITarnwick::FirstLoad(Callback finish) { StartCoroutine(Load(std::move(finish))); }

engine::Coroutine LoadingGUITarnwick::Load(Callback finish) {
    engine::Tweens::Kill(TweenId());
    ActiveAll(true);
    barFull_ = false;
    finished_ = false;
    if (loadingProgress) {
        loadingProgress->SetFillAmount(0);
        engine::TweenPtr fill = engine::UiTweens::DOFillAmount(*loadingProgress, 1.0f, timeLoad);
        fill->SetEase(engine::Ease::InOutSine).SetUpdate(true).SetId(TweenId()).OnComplete([this] {
            barFull_ = true;
        });
    } else {
        // No bar to watch: the same time on the clock.
        engine::Tweens::DelayedCall(timeLoad, [this] { barFull_ = true; }, true)->SetId(TweenId());
    }
    // The bar full, then the data in: one wait, so a store that loaded early costs no extra frame.
    // No progress store: nothing is loading.
    co_await engine::WaitUntil{[this] {
        const DataManagerTarnwick* data = DataManagerTarnwick::Ins();
        return barFull_ && (!data || data->IsDataLoaded);
    }};
    FadeAll();
    finished_ = true;
    if (finish) finish();
    // Faded out, the screen stays in place but its canvas stops taking part in
    // layout, drawing and hit tests: it would cost every frame for nothing.
    co_await engine::WaitForSecondsRealtime{timeFade};
    if (auto* canvas = GetComponent<engine::Canvas>(); canvas && finished_) canvas->SetEnabled(false);
}

void LoadingGUITarnwick::Update() {
    if (picturesListed_ && picturesWarmed_ >= picturesToWarm_.size()) return;
    if (!picturesListed_) {
        const DataManagerTarnwick* data = DataManagerTarnwick::Ins();
        if (data && !data->IsDataLoaded) return;
        picturesToWarm_ = PictureLibraryTarnwick::ModelPictureNames();
        picturesListed_ = true;
        return;
    }
    PictureLibraryTarnwick::Texture(picturesToWarm_[picturesWarmed_++]);
}

void LoadingGUITarnwick::ActiveAll(bool isActive) {
    for (engine::Graphic* g : images)
        if (g) g->SetAlpha(isActive ? 1.0f : 0.0f);
}

void LoadingGUITarnwick::FadeAll() {
    for (engine::Graphic* g : images) {
        if (!g) continue;
        engine::UiTweens::DOFade(*g, 0.0f, timeFade)->SetUpdate(true).SetId(TweenId());
    }
}
