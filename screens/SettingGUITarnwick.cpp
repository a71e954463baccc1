#include "screens/SettingGUITarnwick.h"

#include <cmath>
#include <string>

#include "audio/AudioManager.h"
#include "data/DataManagerTarnwick.h"
#include "data/TextsTarnwick.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "foundation/ButtonScale.h"
#include "game/vocabulary/ConstantsTarnwick.h"
#include "game/vocabulary/GUINamesTarnwick.h"
#include "game/GamePlayControllerTarnwick.h"
#include "engine/core/Handle.h"
#include "screens/framework/GUIController.h"
#include "screens/framework/InterstitialAdTarnwick.h"
#include "services/MaxMediationController.h"
#include "screens/framework/ScreenPartsTarnwick.h"
#include "screens/MouseSettingsTarnwick.h"
#include "screens/LanguageSwitchTarnwick.h"
#include "screens/SettingButtonTarnwick.h"
#include "screens/framework/SlideAnim.h"

namespace {
using engine::GameObject;
using engine::RectTransform;
using FerroExtension::GUI::Animation::SlideAnimDirection;

// Layout on the 1920 x 1080 reference: a card of 1100 x 860 units in the
// middle (inside the 1662 x 978 the narrowest and widest screens leave): the
// title, a 2 x 2 grid of switches, the mouse-look row, then a row of buttons.
constexpr glm::vec2 kCardSize{1100, 860};
constexpr glm::vec2 kSwitchSize{480, 130};
constexpr glm::vec2 kToggleSize{120, 60};  // the on/off picture, in pixels and units alike
constexpr glm::vec2 kButtonSize{300, 110};
constexpr float kSwitchGap = 40;
const glm::vec4 kWhite{1, 1, 1, 1};
const glm::vec4 kGold{1.0f, 0.85f, 0.3f, 1.0f};

// A toggle's picture: a pill, green with the knob right when on, grey with it left when off.
std::shared_ptr<engine::Sprite> TogglePicture(bool on) {
    const int w = static_cast<int>(kToggleSize.x), h = static_cast<int>(kToggleSize.y);
    auto texture = std::make_shared<engine::Texture2D>(w, h, on ? "ToggleOn" : "ToggleOff");
    const glm::vec4 track = on ? glm::vec4(0.25f, 0.75f, 0.35f, 1) : glm::vec4(0.45f, 0.47f, 0.52f, 1);
    const float r = h / 2.0f;
    const float knobX = on ? w - r : r;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const float px = x + 0.5f, py = y + 0.5f;
            // Distance to the pill's spine, and to the knob's centre.
            const float cx = px < r ? r : px > w - r ? w - r : px;
            const float d = std::hypot(px - cx, py - r);
            const float k = std::hypot(px - knobX, py - r);
            glm::vec4 c(0.0f);
            if (d <= r) c = track;
            if (k <= r - 6) c = glm::vec4(1, 1, 1, 1);
            texture->SetPixel(x, y, c);
        }
    return std::make_shared<engine::Sprite>(texture);
}

// Icon-font glyphs of the buttons and switches.
constexpr const char* kGlyphStar = "\uF005";
constexpr const char* kGlyphCart = "\uF07A";
constexpr const char* kGlyphHome = "\uF015";
constexpr const char* kGlyphBack = "\uF060";
constexpr const char* kGlyphVibrate = "\uF10B";
constexpr const char* kGlyphSfx = "\uF0F3";
constexpr const char* kGlyphMusic = "\uF028";
constexpr const char* kGlyphAllSound = "\uF025";

engine::Button* MakeButton(const char* name, engine::Transform& parent, glm::vec2 pos, glm::vec2 size,
                           glm::vec4 colour, const char* glyph, const char* caption) {
    RectTransform* rt = ScreenPartsTarnwick::Node(name, parent, {.pos = pos, .size = size});
    ScreenPartsTarnwick::Panel(rt, colour, 24, true);
    auto* button = rt->gameObject()->AddComponent<ButtonScale>();
    ScreenPartsTarnwick::Label(ScreenPartsTarnwick::Node("Icon", rt->transform(),
        {.pos = {-size.x / 2 + 46, 0}, .size = {56, 56}}),
                               glyph, 44, kWhite);
    ScreenPartsTarnwick::Label(ScreenPartsTarnwick::Node("Caption", rt->transform(),
        {.pos = {30, 0}, .size = {size.x - 110, size.y - 20}}),
                               caption, 40, kWhite);
    return button;
}

// A switch: the kind's glyph (the effects and all-sound switches share their label), the label and the toggle.
SettingButtonTarnwick* MakeSwitch(const char* name, engine::Transform& parent, glm::vec2 pos, SettingType type,
                                  const char* glyph, const std::vector<std::shared_ptr<engine::Sprite>>& sprites) {
    RectTransform* rt = ScreenPartsTarnwick::Node(name, parent, {.pos = pos, .size = kSwitchSize});
    ScreenPartsTarnwick::Panel(rt, {0.20f, 0.24f, 0.36f, 1}, 24, true);
    rt->gameObject()->AddComponent<ButtonScale>();
    auto* sw = rt->gameObject()->AddComponent<SettingButtonTarnwick>();
    sw->type = type;
    sw->sprites = sprites;
    sw->displayText = ScreenPartsTarnwick::Label(
        ScreenPartsTarnwick::Node("Label", rt->transform(), {.pos = {-30, 0}, .size = {240, kSwitchSize.y - 20}}),
        SettingButtonTarnwick::Label(type) + SettingButtonTarnwick::kOn, 44, kWhite);
    ScreenPartsTarnwick::Label(ScreenPartsTarnwick::Node("Icon", rt->transform(),
        {.pos = {-kSwitchSize.x / 2 + 50, 0}, .size = {64, 64}}),
                               glyph, 48, kGold);
    RectTransform* toggle =
        ScreenPartsTarnwick::Node("Toggle", rt->transform(), {.pos = {kSwitchSize.x / 2 - 90, 0}, .size = kToggleSize});
    sw->mainImage = toggle->gameObject()->AddComponent<engine::Image>();
    sw->mainImage->raycastTarget = false;
    sw->mainImage->SetSprite(sprites[0]);
    return sw;
}

void Build(GameObject& root, const StoreLinkTarnwick::OpenStorePage& openStorePage) {
    ScreenPartsTarnwick::Canvas(root, 20);  // over the in-game screen it pauses
    auto* gui = root.AddComponent<SettingGUITarnwick>();
    gui->openStorePage = openStorePage;
    ScreenPartsTarnwick::Backdrop(root.transform(), {0, 0, 0, 0.6f});

    RectTransform* card = ScreenPartsTarnwick::Node("Card", root.transform(), {.size = kCardSize});
    ScreenPartsTarnwick::Panel(card, {0.12f, 0.15f, 0.24f, 0.97f}, 28, true);
    gui->anim = ScreenPartsTarnwick::Slide(root, card, SlideAnimDirection::Up, SlideAnimDirection::Up,
                                           engine::Ease::OutBack, engine::Ease::InBack, 0.35f);
    engine::Transform& c = card->transform();
    gui->settingText = ScreenPartsTarnwick::Label(ScreenPartsTarnwick::Node("Title", c,
        {.pos = {0, 350}, .size = {600, 100}}),
                                                  SettingGUITarnwick::kSettingTitle, 64, kGold);

    const std::vector<std::shared_ptr<engine::Sprite>> sprites{TogglePicture(true), TogglePicture(false)};
    const float dx = (kSwitchSize.x + kSwitchGap) / 2, row0 = 195, row1 = row0 - kSwitchSize.y - kSwitchGap;
    gui->switches.push_back(MakeSwitch("VibrateButton", c, {-dx, row0}, SettingType::Vibrate, kGlyphVibrate, sprites));
    gui->switches.push_back(MakeSwitch("SfxButton", c, {dx, row0}, SettingType::Sfx, kGlyphSfx, sprites));
    gui->switches.push_back(MakeSwitch("MusicButton", c, {-dx, row1}, SettingType::Music, kGlyphMusic, sprites));
    gui->switches.push_back(
        MakeSwitch("AllSoundButton", c, {dx, row1}, SettingType::AllSound, kGlyphAllSound, sprites));

    // Mouse look, under the switches.
    gui->mouseSettings = MouseSettingsTarnwick::Build(c, {0, row1 - kSwitchSize.y / 2 - 20 - 45}, sprites);

    // The bottom row: three buttons in each role (rate or home, restore, back).
    const float y = -325, step = kButtonSize.x + 40;
    gui->rateUsButon = MakeButton("RateButton", c, {-step, y}, kButtonSize, {0.95f, 0.6f, 0.15f, 1}, kGlyphStar, "评分");
    gui->homeButton = MakeButton("HomeButton", c, {-step, y}, kButtonSize, {0.85f, 0.35f, 0.3f, 1}, kGlyphHome, "主页");
    gui->restorePurchaseButton =
        MakeButton("RestorePurchaseButton", c, {0, y}, kButtonSize, {0.40f, 0.45f, 0.55f, 1}, kGlyphCart, "恢复购买");
    gui->backButton = MakeButton("BackButton", c, {step, y}, kButtonSize, {0.25f, 0.55f, 0.85f, 1}, kGlyphBack, "返回");
    gui->homeButton->gameObject()->SetActive(false);

    // The language, centred in the gap between the mouse-look row and the bottom row.
    gui->languageSwitch = LanguageSwitchTarnwick::Make(c, 0, -210);
    root.SetActive(false);
}
}  // namespace

void SettingGUITarnwick::RegisterTemplate() { RegisterTemplate(nullptr); }

void SettingGUITarnwick::RegisterTemplate(StoreLinkTarnwick::OpenStorePage openStorePage) {
    FerroExtension::GUI::GUIController::RegisterTemplate(
        kName, [openStorePage](GameObject& root) { Build(root, openStorePage); });
}

void SettingGUITarnwick::SetUp() {
    BaseGUI::SetUp();
    if (rateUsButon) rateUsButon->onClick.Add([this] { OnClickRateButton(); });
    if (restorePurchaseButton) restorePurchaseButton->onClick.Add([this] { OnClickRestorePurchaseButton(); });
    if (backButton) backButton->onClick.Add([this] { OnClickBackButton(); });
    if (homeButton) homeButton->onClick.Add([this] { OnClickHomeButton(); });
    // A new language: the title and the switches' labels are written again in it.
    if (languageSwitch) languageSwitch->onChanged = [this] {
        if (settingText) settingText->SetText(Tr(IsPauseRole() ? kPauseTitle : kSettingTitle));
        for (SettingButtonTarnwick* sw : switches)
            if (sw) sw->SetUp();
    };
    // A switch turned on during the pause would sound at once: the pause stays silent until it closes.
    for (SettingButtonTarnwick* sw : switches)
        if (sw) sw->onFlipped = [this] {
            if (silenced_)
                if (AudioManager* audio = AudioManager::Ins()) audio->SetSilent(true);
        };
}

void SettingGUITarnwick::OnEnable() {
    // No ad controller exists in this build: the banner is not asked for.
}

bool SettingGUITarnwick::AcceptPress() {
    if (!isOpenning || isAnimating) return false;
    const long frame = engine::Time::frameCount();
    if (frame == lastPressFrame_) return false;
    lastPressFrame_ = frame;
    return true;
}

void SettingGUITarnwick::Open(const Params* initParams, Callback finish) {
    if (isOpenning) return;
    BaseGUI::Open(initParams, std::move(finish));
    type = Args::Read(initParams).type;
    for (SettingButtonTarnwick* sw : switches)
        if (sw) sw->SetUp();
    if (mouseSettings) mouseSettings->SetUp();
    if (rateUsButon) rateUsButon->gameObject()->SetActive(!IsPauseRole());
    if (homeButton) homeButton->gameObject()->SetActive(IsPauseRole());
    if (settingText) settingText->SetText(Tr(IsPauseRole() ? kPauseTitle : kSettingTitle));
    if (IsPauseRole()) {
        silenced_ = true;
        if (AudioManager* audio = AudioManager::Ins()) audio->SetSilent(true);
        engine::Time::SetTimeScale(0.0f);
        engine::Debug::Log("Pause screen open: the game is paused");
    }
    // The banner shows whenever this screen becomes visible; nothing hides it again.
    if (auto* ads = MaxMediationController::Ins()) ads->ShowBanner();
}

void SettingGUITarnwick::Close(Callback finish) {
    const bool wasOpen = isOpenning || silenced_;
    BaseGUI::Close(std::move(finish));
    // Closing a closed screen (every screen hidden at a level load) leaves the clock and the sound alone.
    if (!wasOpen) return;
    // The stored levels follow the switches (1 or 0), then the mixer gets them back.
    if (AudioManager* audio = AudioManager::Ins()) {
        audio->SetSFXVolume(audio->IsSFXOn() ? 1.0f : 0.0f);
        audio->SetBGMusicVolume(audio->IsMusicOn() ? 1.0f : 0.0f);
        audio->SetSilent(false);
    }
    if (silenced_) engine::Debug::Log("Pause screen closed: the game goes on");
    silenced_ = false;
    engine::Time::SetTimeScale(1.0f);
}

void SettingGUITarnwick::OnClickBackButton() {
    if (!AcceptPress()) return;
    // An interstitial first when one is due; leaving runs after it, while this screen is still open.
    InterstitialAdTarnwick::ShowThen("close_setting", InterstitialAdTarnwick::Switch::Back,
                                     [self = engine::Handle<SettingGUITarnwick>(this)] {
                                         if (SettingGUITarnwick* s = self.Get(); s && s->isOpenning) s->Back();
                                     });
}

void SettingGUITarnwick::Back() {
    Close(nullptr);
    if (!IsPauseRole()) OpenHome();
}

void SettingGUITarnwick::OpenHome() {
    auto* screens = FerroExtension::GUI::GUIController::Ins();
    if (!screens) return;
    const DataManagerTarnwick* data = DataManagerTarnwick::Ins();
    const bool prize = data && data->Key() >= ConstantsTarnwick::KEY_TO_OPEN_BOX;
    screens->ShowGUI(prize ? GUINamesTarnwick::Prize : GUINamesTarnwick::Home);
    screens->HideGUI(GUINamesTarnwick::GamePlay);
}

void SettingGUITarnwick::OnClickHomeButton() {
    if (!AcceptPress()) return;
    Close(nullptr);
    auto* screens = FerroExtension::GUI::GUIController::Ins();
    if (screens) screens->HideGUI(GUINamesTarnwick::GamePlay);
    if (auto* game = GamePlayControllerTarnwick::Ins()) game->LoadLevel();
    const DataManagerTarnwick* data = DataManagerTarnwick::Ins();
    const bool prize = data && data->Key() >= ConstantsTarnwick::KEY_TO_OPEN_BOX;
    if (screens) screens->ShowGUI(prize ? GUINamesTarnwick::Prize : GUINamesTarnwick::Home);
}

void SettingGUITarnwick::OnClickRateButton() {
    if (!AcceptPress()) return;
    if (!openStorePage) {
        engine::Debug::LogWarning("The store page did not open: no link opener");
        return;
    }
    openStorePage(nullptr);
}
