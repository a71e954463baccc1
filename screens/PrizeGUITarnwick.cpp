/*
 * Lays out and runs a prize screen where keys open boxes from a 3 x 3 grid. Open deals through
 * ResetBoxs, which picks the best-prize box, refills the keys and has each box draw its prize; the
 * best box reports back what to show at the top. A press travels from the box's button through its
 * event to OnClickBox, which opens the box and spends a key. When the keys run out the two bottom
 * buttons appear, one offering more keys for an ad and one leading home. The deal number ties an
 * ad's answer to the deal that asked for it.
 */
#include "screens/PrizeGUITarnwick.h"

#include <string>

#include "data/PictureLibraryTarnwick.h"
#include "data/DataManagerTarnwick.h"
#include "data/ShopDataTarnwick.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/SpriteFactory.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTweens.h"
#include "foundation/ButtonScale.h"
#include "game/vocabulary/GUINamesTarnwick.h"
#include "game/GamePlayControllerTarnwick.h"
#include "screens/framework/CoinBarTarnwick.h"
#include "screens/framework/GUIController.h"
#include "screens/PrizeBoxTarnwick.h"
#include "screens/framework/RewardedAdTarnwick.h"
#include "screens/framework/ScreenPartsTarnwick.h"
#include "screens/framework/SlideAnim.h"
#include "services/LogEventManager.h"

namespace {
using engine::GameObject;
using engine::RectTransform;
using Icon = engine::SpriteFactory::Icon;

// Layout of the 1920 x 1080 reference, in canvas units: the best prize at the
// top, the 3 x 3 grid in the middle, the keys top right, the two buttons at
// the bottom. All of it fits 978 units of height (19.5:9) and 1662 of width (4:3).
constexpr int kColumns = 3;
// Three full rows of kColumns; the grid's height and the row placement in MakeBox rely on it being
// a multiple of kColumns.
constexpr int kBoxes = 9;
constexpr glm::vec2 kBoxSize{200, 168};
constexpr float kBoxGap = 18;
// Centres the grid between its neighbours. At the smallest height of 978 the 580-unit grid runs
// from 260 to -320 about the screen's centre, the best prize ends at 283 and the buttons start at
// -343, so 23 units stay free on both sides.
constexpr float kGridY = -30;  // the grid's centre below the screen's
constexpr glm::vec2 kButtonSize{380, 110};
constexpr float kMargin = 36;
constexpr float kKeyIconSize = 72;

const glm::vec4 kWhite{1, 1, 1, 1};
const glm::vec4 kGold{1.0f, 0.82f, 0.25f, 1.0f};

// Anchors on the parent's opposite corners make the node's edges follow the parent's, whatever the
// aspect ratio.
RectTransform* Stretch(const char* name, engine::Transform& parent) {
    RectTransform* rt = ScreenPartsTarnwick::Node(name, parent, {.anchor = {0.5f, 0.5f}});
    rt->SetAnchors({0, 0}, {1, 1});
    return rt;
}

engine::Image* Panel(RectTransform* rt, glm::vec4 colour, int radius, bool raycast) {
    return ScreenPartsTarnwick::Panel(rt, colour, radius, raycast);
}

engine::Text* Label(RectTransform* rt, const std::string& text, int size, glm::vec4 colour) {
    return ScreenPartsTarnwick::Label(rt, text, size, colour, 0.75f);
}

// A model picture of the library (a square render) on `fit`; with no such picture, the procedural icon `fallback` (or nothing when null).
engine::Image* ModelPicture(const char* name, engine::Transform& parent, const char* picture, glm::vec2 pos,
                            glm::vec2 fit, const Icon* fallback, glm::vec4 fallbackColour) {
    RectTransform* rt = ScreenPartsTarnwick::Node(name, parent, {.pos = pos, .size = fit, .anchor = {0.5f, 0.5f}});
    auto* img = rt->gameObject()->AddComponent<engine::Image>();
    // The pictures sit on boxes and key slots and must not catch the presses meant for a button
    // beneath.
    img->raycastTarget = false;
    if (auto texture = PictureLibraryTarnwick::Texture(picture)) {
        img->SetSprite(std::make_shared<engine::Sprite>(texture));
    } else if (fallback) {
        // The icon is generated at the height it is shown at, for example 72 for a key.
        img->SetSprite(engine::SpriteFactory::IconSprite(*fallback, static_cast<int>(fit.y)));
        img->SetColor(fallbackColour);
    } else {
        // Fully transparent instead of absent, so the caller still gets an object to switch on and
        // off.
        img->SetColor({0, 0, 0, 0});
    }
    return img;
}

// Icon-font glyphs of the two buttons: a video (more keys for an ad) and the way back.
constexpr const char* kGlyphAd = "\uF03D";
constexpr const char* kGlyphBack = "\uF060";

engine::Button* MakeButton(const char* name, engine::Transform& parent, glm::vec2 anchor, glm::vec2 pos,
                           glm::vec2 size, glm::vec4 colour, const char* glyph, const char* caption) {
    RectTransform* rt = ScreenPartsTarnwick::Node(name, parent, {.pos = pos, .size = size, .anchor = anchor});
    Panel(rt, colour, 24, true);
    auto* button = rt->gameObject()->AddComponent<ButtonScale>();
    // On the 380-unit button the glyph covers -166 to -102 from the centre and the caption -89 to
    // 161, so they stay 13 units apart.
    ScreenPartsTarnwick::Label(ScreenPartsTarnwick::Node("Icon", rt->transform(),
        {.pos = {-size.x / 2 + 56, 0}, .size = {64, 64}, .anchor = {0.5f, 0.5f}}), glyph, 52,
                               kWhite);
    Label(ScreenPartsTarnwick::Node("Caption", rt->transform(),
        {.pos = {36, 0}, .size = {size.x - 130, size.y - 20}, .anchor = {0.5f, 0.5f}}), caption, 40, kWhite);
    return button;
}

// One box: a button framing the closed prize box's picture or, once open,
// its light with the coins or the item on it.
PrizeBoxTarnwick* MakeBox(int index, engine::Transform& grid, PrizeGUITarnwick& gui) {
    const int col = index % kColumns, row = index / kColumns;
    // Row 0 is at the top, as y grows upwards. Index 0 lands at (-218, 186), index 4 in the centre
    // and index 5 (column 2, row 1) at (218, 0).
    const glm::vec2 pos{(col - 1) * (kBoxSize.x + kBoxGap), (1 - row) * (kBoxSize.y + kBoxGap)};
    const std::string name = "Box" + std::to_string(index);
    RectTransform* rt = ScreenPartsTarnwick::Node(name.c_str(), grid,
        {.pos = pos, .size = kBoxSize, .anchor = {0.5f, 0.5f}});
    Panel(rt, {0.16f, 0.20f, 0.32f, 0.95f}, 20, true);
    auto* box = rt->gameObject()->AddComponent<PrizeBoxTarnwick>();
    box->mainButton = rt->gameObject()->AddComponent<ButtonScale>();
    // The way back to the screen: the best-prize box uses it to show its item or the coin form at
    // the top.
    box->prizeGUI = &gui;

    box->box = ModelPicture("Closed", rt->transform(), "icon_prizebox", {0, 0}, {150, 150}, nullptr, kGold)
                   ->gameObject();

    // Parent of both the coins and the item picture, so hiding the light hides whichever prize is
    // inside while the box is closed.
    RectTransform* light = ScreenPartsTarnwick::Node("OnLight", rt->transform(),
        {.size = kBoxSize - glm::vec2(16), .anchor = {0.5f, 0.5f}});
    Panel(light, {1.0f, 0.92f, 0.55f, 0.35f}, 16, false);
    box->onLight = light->gameObject();
    RectTransform* coins = ScreenPartsTarnwick::Node("CoinGroup", light->transform(),
        {.size = {170, 80}, .anchor = {0.5f, 0.5f}});
    ScreenPartsTarnwick::Icon("CoinIcon", coins->transform(), Icon::Coin, {-56, 0}, 56, kGold);
    box->coinText = Label(ScreenPartsTarnwick::Node("CoinText", coins->transform(),
        {.pos = {34, 0}, .size = {120, 70}, .anchor = {0.5f, 0.5f}}), "+0", 36, kWhite);
    box->coinGroup = coins->gameObject();
    RectTransform* skin = ScreenPartsTarnwick::Node("SkinIcon", light->transform(),
        {.size = {130, 130}, .anchor = {0.5f, 0.5f}});
    box->skinIcon = skin->gameObject()->AddComponent<engine::Image>();
    box->skinIcon->raycastTarget = false;
    // Switched on separately from the light, since a box shows either coins or an item.
    skin->gameObject()->SetActive(false);
    light->gameObject()->SetActive(false);
    return box;
}

void Build(GameObject& root) {
    ScreenPartsTarnwick::Canvas(root);
    auto* gui = root.AddComponent<PrizeGUITarnwick>();

    // A dim backdrop that also keeps touches off the world behind.
    RectTransform* backdrop = Stretch("Backdrop", root.transform());
    // Placed under the root and not the panel, so the dimming stays put while the panel slides.
    backdrop->gameObject()->AddComponent<engine::Image>()->SetColor({0.03f, 0.04f, 0.08f, 0.82f});

    RectTransform* panel = Stretch("Panel", root.transform());
    // Moves the panel alone; stored as the screen's animation below.
    auto* slide = ScreenPartsTarnwick::Slide(root, panel, FerroExtension::GUI::Animation::SlideAnimDirection::Down, FerroExtension::GUI::Animation::SlideAnimDirection::Down,
                                             engine::Ease::OutBack, engine::Ease::InBack, 0.4f);
    gui->anim = slide;
    engine::Transform& p = panel->transform();

    // Top left: the coin balance, which grows as coin boxes open.
    CoinBarTarnwick::Build(p, {0, 1}, {kMargin, -kMargin});

    // Top middle: the best prize, an item's picture or the coin form.
    RectTransform* best = ScreenPartsTarnwick::Node("BestPrize", p,
        {.pos = {0, -kMargin - 85}, .size = {520, 170}, .anchor = {0.5f, 1}});
    Panel(best, {0.10f, 0.13f, 0.20f, 0.92f}, 24, false);
    Label(ScreenPartsTarnwick::Node("Title", best->transform(),
        {.pos = {120, 0}, .size = {200, 70}, .anchor = {0, 0.5f}}), "最佳奖励", 44, kGold);
    RectTransform* icon = ScreenPartsTarnwick::Node("BestPrizeIcon", best->transform(),
        {.pos = {-130, 0}, .size = {140, 140}, .anchor = {1, 0.5f}});
    gui->bestPrizeIcon = icon->gameObject()->AddComponent<engine::Image>();
    gui->bestPrizeIcon->raycastTarget = false;
    RectTransform* coinBest = ScreenPartsTarnwick::Node("CoinBestPrize", best->transform(),
        {.pos = {-130, 0}, .size = {230, 140}, .anchor = {1, 0.5f}});
    ScreenPartsTarnwick::Icon("CoinIcon", coinBest->transform(), Icon::Coin, {-70, 0}, 72, kGold);
    Label(ScreenPartsTarnwick::Node("Amount", coinBest->transform(),
        {.pos = {40, 0}, .size = {140, 70}, .anchor = {0.5f, 0.5f}}),
          std::to_string(PrizeBoxTarnwick::kBestPrizeCoins), 44, kWhite);
    gui->coinBestPrize = coinBest->gameObject();
    // Shares its place with the item's picture, so it stays hidden until a deal finds no item to
    // give.
    coinBest->gameObject()->SetActive(false);

    // Top right: the keys of the deal.
    const float keysWidth = PrizeGUITarnwick::keyReset * (kKeyIconSize + 14) + 26;
    RectTransform* keyRow =
        ScreenPartsTarnwick::Node("KeyRow", p,
            {.pos = {-kMargin - keysWidth / 2, -kMargin - 50}, .size = {keysWidth, kKeyIconSize + 28},
             .anchor = {1, 1}});
    Panel(keyRow, {0.10f, 0.13f, 0.20f, 0.92f}, 20, false);
    for (int i = 0; i < PrizeGUITarnwick::keyReset; ++i) {
        const std::string name = "Key" + std::to_string(i);
        // With three keys the centres fall at -86, 0 and 86, which keeps the row symmetrical.
        const float x = -keysWidth / 2 + 20 + kKeyIconSize / 2 + i * (kKeyIconSize + 14);
        const Icon key = Icon::Key;
        // A spent key leaves its slot: the key's outline, dark, where it was.
        const std::string slotName = "KeySlot" + std::to_string(i);
        engine::Image* slot = ScreenPartsTarnwick::Icon(slotName.c_str(), keyRow->transform(), Icon::Key, {x, 0},
                                                        kKeyIconSize * 0.8f, {0.30f, 0.34f, 0.46f, 1.0f});
        // The key is a child of its slot, so hiding the key uncovers the slot. Keys are stored
        // from left to right, the order ShowKeys and OnClickBox count in.
        gui->keys.push_back(ModelPicture(name.c_str(), slot->transform(), "icon_key", {0, 0},
                                         {kKeyIconSize, kKeyIconSize}, &key, kGold)
                                ->gameObject());
    }

    // Middle: the glow behind the grid, then the grid.
    const glm::vec2 gridSize{kColumns * kBoxSize.x + (kColumns - 1) * kBoxGap + 40,
                             (kBoxes / kColumns) * kBoxSize.y + (kBoxes / kColumns - 1) * kBoxGap + 40};
    // 676 x 580 units, the boxes with their gaps plus a rim of 20 on each side. Made before the
    // grid, so it is drawn behind the boxes.
    RectTransform* glow = ScreenPartsTarnwick::Node("GlowLight", p,
        {.pos = {0, kGridY}, .size = gridSize, .anchor = {0.5f, 0.5f}});
    gui->glowLight = Panel(glow, {1.0f, 0.85f, 0.35f, 1.0f}, 40, false);
    glow->gameObject()->SetActive(false);
    RectTransform* grid = ScreenPartsTarnwick::Node("Grid", p,
        {.pos = {0, kGridY}, .size = gridSize, .anchor = {0.5f, 0.5f}});
    // A box's place in this list is the index the best-prize draw in ResetBoxs compares with.
    for (int i = 0; i < kBoxes; ++i) gui->boxs.push_back(MakeBox(i, grid->transform(), *gui));

    // Bottom: more keys and home.
    const float y = kMargin + kButtonSize.y / 2;
    // The two centres lie 210 units to either side of the middle, which leaves 40 units between
    // the buttons.
    gui->moreKeyButton = MakeButton("MoreKeysButton", p, {0.5f, 0}, {-kButtonSize.x / 2 - 20, y}, kButtonSize,
                                    {0.25f, 0.72f, 0.35f, 1}, kGlyphAd, "再来3把钥匙");
    gui->doneButton = MakeButton("HomeButton", p, {0.5f, 0}, {kButtonSize.x / 2 + 20, y}, kButtonSize,
                                 {0.22f, 0.42f, 0.78f, 1}, kGlyphBack, "返回");
    gui->moreKeyButton->gameObject()->SetActive(false);
    gui->doneButton->gameObject()->SetActive(false);
}

void Show(engine::Button* button, bool on) {
    if (button) button->gameObject()->SetActive(on);
}
}  // namespace

void PrizeGUITarnwick::RegisterTemplate() { FerroExtension::GUI::GUIController::RegisterTemplate(kName, Build); }

void PrizeGUITarnwick::SetUp() { BaseGUI::SetUp(); }

void PrizeGUITarnwick::OnEnable() {
    // The screen may be enabled many times; connecting again would run each handler more than once
    // per press.
    if (wired_) return;
    wired_ = true;
    if (doneButton) doneButton->onClick.Add([this] { OnClickDone(); });
    if (moreKeyButton) moreKeyButton->onClick.Add([this] { OnClickMoreKey(); });
    // These events come from the boxes, which report presses without judging them; the checks are
    // in OnClickBox.
    for (PrizeBoxTarnwick* box : boxs)
        if (box) box->OnClickBox.Add([this](PrizeBoxTarnwick* b) { OnClickBox(b); });
}

void PrizeGUITarnwick::OnDisable() {
    // Stops the pulse with the screen. The callback that hides the glow may then not run, which is
    // why Open hides it as well.
    if (glowLight) engine::Tweens::KillTarget(glowLight);
}

void PrizeGUITarnwick::Open(const Params* initParams, Callback finish) {
    // A second open of the open screen would deal three free keys again.
    const bool wasOpen = isOpenning;
    BaseGUI::Open(initParams, std::move(finish));
    if (wasOpen) return;
    if (auto* log = LogEventManager::Ins()) log->SendEvent("btn_bestPrize");
    if (glowLight) {
        engine::Tweens::KillTarget(glowLight);
        // A pulse cut short last time may have left the glow showing.
        glowLight->gameObject()->SetActive(false);
    }
    ResetBoxs();
    // The stored keys are used up by the deal itself, so leaving early does not bring them back.
    // From here on keyCount alone says how many are left.
    if (DataManagerTarnwick* data = DataManagerTarnwick::Ins()) data->SetKey(0);
}

void PrizeGUITarnwick::Update() {
    const GamePlayControllerTarnwick* game = GamePlayControllerTarnwick::Ins();
    if (!game || !game->devKeys || !engine::Input::GetKeyDown(engine::KeyCode::Space)) return;
    // Asked last, so a frame in which Space is not pressed does not count as a press.
    if (AcceptPress()) ResetBoxs();
}

// Lets through one press per frame for the more-keys button, the home button and the development
// key together. If two fingers hit both buttons in one frame, the first one handled wins. Box
// presses do not go through here.
bool PrizeGUITarnwick::AcceptPress() {
    if (!isOpenning || isAnimating) return false;
    const long frame = engine::Time::frameCount();
    if (frame == lastPressFrame_) return false;
    // Recorded only for an accepted press, so a refused one blocks nothing.
    lastPressFrame_ = frame;
    return true;
}

// Starts a new deal. The order matters: the best-prize flags and the hidden coin form must be in
// place before the boxes are set up, because SetUpBox reads the flag and may show the coin form
// again.
void PrizeGUITarnwick::ResetBoxs() {
    // An ad still running belongs to the old number, and its answer will be ignored.
    ++deal_;
    // Cleared here because an outdated answer returns before it would clear the flag.
    adPending_ = false;
    // The upper end is exclusive: nine boxes give 0 to 8. With no boxes the slot is 0 and matches
    // nothing.
    const int slot = boxs.empty() ? 0 : engine::Random::Range(0, static_cast<int>(boxs.size()));
    engine::Debug::Log("Slot" + std::to_string(slot));
    for (std::size_t i = 0; i < boxs.size(); ++i)
        if (boxs[i]) boxs[i]->isSkinSlot = static_cast<int>(i) == slot;
    if (coinBestPrize) coinBestPrize->SetActive(false);
    numOpen = 0;
    Show(moreKeyButton, false);
    Show(doneButton, false);
    // The count is set, not added to, so keys left from an earlier deal are lost.
    keyCount = keyReset;
    ShowKeys(keyCount);
    // A separate loop after the flags are set; the best-prize box calls back into this screen from
    // SetUpBox.
    for (PrizeBoxTarnwick* box : boxs)
        if (box) box->SetUpBox();
}

// Hides the icon when the library has no picture. The coin form needs no handling, as ResetBoxs
// has already hidden it.
void PrizeGUITarnwick::ShowBestPrizeItem(const ShopDataTarnwick& data) {
    if (!bestPrizeIcon) return;
    auto texture = PictureLibraryTarnwick::Texture(data.Avatar);
    bestPrizeIcon->SetSprite(texture ? std::make_shared<engine::Sprite>(texture) : nullptr);
    bestPrizeIcon->gameObject()->SetActive(texture != nullptr);
}

// Swaps the two forms, so an icon left from an earlier deal does not lie under the coins.
void PrizeGUITarnwick::ShowCoinBestPrize() {
    if (coinBestPrize) coinBestPrize->SetActive(true);
    if (bestPrizeIcon) bestPrizeIcon->gameObject()->SetActive(false);
}

void PrizeGUITarnwick::OnClickBox(PrizeBoxTarnwick* box) {
    // Two boxes may be pressed in one frame (two fingers): each is its own
    // action, bounded by the keys left. One box pressed twice opens once.
    if (!box || !isOpenning || isAnimating || keyCount <= 0 || box->IsOpened()) return;
    // Pays and stores the prize before the key is counted off; from here IsOpened refuses this box
    // for the rest of the deal.
    box->Open();
    keyCount -= 1;
    numOpen += 1;
    // keyCount is already lowered, so it is the index of the rightmost key still lit: the first of
    // three keys spent goes from 3 to 2 and hides keys[2].
    if (keyCount >= 0 && keyCount < static_cast<int>(keys.size()) && keys[static_cast<std::size_t>(keyCount)])
        keys[static_cast<std::size_t>(keyCount)]->SetActive(false);
    // Equality makes the glow pulse once per deal, when the first set of keys is used up, and not
    // again after keys from an ad.
    if (numOpen == keyReset) PulseGlow();
    if (keyCount == 0) {
        // More keys are offered only below the limit and while a closed box remains; otherwise
        // home is the one way on.
        Show(moreKeyButton, numOpen < kMaxOpenForMore && numOpen < static_cast<int>(boxs.size()));
        Show(doneButton, true);
    }
}

void PrizeGUITarnwick::OnClickMoreKey() {
    // AcceptPress stands last because it uses up the frame's press; a press refused for another
    // reason must leave it free.
    if (keyCount > 0 || numOpen >= kMaxOpenForMore || adPending_ || !AcceptPress()) return;
    if (auto* log = LogEventManager::Ins()) log->SendEvent("btn_bestPrize_getKey");
    // Without an ad service the keys come before ShowRewardedAd returns.
    adPending_ = true;
    // The answer may come after the screen is gone, so the callback holds a handle and checks it
    // instead of using `this`.
    const engine::Handle<PrizeGUITarnwick> self(this);
    const int deal = deal_;
    // adPending_ must already be set here. An answer given inside the call clears it, and setting
    // it afterwards would leave the button dead until the next deal.
    RewardedAdTarnwick::ShowRewardedAd("add_key", [self, deal](bool watched) {
        PrizeGUITarnwick* prize = self.Get();
        // The screen is gone or has been dealt anew, so the keys would go to the wrong deal.
        if (!prize || prize->deal_ != deal) return;
        prize->adPending_ = false;
        // Not watched to the end: no keys, and the buttons stay for another try or home.
        if (!watched || !prize->isOpenning) return;
        // The count was zero when the ad was asked for and no box opens without a key, so this
        // gives exactly keyReset keys.
        prize->keyCount += keyReset;
        // Both buttons go away until these keys are spent; OnClickBox brings them back.
        Show(prize->moreKeyButton, false);
        Show(prize->doneButton, false);
        prize->ShowKeys(prize->keyCount);
    });
}

// Closes this screen first, then asks for the home screen. A press during the slide is dropped by
// AcceptPress.
void PrizeGUITarnwick::OnClickDone() {
    if (!AcceptPress()) return;
    Close(nullptr);
    if (auto* screens = FerroExtension::GUI::GUIController::Ins()) screens->ShowGUI(GUINamesTarnwick::Home);
}

// Lights the first `count` keys from the left: 2 of three lights keys 0 and 1. A count above the
// number of keys lights them all, and zero lights none.
void PrizeGUITarnwick::ShowKeys(int count) {
    for (std::size_t i = 0; i < keys.size(); ++i)
        if (keys[i]) keys[i]->SetActive(static_cast<int>(i) < count);
}

void PrizeGUITarnwick::PulseGlow() {
    if (!glowLight) return;
    // Ends a pulse still running, so that its fade and its closing callback do not disturb the new
    // one.
    engine::Tweens::KillTarget(glowLight);
    glowLight->gameObject()->SetActive(true);
    // The previous pulse may have left the image at the faded alpha, so the fade needs a fresh
    // start from full.
    glowLight->SetAlpha(1.0f);
    engine::Image* glow = glowLight;
    // Each repeat jumps back to full alpha and fades again. After the last one the glow is
    // switched off, so it does not stay behind the grid at kGlowAlpha.
    engine::UiTweens::DOFade(*glow, kGlowAlpha, kGlowPulseSeconds)
        ->SetLoops(kGlowPulses, engine::LoopType::Restart)
        .SetUpdate(true)
        .OnComplete([glow] { glow->gameObject()->SetActive(false); });
}
