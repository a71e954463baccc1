/*
 * Builds the home screen in code and runs it: level and keys at the top, two upgrade cards, side
 * buttons and play. Build creates the widgets and stores their pointers in the component; SetUp
 * and OnEnable then attach the handlers, and Open refreshes what is shown. A press has to pass
 * AcceptPress before it leads to another screen, to the start of play or to an upgrade. Upgrades
 * are written to DataManagerTarnwick, whose level events redraw the cards, so levels, coins and
 * keys are read from that store and not kept here.
 */
#include "screens/HomeGUITarnwick.h"

#include <any>
#include <string>

#include "audio/AudioManager.h"
#include "audio/SoundLibraryTarnwick.h"
#include "data/DataManagerTarnwick.h"
#include "data/LevelDataVelmora.h"
#include "data/PictureLibraryTarnwick.h"
#include "data/TextsTarnwick.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/SpriteFactory.h"
#include "engine/ui/Text.h"
#include "foundation/ButtonScale.h"
#include "foundation/ScaleAnim.h"
#include "game/vocabulary/GUINamesTarnwick.h"
#include "game/GamePlayControllerTarnwick.h"
#include "screens/framework/CoinBarTarnwick.h"
#include "engine/core/Handle.h"
#include "screens/framework/GUIController.h"
#include "screens/framework/InterstitialAdTarnwick.h"
#include "screens/framework/RewardedAdTarnwick.h"
#include "screens/framework/ScreenPartsTarnwick.h"
#include "screens/framework/SlideAnim.h"
#include "services/LogEventManager.h"

namespace {
using engine::GameObject;
using engine::RectTransform;
using Icon = engine::SpriteFactory::Icon;

// Layout of the 1920 x 1080 reference, in canvas units. Everything hangs from
// a corner or an edge, and the middle stays free for the level behind, so the
// screen fits from 4:3 (1662 units wide) to 19.5:9 (978 units high).
constexpr float kMargin = 40;
constexpr glm::vec2 kSideButtonSize{150, 150};  // spin, shop and settings, down the right edge
constexpr float kSideButtonGap = 16;
// Two cards with their gap and the left margin reach 40 + 330 + 24 + 330 = 724 units from the left
// edge.
constexpr glm::vec2 kCardSize{330, 310};  // one upgrade row, bottom left
constexpr float kCardGap = 24;
constexpr glm::vec2 kPlaySize{420, 160};
constexpr int kKeySlots = 3;  // at least KEY_TO_OPEN_BOX
constexpr float kKeyIconSize = 84;

const glm::vec4 kPanelColour{0.10f, 0.13f, 0.20f, 0.88f};
const glm::vec4 kGold{1.0f, 0.82f, 0.25f, 1.0f};
const glm::vec4 kWhite{1, 1, 1, 1};

engine::Image* Panel(RectTransform* rt, glm::vec4 colour, int radius, bool raycast) {
    return ScreenPartsTarnwick::Panel(rt, colour, radius, raycast);
}

engine::Text* Label(RectTransform* rt, const std::string& text, int size, glm::vec4 colour) {
    return ScreenPartsTarnwick::Label(rt, text, size, colour, 0.75f);
}

// The raycasting panel comes with the button because it is what receives the pointer. The
// ButtonScale is handed back as a plain engine::Button, which is all that callers need to connect
// a click.
engine::Button* MakeButton(RectTransform* rt, glm::vec4 colour) {
    Panel(rt, colour, 24, true);
    return rt->gameObject()->AddComponent<ButtonScale>();
}

// A square button of the right edge: its icon above its caption.
engine::Button* SideButton(const char* name, engine::Transform& parent, int slot, Icon icon, const char* caption) {
    // Offsets run down from the top right corner to the button's centre: slot 0 lies at -40 - 75 =
    // -115, and each further slot 166 lower, at -281 and -447.
    const float y = -kMargin - kSideButtonSize.y / 2 - slot * (kSideButtonSize.y + kSideButtonGap);
    RectTransform* rt = ScreenPartsTarnwick::Node(name, parent,
        {.pos = {-kMargin - kSideButtonSize.x / 2, y}, .size = kSideButtonSize, .anchor = {1, 1}});
    engine::Button* button = MakeButton(rt, {0.22f, 0.42f, 0.78f, 0.95f});
    ScreenPartsTarnwick::Icon("Icon", rt->transform(), icon, {0, 20}, 72, kWhite);
    Label(ScreenPartsTarnwick::Node("Caption", rt->transform(),
        {.pos = {0, -48}, .size = {kSideButtonSize.x - 12, 40}, .anchor = {0.5f, 0.5f}}), caption, 28, kWhite);
    return button;
}

// Carries the parts of one card from UpgradeCard to Build, which copies them into the screen's
// fields. The pointers do not own anything.
struct Row {
    engine::Text* lv;
    engine::Text* price;
    engine::Button* coin;
    engine::Button* ad;
};

// One upgrade card: its name, the level, and the buy button (coin form or ad
// form, one of them shown) in the same place at the bottom.
Row UpgradeCard(const char* name, engine::Transform& parent, int slot, const char* title, const char* coinName,
                const char* adName) {
    // Measured from the bottom left corner to the card's centre: slot 0 is at (205, 195) and slot
    // 1 at (559, 195).
    const glm::vec2 pos{kMargin + kCardSize.x / 2 + slot * (kCardSize.x + kCardGap), kMargin + kCardSize.y / 2};
    RectTransform* card = ScreenPartsTarnwick::Node(name, parent, {.pos = pos, .size = kCardSize, .anchor = {0, 0}});
    Panel(card, kPanelColour, 24, false);
    Label(ScreenPartsTarnwick::Node("Title", card->transform(),
        {.pos = {0, -40}, .size = {kCardSize.x - 20, 52}, .anchor = {0.5f, 1}}), title, 38, kWhite);
    engine::Text* lv =
        Label(ScreenPartsTarnwick::Node("LvText", card->transform(),
            {.pos = {0, -108}, .size = {kCardSize.x - 20, 64}, .anchor = {0.5f, 1}}), "Lv.1", 50, kGold);

    const glm::vec2 buySize{kCardSize.x - 40, 96};
    // The centre is 20 + 48 = 68 above the card's bottom edge, which leaves 20 units free below
    // the button. Both forms use this position and size, so swapping them does not move anything.
    const glm::vec2 buyPos{0, 20 + buySize.y / 2};
    RectTransform* coinRect = ScreenPartsTarnwick::Node(coinName, card->transform(),
        {.pos = buyPos, .size = buySize, .anchor = {0.5f, 0}});
    engine::Button* coin = MakeButton(coinRect, {0.16f, 0.55f, 0.30f, 1});
    ScreenPartsTarnwick::Icon("CoinIcon", coinRect->transform(), Icon::Coin, {-88, 0}, 56, kGold);
    auto* priceRect = ScreenPartsTarnwick::Node("PriceText", coinRect->transform(),
        {.pos = {34, 0}, .size = {170, 70}, .anchor = {0.5f, 0.5f}});
    engine::Text* price = Label(priceRect, "100", 44, kWhite);

    RectTransform* adRect = ScreenPartsTarnwick::Node(adName, card->transform(),
        {.pos = buyPos, .size = buySize, .anchor = {0.5f, 0}});
    engine::Button* ad = MakeButton(adRect, {0.55f, 0.30f, 0.80f, 1});
    ScreenPartsTarnwick::Icon("AdIcon", adRect->transform(), Icon::Play, {-88, 0}, 56, kWhite);
    Label(ScreenPartsTarnwick::Node("Caption", adRect->transform(),
        {.pos = {34, 0}, .size = {170, 70}, .anchor = {0.5f, 0.5f}}), "免费", 44, kWhite);
    // Starts with the coin form showing; UpdateRow makes the real choice from the balance.
    adRect->gameObject()->SetActive(false);
    return {lv, price, coin, ad};
}

// Creates the node tree and fills in the component's fields, but connects no clicks. A widget
// added here also needs its handler in SetUp or OnEnable.
void Build(GameObject& root) {
    ScreenPartsTarnwick::Canvas(root);
    auto* gui = root.AddComponent<HomeGUITarnwick>();
    // With no music listed the name is left as it was, and Open loads no clip for an empty name.
    if (!SoundLibraryTarnwick::MusicNames().empty()) gui->bgMusicName = SoundLibraryTarnwick::MusicNames().front();

    // The panel that slides: the whole screen, with no picture of its own.
    RectTransform* panel = ScreenPartsTarnwick::Node("Panel", root.transform(), {.anchor = {0.5f, 0.5f}});
    // Anchoring to opposite corners makes the panel follow its parent's size, which is why the
    // node was made without one.
    panel->SetAnchors({0, 0}, {1, 1});
    auto* slide = ScreenPartsTarnwick::Slide(root, panel, FerroExtension::GUI::Animation::SlideAnimDirection::Up, FerroExtension::GUI::Animation::SlideAnimDirection::Up,
                                             engine::Ease::OutQuad, engine::Ease::InQuad, 0.35f);
    gui->anim = slide;
    // The widgets below are children of the sliding panel, not of the root, so they travel with
    // it.
    engine::Transform& p = panel->transform();

    // Top left: the coin balance.
    CoinBarTarnwick::Build(p, {0, 1}, {kMargin, -kMargin});

    // Top middle: the next level and the keys.
    RectTransform* level = ScreenPartsTarnwick::Node("LevelText", p,
        {.pos = {0, -kMargin - 50}, .size = {640, 100}, .anchor = {0.5f, 1}});
    gui->levelText = Label(level, "Level 1", 76, kWhite);
    // 16 before the icons, then the "+N" label in the last 112 (96 and its margins).
    const float keyRowWidth = kKeySlots * kKeyIconSize + (kKeySlots - 1) * 18 + 16 + 120;
    // Three slots make the row 3 * 84 + 2 * 18 + 16 + 120 = 424 units wide.
    RectTransform* keys = ScreenPartsTarnwick::Node("KeyRow", p,
        {.pos = {0, -kMargin - 150}, .size = {keyRowWidth, kKeyIconSize + 16}, .anchor = {0.5f, 1}});
    Panel(keys, kPanelColour, 20, false);
    // A collected key is the key model's picture (untinted); the procedural key stands in without one.
    auto keyPicture = PictureLibraryTarnwick::Texture("icon_key");
    // Index 0 is the empty slot and index 1 the collected key. keyColours has the same order, and
    // OnKeyNumChange uses one index for both, so the two lists must stay in step.
    gui->keySprites = {engine::SpriteFactory::Frame(96, 96, 24, 8),
                       keyPicture ? std::make_shared<engine::Sprite>(keyPicture)
                                  : engine::SpriteFactory::IconSprite(Icon::Key, 96)};
    // White leaves the picture in its own colours, while the frame and the procedural icon take
    // their gold from this tint.
    gui->keyColours = {kGold, keyPicture ? kWhite : kGold};
    for (int i = 0; i < kKeySlots; ++i) {
        const std::string name = "Key" + std::to_string(i);
        // Counted from the row's centre: with a width of 424 the first icon is at -212 + 16 + 42 =
        // -154, and the next two at -52 and 50.
        const float x = -keyRowWidth / 2 + 16 + kKeyIconSize / 2 + i * (kKeyIconSize + 18);
        RectTransform* icon = ScreenPartsTarnwick::Node(name.c_str(), keys->transform(),
            {.pos = {x, 0}, .size = {kKeyIconSize, kKeyIconSize}, .anchor = {0.5f, 0.5f}});
        auto* img = icon->gameObject()->AddComponent<engine::Image>();
        img->SetColor(kGold);
        img->raycastTarget = false;
        gui->keyIcons.push_back(img);
    }
    RectTransform* extra = ScreenPartsTarnwick::Node("ExtraKeys", keys->transform(),
        {.pos = {-60, 0}, .size = {96, 64}, .anchor = {1, 0.5f}});
    gui->extraKeysText = Label(extra, "+0", 40, kGold);
    // Stays hidden until OnKeyNumChange finds more keys than there are icons.
    extra->gameObject()->SetActive(false);

    // Right edge: spin, shop, settings.
    gui->settingButton = SideButton("SettingButton", p, 0, Icon::Cog, "设置");
    gui->shopButton = SideButton("ShopButton", p, 1, Icon::Cart, "商店");
    gui->spinButton = SideButton("SpinButton", p, 2, Icon::Star, "转盘");

    // Bottom left: the two upgrades.
    const Row move = UpgradeCard("MoveSpeedCard", p, 0, "移动速度", "UpgradeSpeedButton", "UpgradeSpeedAdButton");
    gui->moveSpeedLvText = move.lv;
    gui->moveSpeedPriceText = move.price;
    gui->upgradeMoveSpeedButton = move.coin;
    gui->upgradeMoveSpeedWithAdsButton = move.ad;
    const Row attack = UpgradeCard("AttackSpeedCard", p, 1, "攻击速度", "UpgradeAttackButton", "UpgradeAttackAdButton");
    gui->attackSpeedLvText = attack.lv;
    gui->attackSpeedPriceText = attack.price;
    gui->upgradeAttackSpeedButton = attack.coin;
    gui->upgradeAttackSpeedWithAdsButton = attack.ad;

    // Bottom right: play.
    RectTransform* play =
        ScreenPartsTarnwick::Node("PlayButton", p,
            {.pos = {-kMargin - kPlaySize.x / 2, kMargin + kPlaySize.y / 2}, .size = kPlaySize, .anchor = {1, 0}});
    gui->playButton = MakeButton(play, {0.95f, 0.45f, 0.15f, 1});
    // The triangle pulses (the button itself shrinks when held, so the pulse lives on its child).
    ScreenPartsTarnwick::Icon("Icon", play->transform(), Icon::Play, {-140, 0}, 84, kWhite)
        ->gameObject()
        ->AddComponent<FerroExtension::UI::Animation::ScaleAnim>();
    Label(ScreenPartsTarnwick::Node("Caption", play->transform(),
        {.pos = {50, 0}, .size = {260, 100}, .anchor = {0.5f, 0.5f}}), "开始游戏", 60, kWhite);
}

// Takes the handler as a member pointer so that one helper serves all the buttons. A null button
// is skipped, which lets the screen work without that part.
void Connect(engine::Button* button, HomeGUITarnwick* gui, void (HomeGUITarnwick::*handler)()) {
    if (button) button->onClick.Add([gui, handler] { (gui->*handler)(); });
}

// Switches the whole object, so a hidden button also stops taking presses.
void SetShown(engine::Button* button, bool shown) {
    if (button) button->gameObject()->SetActive(shown);
}

void ShowScreen(const std::string& name, const FerroExtension::GUI::BaseGUI::Params& params) {
    auto* screens = FerroExtension::GUI::GUIController::Ins();
    if (!screens) return;
    if (params.empty()) screens->ShowGUI(name);
    else screens->ShowGUI(name, params);
}

void PlayClick() {
    if (AudioManager* audio = AudioManager::Ins()) audio->PlayButtonClickSFX();
}
}  // namespace

void HomeGUITarnwick::RegisterTemplate() { FerroExtension::GUI::GUIController::RegisterTemplate(kName, Build); }

void HomeGUITarnwick::SetUp() {
    BaseGUI::SetUp();
    // Makes this the screen that Ins() returns, until OnDestroy clears it.
    instance_ = engine::Handle<HomeGUITarnwick>(this);
    Connect(spinButton, this, &HomeGUITarnwick::OnClickSpinButton);
    Connect(settingButton, this, &HomeGUITarnwick::OnClickSettingButton);
    Connect(shopButton, this, &HomeGUITarnwick::OnClickShopButton);
    Connect(playButton, this, &HomeGUITarnwick::OnPlayButton);
    // The token is kept because OnDestroy needs it to take this handler off again.
    if (DataManagerTarnwick* data = DataManagerTarnwick::Ins())
        keyToken_ = data->OnKeyChange.Add([this] { OnKeyNumChange(); });
    // The event reports later changes only, so the icons get their first look from this direct
    // call.
    OnKeyNumChange();
}

// Can run many times, once for each activation. The flag lets the handlers be added only the first
// time; otherwise every return to the screen would stack another copy on each button and event.
void HomeGUITarnwick::OnEnable() {
    if (upgradesWired_) return;
    upgradesWired_ = true;
    Connect(upgradeMoveSpeedButton, this, &HomeGUITarnwick::OnUpgradeMoveSpeedCoinButtonClick);
    Connect(upgradeAttackSpeedButton, this, &HomeGUITarnwick::OnUpgradeAttackSpeedCoinButtonClick);
    Connect(upgradeMoveSpeedWithAdsButton, this, &HomeGUITarnwick::OnUpgradeMoveSpeedVideoButtonClick);
    Connect(upgradeAttackSpeedWithAdsButton, this, &HomeGUITarnwick::OnUpgradeAttackSpeedVideoButtonClick);
    if (DataManagerTarnwick* data = DataManagerTarnwick::Ins()) {
        // Either level's event redraws both cards, since paying for one upgrade can leave too few
        // coins for the other.
        moveToken_ = data->OnMoveSpeedLevelChange.Add([this] { UpdateUpgradeButtonUI(); });
        attackToken_ = data->OnAttackSpeedLevelChange.Add([this] { UpdateUpgradeButtonUI(); });
    }
}

void HomeGUITarnwick::OnDestroy() {
    // The store outlives screens in a run, but not necessarily at teardown: leave it no handler of ours.
    if (DataManagerTarnwick* data = DataManagerTarnwick::Ins()) {
        data->OnKeyChange.Remove(keyToken_);
        data->OnMoveSpeedLevelChange.Remove(moveToken_);
        data->OnAttackSpeedLevelChange.Remove(attackToken_);
    }
    // Cleared only if it still refers to this screen, so destroying an older one does not drop a
    // newer one that has taken its place.
    if (Ins() == this) instance_ = engine::Handle<HomeGUITarnwick>();
}

void HomeGUITarnwick::Open(const Params* initParams, Callback finish) {
    // The callback is moved into the base call, so finish must not be used after this line.
    BaseGUI::Open(initParams, std::move(finish));
    if (AudioManager* audio = AudioManager::Ins()) {
        // Music is rendered only in runs that play it: those whose game got its tracks.
        const GamePlayControllerTarnwick* game = GamePlayControllerTarnwick::Ins();
        // The clip is fetched on the first opening that meets these conditions and then kept, so
        // later openings reuse it.
        if (!bgAudioClip && !bgMusicName.empty() && game && !game->bgAudios.empty())
            bgAudioClip = SoundLibraryTarnwick::Get(bgMusicName);
        if (bgAudioClip) audio->ChangeBGMusic(bgAudioClip);
    }
    if (levelText) {
        const DataManagerTarnwick* data = DataManagerTarnwick::Ins();
        // The stored level counts from zero: 4 is shown as "Level 5", and without a store the text
        // is "Level 1".
        levelText->SetText("Level " + std::to_string((data ? data->CurrentLevel() : 0) + 1));
    }
    // No handler here listens for coin changes, so a balance that moved while the screen was
    // closed reaches the cards through this call.
    UpdateUpgradeButtonUI();
    OnKeyNumChange();
}

void HomeGUITarnwick::Update() {
    const GamePlayControllerTarnwick* game = GamePlayControllerTarnwick::Ins();
    // The K shortcut works only while the game has devKeys on.
    if (!game || !game->devKeys || !engine::Input::GetKeyDown(engine::KeyCode::K)) return;
    if (!AcceptPress()) return;
    ShowScreen(GUINamesTarnwick::Prize, {});
    Close(nullptr);
}

// Decides whether a press may act: the screen must be open, not animating, and not have accepted
// another press in this frame. If two buttons fire in frame 812, the first gets true and the
// second false. Asking uses up the frame, so callers that can refuse for want of a store or
// because an ad is pending test that first.
bool HomeGUITarnwick::AcceptPress() {
    if (!isOpenning || isAnimating) return false;
    const long frame = engine::Time::frameCount();
    if (frame == lastPressFrame_) return false;
    lastPressFrame_ = frame;
    return true;
}

void HomeGUITarnwick::UpdateUpgradeButtonUI() {
    UpdateMoveSpeedUI();
    UpdateAttackSpeedUI();
}

void HomeGUITarnwick::UpdateMoveSpeedUI() {
    const DataManagerTarnwick* data = DataManagerTarnwick::Ins();
    UpdateRow(data ? data->MoveSpeedLevel() : 0, moveSpeedLvText, moveSpeedPriceText, upgradeMoveSpeedButton,
              upgradeMoveSpeedWithAdsButton);
}

void HomeGUITarnwick::UpdateAttackSpeedUI() {
    const DataManagerTarnwick* data = DataManagerTarnwick::Ins();
    UpdateRow(data ? data->AttackSpeedLevel() : 0, attackSpeedLvText, attackSpeedPriceText, upgradeAttackSpeedButton,
              upgradeAttackSpeedWithAdsButton);
}

// Shows one card in one of three states: top level with no button, affordable with the coin
// button, or too dear with the ad button. Levels count from zero, so level 0 reads "Lv.1".
void HomeGUITarnwick::UpdateRow(int level, engine::Text* lvText, engine::Text* priceText, engine::Button* coin,
                                engine::Button* ad) {
    // A level equal to kMaxBuyableLevel can still be bought; that purchase takes it one past the
    // limit and into this branch.
    if (level > kMaxBuyableLevel) {
        if (lvText) lvText->SetText(Tr(kMaxLevelText));
        SetShown(coin, false);
        SetShown(ad, false);
        return;
    }
    const int price = UpgradePrice(level);
    if (lvText) lvText->SetText("Lv." + std::to_string(level + 1));
    if (priceText) priceText->SetText(std::to_string(price));
    const DataManagerTarnwick* data = DataManagerTarnwick::Ins();
    // A balance equal to the price is enough. Without a store nothing is affordable, so the ad
    // form is shown.
    const bool affordable = data && data->Coin() >= price;
    SetShown(coin, affordable);
    SetShown(ad, !affordable);
}

// Fills the icons from the left and puts the surplus in the label. With three icons, 2 keys light
// the first two and hide the label; 5 keys light all three and show "+2".
void HomeGUITarnwick::OnKeyNumChange() {
    const DataManagerTarnwick* data = DataManagerTarnwick::Ins();
    const int keys = data ? data->Key() : 0;
    for (std::size_t i = 0; i < keyIcons.size(); ++i) {
        if (!keyIcons[i]) continue;
        const std::size_t look = static_cast<int>(i) < keys ? 1 : 0;
        // A list too short for this index leaves the icon's sprite or colour as it was.
        if (look < keySprites.size()) keyIcons[i]->SetSprite(keySprites[look]);
        if (look < keyColours.size()) keyIcons[i]->SetColor(keyColours[look]);
    }
    if (extraKeysText) {
        // The size is cast to int so that too few keys give a negative number, 2 - 3 = -1, and not
        // a huge unsigned one that would show the label.
        const int extra = keys - static_cast<int>(keyIcons.size());
        extraKeysText->gameObject()->SetActive(extra > 0);
        if (extra > 0) extraKeysText->SetText("+" + std::to_string(extra));
    }
}

// The shared way out for the spin, settings and shop buttons: accept the press, log it, then let
// the ad step run the callback that swaps the screens.
void HomeGUITarnwick::GoTo(const char* event, const char* placement, const std::string& screen,
                           const Params& params) {
    if (!AcceptPress()) return;
    if (auto* log = LogEventManager::Ins()) log->SendEvent(event);
    // An interstitial first when one is due; the way on runs after it, and
    // only while this screen is still the one open. A screen still to be
    // made leaves this one open.
    InterstitialAdTarnwick::ShowThen(placement, InterstitialAdTarnwick::Switch::HomeButton,
                                     [self = engine::Handle<HomeGUITarnwick>(this), screen, params] {
                                         // The callback may run long after the press, so the
                                         // handle is resolved again here; a screen destroyed in
                                         // the meantime gives null and the swap is dropped.
                                         HomeGUITarnwick* home = self.Get();
                                         auto* screens = FerroExtension::GUI::GUIController::Ins();
                                         if (!home || !home->isOpenning || !screens) return;
                                         // This points at the callback's own copy of params,
                                         // because GoTo's argument may be gone by now. An empty
                                         // list is passed as null.
                                         screens->ShowGUIInstead(*home, screen, params.empty() ? nullptr : &params);
                                     });
}

void HomeGUITarnwick::OnClickSpinButton() {
    GoTo("btn_luckySpin", "open_spin", GUINamesTarnwick::LuckySpin, Params{std::any(GUINamesTarnwick::Home)});
}

void HomeGUITarnwick::OnClickSettingButton() {
    // std::any keeps the exact type, here int, so whoever reads this parameter has to ask for an
    // int.
    GoTo("btn_setting", "open_setting", GUINamesTarnwick::Setting, Params{std::any(0)});
}

void HomeGUITarnwick::OnClickShopButton() { GoTo("btn_shop", "open_shop", GUINamesTarnwick::Shop, {}); }

// A tutorial level already names the player's side, so play starts at once in that role. Any other
// level, or having no game or level data, leads to the team choice.
void HomeGUITarnwick::OnPlayButton() {
    if (!AcceptPress()) return;
    PlayClick();
    // Nothing is passed to run when closing finishes, so the next screen or the start of play does
    // not wait for it.
    Close(nullptr);
    GamePlayControllerTarnwick* game = GamePlayControllerTarnwick::Ins();
    const LevelDataVelmora* level = game && game->CurrentLevelData ? game->CurrentLevelData.get() : nullptr;
    if (!level || !level->IsTutorial) {
        ShowScreen(GUINamesTarnwick::SelectTeam, {});
        return;
    }
    // A non-null level can only have come from a non-null game, so game needs no check of its own
    // here.
    if (level->PlayerTeam == Team::Hider) game->StartPlayWithHiderRole();
    else game->StartPlayWithSeekerRole();
}

void HomeGUITarnwick::OnUpgradeMoveSpeedCoinButtonClick() { BuyWithCoins(true); }
void HomeGUITarnwick::OnUpgradeAttackSpeedCoinButtonClick() { BuyWithCoins(false); }
void HomeGUITarnwick::OnUpgradeMoveSpeedVideoButtonClick() { BuyWithAd(true); }
void HomeGUITarnwick::OnUpgradeAttackSpeedVideoButtonClick() { BuyWithAd(false); }

void HomeGUITarnwick::BuyWithCoins(bool move) {
    DataManagerTarnwick* data = DataManagerTarnwick::Ins();
    // The store is tested first, so a press that cannot be served does not use up the frame in
    // AcceptPress.
    if (!data || !AcceptPress()) return;
    const int level = move ? data->MoveSpeedLevel() : data->AttackSpeedLevel();
    const int price = UpgradePrice(level);
    // The button is hidden when the balance is short, but coins may have gone
    // since the row was drawn: never sell on credit, never past the top level.
    if (level > kMaxBuyableLevel || data->Coin() < price) {
        // The card was out of date if this point is reached, so it is redrawn to show the form
        // that fits the balance now.
        UpdateUpgradeButtonUI();
        return;
    }
    // Coins go before the level rises, so the redraw set off by the level event already compares
    // prices with the reduced balance. With 300 coins and a price of 300 the sale goes through and
    // leaves 0.
    data->SetCoin(data->Coin() - price);
    if (move) data->SetMoveSpeedLevel(level + 1);
    else data->SetAttackSpeedLevel(level + 1);
    // Logged only after a completed sale; refused presses return earlier.
    if (auto* log = LogEventManager::Ins()) log->SendEvent(move ? "btn_upgrade_coin_moveSpeed" : "btn_upgrade_coin_atkSpeed");
}

// Asks for a rewarded ad and raises the level only if it was watched. adPending_ blocks a second
// request for either upgrade until the first one reports back.
void HomeGUITarnwick::BuyWithAd(bool move) {
    DataManagerTarnwick* data = DataManagerTarnwick::Ins();
    if (!data || adPending_ || !AcceptPress()) return;
    if ((move ? data->MoveSpeedLevel() : data->AttackSpeedLevel()) > kMaxBuyableLevel) return;
    // Counts requests for an ad, not rewards, as it is sent before the ad is shown.
    if (auto* log = LogEventManager::Ins()) log->SendEvent(move ? "btn_upgrade_ads_moveSpeed" : "btn_upgrade_ads_atkSpeed");
    // Without an ad service the reward comes before ShowRewardedAd returns.
    adPending_ = true;
    // A handle is captured instead of this because the screen may be destroyed while the ad runs.
    const engine::Handle<HomeGUITarnwick> self(this);
    RewardedAdTarnwick::ShowRewardedAd(move ? "UpgradeMoveSpeed" : "UpgradeAtkSpeed", [self, move](bool watched) {
        if (HomeGUITarnwick* home = self.Get()) home->adPending_ = false;
        // Outside the check on home, so a watched ad pays out even when the screen no longer
        // exists. GrantLevel therefore works on the store alone.
        if (watched) GrantLevel(move);
    });
}

void HomeGUITarnwick::GrantLevel(bool move) {
    DataManagerTarnwick* data = DataManagerTarnwick::Ins();
    if (!data) return;
    // The level is read again, not carried over from the press, because it may have changed during
    // the ad. The limit is tested again for the same reason.
    const int level = move ? data->MoveSpeedLevel() : data->AttackSpeedLevel();
    if (level > kMaxBuyableLevel) return;
    if (move) data->SetMoveSpeedLevel(level + 1);
    else data->SetAttackSpeedLevel(level + 1);
}

// The target is set on engine::Time and not on this screen, so it affects the whole program.
void HomeGUITarnwick::Set30Fps() { engine::Time::SetTargetFrameRate(30); }
void HomeGUITarnwick::Set40Fps() { engine::Time::SetTargetFrameRate(40); }
void HomeGUITarnwick::Set50Fps() { engine::Time::SetTargetFrameRate(50); }
void HomeGUITarnwick::Set60Fps() { engine::Time::SetTargetFrameRate(60); }
