/*
 * Builds the start-up screen and runs two jobs side by side on it. Load, a coroutine started by
 * FirstLoad, waits for both the bar and the data, starts the fade, reports to the caller and at
 * last switches the canvas off. Meanwhile Update draws pictures a little per frame, first the
 * line-up and then the ones other screens will need. The jobs share no progress flags: barFull_
 * and finished_ belong to the sequence, the counters to the drawing. The bar's tween and the fades
 * carry one id, so a new Load can stop them together.
 */
#include "screens/LoadingGUITarnwick.h"

#include <array>
#include <cstdint>
#include <glm/common.hpp>
#include <memory>
#include <string_view>

#include "data/CharacterDataTarnwick.h"
#include "data/DataManagerTarnwick.h"
#include "data/PictureLibraryTarnwick.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/render/Texture2D.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/Outline.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Sprite.h"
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
constexpr float kTitleAboveCentre = 300;
constexpr int kTitleFontSize = 170;
// The line-up: four full-body pictures (192 x 256 renders, drawn at 3:4).
constexpr glm::vec2 kFigureSize{330, 440};
// Figures are 330 wide, so neighbours stand 30 units apart.
constexpr float kFigureStep = 360;
constexpr float kLineupBelowCentre = -40;

struct Figure {
    const char* node;
    const char* source;  // a character record's path (its full-body picture), else a picture's name
    bool record;
};
// Matched by index with figures_, left to right: the order here decides both the place on screen
// and which picture is drawn first.
constexpr std::array<Figure, 4> kFigures{{{"Seeker1", "Data/ModelData/Ghost/Pumpkin", true},
                                          {"Hider1", "Data/ModelData/HiderPlayer", true},
                                          {"Hider2", "icon_s05", false},
                                          {"Seeker2", "Data/ModelData/Ghost/Stalker", true}}};

// The levels' evening: deep blue above, dusky violet towards the ground.
std::shared_ptr<engine::Texture2D> EveningSky() {
    // The colour depends on the row alone, so a few columns are enough for the stretched
    // background.
    constexpr int kW = 4, kH = 256;
    const glm::vec3 top{0.08f, 0.11f, 0.24f}, low{0.36f, 0.20f, 0.38f};
    auto texture = std::make_shared<engine::Texture2D>(kW, kH, "LoadingSky");
    std::vector<std::uint8_t>& bytes = texture->MutableData();
    for (int y = 0; y < kH; ++y) {
        // Row 0 is the picture's bottom.
        const float t = static_cast<float>(y) / (kH - 1);
        // The weight eases at both ends, so the sky has no hard edge of change: a quarter of the
        // way up it is 0.156 instead of 0.25, and at half height exactly 0.5.
        const glm::vec3 c = glm::mix(low, top, t * t * (3 - 2 * t));
        // Four bytes a pixel, the colour in the first three. Adding 0.5 rounds instead of cutting
        // off: the low red of 0.36 gives 91.8 and is stored as 92.
        for (int x = 0; x < kW; ++x)
            for (int k = 0; k < 3; ++k)
                bytes[(static_cast<std::size_t>(y) * kW + x) * 4 + k] = static_cast<std::uint8_t>(c[k] * 255.0f + 0.5f);
        for (int x = 0; x < kW; ++x) bytes[(static_cast<std::size_t>(y) * kW + x) * 4 + 3] = 255;
    }
    return texture;
}

// The tween layer's ids are numbers: the string id as its FNV-1a hash.
long long HashId(std::string_view s) {
    unsigned long long h = 1469598103934665603ull;
    // Unsigned arithmetic may wrap here without harm, and reading the bytes as unsigned char keeps
    // values above 127 from turning negative and flooding the upper bits.
    for (unsigned char c : s) h = (h ^ c) * 1099511628211ull;
    return static_cast<long long>(h);
}
}  // namespace

LoadingGUITarnwick* LoadingGUITarnwick::Create() {
    GameObject* root = GameObject::Create("LoadingGUI");
    ScreenPartsTarnwick::Canvas(*root, kSortingOrder);
    root->GetComponent<RectTransform>()->SetAnchors({0, 0}, {1, 1});
    auto* gui = root->AddComponent<LoadingGUITarnwick>();

    auto* backRect = GameObject::Create("Background", &root->transform())->AddComponent<RectTransform>();
    backRect->SetAnchors({0, 0}, {1, 1});
    backRect->SetSizeDelta({0, 0});
    auto* back = backRect->gameObject()->AddComponent<engine::Image>();
    back->SetSprite(std::make_shared<engine::Sprite>(EveningSky()));
    back->raycastTarget = false;
    gui->images.push_back(back);

    // Seekers flank the hiders, each standing on its own shadow; the pictures
    // come from the model kit once the catalog is in (see Update).
    RectTransform* lineup = ScreenPartsTarnwick::Node("Lineup", root->transform(),
        {.pos = {0, kLineupBelowCentre}, .size = {kFigureStep * 4, kFigureSize.y}, .anchor = {0.5f, 0.5f}});
    for (std::size_t i = 0; i < kFigures.size(); ++i) {
        // Centres the four places on the line-up: x is -540, -180, 180 and 540.
        const float x = (static_cast<float>(i) - 1.5f) * kFigureStep;
        // Made before its figure under the same parent, so the figure is drawn over it. Its centre
        // lies 6 units above the figure's lower edge.
        RectTransform* shadowRect = ScreenPartsTarnwick::Node("Shadow", lineup->transform(),
            {.pos = {x, -kFigureSize.y * 0.5f + 6}, .size = {kFigureSize.x * 0.8f, 46}, .anchor = {0.5f, 0.5f}});
        auto* shadow = shadowRect->gameObject()->AddComponent<engine::Image>();
        shadow->SetSprite(engine::SpriteFactory::Circle(64));
        shadow->SetColor({0.02f, 0.02f, 0.06f, 0.45f});
        shadow->raycastTarget = false;
        gui->images.push_back(shadow);

        RectTransform* figureRect = ScreenPartsTarnwick::Node(kFigures[i].node, lineup->transform(),
            {.pos = {x, 0}, .size = kFigureSize, .anchor = {0.5f, 0.5f}});
        auto* figure = figureRect->gameObject()->AddComponent<engine::Image>();
        figure->raycastTarget = false;
        figure->SetEnabled(false);  // until its picture is drawn
        gui->figures_.push_back(figure);
        // Listed although still disabled, so that the fade covers it too. ShowFigure leaves
        // opacity alone, and a picture that arrives after the fade therefore stays unseen.
        gui->images.push_back(figure);
    }

    RectTransform* titleRect = ScreenPartsTarnwick::Node("Title", root->transform(),
        {.pos = {0, kTitleAboveCentre}, .size = kTitleSize, .anchor = {0.5f, 0.5f}});
    auto* title = titleRect->gameObject()->AddComponent<engine::Text>();
    title->SetText("Tarnwick");
    title->SetFontSize(kTitleFontSize);
    title->SetAlignment(engine::TextAnchor::MiddleCenter);
    title->SetColor({1.0f, 0.86f, 0.35f, 1.0f});
    title->raycastTarget = false;
    auto* outline = title->gameObject()->AddComponent<engine::Outline>();
    outline->effectColor = {0.36f, 0.12f, 0.05f, 1.0f};
    outline->effectDistance = {5, -5};
    gui->images.push_back(title);

    RectTransform* barRect = ScreenPartsTarnwick::Node("LoadingBar", root->transform(),
        {.pos = {0, kBarFromBottom}, .size = kBarSize, .anchor = {0.5f, 0}});
    auto* bar = barRect->gameObject()->AddComponent<engine::Image>();
    // A radius of 22 on a height of 44 gives round ends, and slicing keeps them round while the
    // middle stretches to 1200.
    bar->SetSprite(engine::SpriteFactory::RoundedRect(96, 44, 22));
    bar->SetType(engine::Image::Type::Sliced);
    bar->SetColor({0.03f, 0.04f, 0.07f, 0.9f});
    bar->raycastTarget = false;

    auto* fillRect = GameObject::Create("LoadingFill", &barRect->transform())->AddComponent<RectTransform>();
    fillRect->SetAnchors({0, 0}, {1, 1});
    // With stretched anchors this is relative to the bar: the fill measures 1192 by 36, leaving a
    // rim of 4 units all round.
    fillRect->SetSizeDelta({-8, -8});
    auto* fill = fillRect->gameObject()->AddComponent<engine::Image>();
    fill->SetType(engine::Image::Type::Filled);
    fill->SetFillMethod(engine::Image::FillMethod::Horizontal);
    fill->SetFillOrigin(engine::Image::Left);
    fill->SetFillAmount(0);
    fill->SetColor({0.35f, 0.85f, 0.45f, 1.0f});
    fill->raycastTarget = false;

    gui->loadingProgress = fill;
    gui->images.push_back(bar);
    gui->images.push_back(fill);
    return gui;
}

// Hashed anew from loadingTweenID on each call. Changing that string while tweens run would leave
// them under the old id, out of reach of the next Kill.
long long LoadingGUITarnwick::TweenId() const { return HashId(loadingTweenID); }

void LoadingGUITarnwick::FirstLoad(Callback finish) { StartCoroutine(Load(std::move(finish))); }

// The callback is taken by value, so it lives in the coroutine's own frame across the waits.
engine::Coroutine LoadingGUITarnwick::Load(Callback finish) {
    // Comes before the reset: a leftover fade would pull the graphics down again, and a leftover
    // fill could report the bar full too early.
    engine::Tweens::Kill(TweenId());
    ActiveAll(true);
    barFull_ = false;
    finished_ = false;
    if (loadingProgress) {
        loadingProgress->SetFillAmount(0);
        engine::TweenPtr fill = engine::UiTweens::DOFillAmount(*loadingProgress, 1.0f, timeLoad);
        // Set to run on real time, so a stopped game clock cannot hold the bar. Only the
        // completion sets barFull_; the fill amount itself is not consulted.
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
        // Looked up on every check instead of being captured once, so a store that appears during
        // the wait is still waited for.
        const DataManagerTarnwick* data = DataManagerTarnwick::Ins();
        return barFull_ && (!data || data->IsDataLoaded);
    }};
    FadeAll();
    // Set before the callback, which may already ask IsFinished.
    finished_ = true;
    if (finish) finish();
    // Faded out, the screen stays in place but its canvas stops taking part in
    // layout, drawing and hit tests: it would cost every frame for nothing.
    co_await engine::WaitForSecondsRealtime{timeFade};
    // The flag is tested again after the wait because a Load started during the fade has cleared
    // it, and that run still needs the canvas.
    if (auto* canvas = GetComponent<engine::Canvas>(); canvas && finished_) canvas->SetEnabled(false);
}

void LoadingGUITarnwick::Update() {
    // Both parts are needed: before the list is fetched, zero warmed out of zero would already
    // look complete.
    if (picturesListed_ && picturesWarmed_ >= picturesToWarm_.size()) return;
    if (!catalogIn_) {
        const DataManagerTarnwick* data = DataManagerTarnwick::Ins();
        if (data && !data->IsDataLoaded) return;
        // Latched, so the store is not asked again and a later change of its flag cannot stop the
        // drawing halfway.
        catalogIn_ = true;
    }
    // The line-up first, one model render a frame, so the screen is complete within its first second.
    while (figuresDrawn_ < figures_.size() && figuresDrawn_ < kFigures.size()) {
        const Figure& f = kFigures[figuresDrawn_];
        // The index moves on before the result is known, so a figure without a picture is skipped
        // for good. Only a model render ends the frame; other outcomes go straight on to the next
        // figure.
        if (ShowFigure(figures_[figuresDrawn_++], f.source, f.record)) return;
    }
    if (!picturesListed_) {
        // Fetching the list takes a frame of its own. If it is empty, the next Update returns at
        // its first test.
        picturesToWarm_ = PictureLibraryTarnwick::ModelPictureNames();
        picturesListed_ = true;
        return;
    }
    // Called for the cached render alone, so the result is dropped. The test at the top of Update
    // keeps the index in range.
    PictureLibraryTarnwick::Texture(picturesToWarm_[picturesWarmed_++]);
}

bool LoadingGUITarnwick::ShowFigure(engine::Image* figure, const std::string& source, bool record) {
    if (!figure) return false;
    std::string picture = source;
    if (record) {
        // A record's path leads to its picture name. A missing record gives an empty name, which
        // ends as no picture below.
        auto character = engine::Resources::Load<CharacterDataTarnwick>(source);
        picture = character ? character->FullBodyAvatar : std::string();
    }
    auto texture = picture.empty() ? nullptr : PictureLibraryTarnwick::Texture(picture);
    if (!texture || texture->height() <= 0) return false;  // no picture: the place stays empty, nothing white
    // As tall as the place, as wide as the picture's own shape.
    auto* rect = figure->GetComponent<RectTransform>();
    const float height = rect->sizeDelta().y;
    // The test above has ruled out a height of zero. A 192 x 256 picture at height 440 comes out
    // 330 wide, the full place; a square one would be 440.
    rect->SetSizeDelta({height * static_cast<float>(texture->width()) / static_cast<float>(texture->height()), height});
    figure->SetSprite(std::make_shared<engine::Sprite>(texture));
    figure->SetEnabled(true);
    return PictureLibraryTarnwick::IsModelPicture(picture);
}

void LoadingGUITarnwick::ActiveAll(bool isActive) {
    for (engine::Graphic* g : images)
        if (g) g->SetAlpha(isActive ? 1.0f : 0.0f);
}

void LoadingGUITarnwick::FadeAll() {
    for (engine::Graphic* g : images) {
        if (!g) continue;
        // Real time again, and the same id as the bar, so one Kill stops every fade at once.
        engine::UiTweens::DOFade(*g, 0.0f, timeFade)->SetUpdate(true).SetId(TweenId());
    }
}
