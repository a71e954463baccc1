/*
 * Builds the lucky wheel screen and runs it, turning a press into a drawn slot, a stored prize, a
 * moving wheel and then the reward screen. Build makes the nodes and fills the screen's pointers;
 * SetUpSpin later adds a slot face for each entry of rewardsData. Both spin buttons lead to
 * SpinSingle, which draws, stores and starts the wheel, whose finish calls EndSpin. isSpinning
 * covers that stretch, and a face refresh asked for meanwhile waits in facesStale_. The free spin
 * follows the time stored in DataManagerTarnwick, which CheckFreeSpin reads again when the label
 * may have drifted.
 */
#include "screens/LuckySpinGUITarnwick.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <string>

#include "audio/AudioManager.h"
#include "audio/SoundLibraryTarnwick.h"
#include "data/CatalogManifestTarnwick.h"
#include "data/DataManagerTarnwick.h"
#include "data/SpinRewardDataTarnwick.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/SpriteFactory.h"
#include "engine/ui/Text.h"
#include "foundation/ButtonScale.h"
#include "foundation/DateTime.h"
#include "foundation/Timer.h"
#include "game/vocabulary/ConstantsTarnwick.h"
#include "game/vocabulary/GUINamesTarnwick.h"
#include "screens/framework/CoinBarTarnwick.h"
#include "engine/core/Handle.h"
#include "screens/framework/GUIController.h"
#include "screens/framework/InterstitialAdTarnwick.h"
#include "screens/LuckySpinAnimTarnwick.h"
#include "screens/LuckySpinDrawTarnwick.h"
#include "screens/framework/RewardedAdTarnwick.h"
#include "screens/framework/ScreenPartsTarnwick.h"
#include "screens/framework/SlideAnim.h"
#include "screens/SpinItemTarnwick.h"
#include "screens/SpinRewardItemTarnwick.h"
#include "screens/args/LuckySpinGUIArgsTarnwick.h"
#include "screens/args/SpinRewardGUIArgsTarnwick.h"
#include "services/AlarmManager.h"
#include "services/LogEventManager.h"

namespace {
using engine::GameObject;
using engine::RectTransform;
using Icon = engine::SpriteFactory::Icon;
using P = ScreenPartsTarnwick;

// Layout of the 1920 x 1080 reference, in canvas units: the wheel on the
// left, the counter with its milestones, the spin buttons on the right; all
// of it inside 978 units of height (19.5:9) and 1662 of width (4:3).
constexpr float kMargin = 40;
constexpr glm::vec2 kWheelCentre{-330, -40};
// The rim adds 15 units all round, so the wheel spans x from -645 to -15 about its centre at -330.
// A larger diameter soon runs into the right column.
constexpr float kWheelDiameter = 600;
// Slot contents are placed around this distance: the coin at 230, the amount at 170 and the item
// picture at 200, all inside the face's radius of 300.
constexpr float kSlotRadius = 190;  // the slot faces' distance from the hub
constexpr float kColumnX = 435;     // the right column's centre
constexpr float kBarLeft = 140, kBarWidth = 600, kBarY = 140;
constexpr float kMilestoneSize = 110;
constexpr glm::vec2 kButtonSize{440, 120};

// Milestones of the counter: the threshold and the item (an item only won,
// never sold). Thresholds are at least the button's width apart on the bar.
struct Milestone {
    int value;
    const char* list;
    const char* id;
};
constexpr Milestone kMilestones[] = {{5, "Hats", "h08"}, {10, "Skins", "s11"}, {20, "Skins", "s12"}};

const glm::vec4 kWhite{1, 1, 1, 1};
const glm::vec4 kGold{1.0f, 0.82f, 0.25f, 1.0f};
const glm::vec4 kPanelColour{0.10f, 0.13f, 0.20f, 0.92f};

// The icon sits 56 units in from the left edge and the caption takes the rest. At a width of 440
// the icon is centred at -164 and ends at -134, and the caption runs from -119 to 191. A caption's
// width is the button's less 130, so narrow buttons leave little room for text.
engine::Button* MakeButton(const char* name, engine::Transform& parent, glm::vec2 anchor, glm::vec2 pos,
                           glm::vec2 size, glm::vec4 colour, Icon icon, const char* caption) {
    RectTransform* rt = ScreenPartsTarnwick::Node(name, parent, {.pos = pos, .size = size, .anchor = anchor});
    P::Panel(rt, colour, 24, true);
    auto* button = rt->gameObject()->AddComponent<ButtonScale>();
    P::Icon("Icon", rt->transform(), icon, {-size.x / 2 + 56, 0}, 60, kWhite);
    P::Label(ScreenPartsTarnwick::Node("Caption", rt->transform(),
        {.pos = {36, 0}, .size = {size.x - 130, size.y - 24}, .anchor = {0.5f, 0.5f}}), caption, 42, kWhite);
    return button;
}

// Searches the list in order and returns the first item with this ID, passing over null entries.
// The result is null when the list does not load or has no such ID, and MakeMilestone stores it as
// it comes.
std::shared_ptr<ShopDataTarnwick> FindItem(const std::string& list, const std::string& id) {
    auto items = engine::Resources::Load<ListShopDataTarnwick>("Data/" + list);
    if (!items) return nullptr;
    for (const auto& item : items->datas)
        if (item && item->ID == id) return item;
    return nullptr;
}

// One slot face, turned to its place on the wheel: an item's picture, or a
// coin above the amount.
SpinItemTarnwick* MakeSlot(int index, int count, engine::Transform& face) {
    const std::string name = "Slot" + std::to_string(index);
    RectTransform* rt = ScreenPartsTarnwick::Node(name.c_str(), face, {.anchor = {0.5f, 0.5f}});
    // The node lies on the hub and its contents are shifted along its own Y axis, so turning the
    // node carries them round the wheel. Slot 0 points straight up at the pointer and slot 2 of 6
    // stands at 120 degrees. PlaySpinAnim turns the face back by the same angle, so both must keep
    // this spacing and direction.
    rt->transform().SetLocalEulerAngles({0, 0, 360.0f / static_cast<float>(count) * static_cast<float>(index)});
    auto* slot = rt->gameObject()->AddComponent<SpinItemTarnwick>();
    // The divider between this slot and the next, half a slot further round.
    RectTransform* divider = ScreenPartsTarnwick::Node("Divider", face, {.anchor = {0.5f, 0.5f}});
    // Of six slots, slot 0 gets its divider at 30 degrees and slot 1 at 90. The line is 240 long
    // and centred 170 from the hub's middle, so it runs from 50 to 290: its inner end falls within
    // the hub's radius of 60, its outer end stops short of the rim.
    divider->transform().SetLocalEulerAngles(
        {0, 0, 360.0f / static_cast<float>(count) * (static_cast<float>(index) + 0.5f)});
    P::Panel(ScreenPartsTarnwick::Node("Line", divider->transform(),
        {.pos = {0, kWheelDiameter / 4 + 20}, .size = {8, kWheelDiameter / 2 - 60}, .anchor = {0.5f, 0.5f}}),
             {1, 1, 1, 0.55f}, 4, false);
    slot->coinIcon = P::Icon("CoinIcon", rt->transform(), Icon::Coin, {0, kSlotRadius + 40}, 60, kGold);
    slot->quantity = P::Label(ScreenPartsTarnwick::Node("Quantity", rt->transform(),
        {.pos = {0, kSlotRadius - 20}, .size = {110, 56}, .anchor = {0.5f, 0.5f}}), "0",
                              40, kWhite);
    RectTransform* skin = ScreenPartsTarnwick::Node("SkinIcon", rt->transform(),
        {.pos = {0, kSlotRadius + 10}, .size = {130, 130}, .anchor = {0.5f, 0.5f}});
    slot->skinIcon = skin->gameObject()->AddComponent<engine::Image>();
    slot->skinIcon->raycastTarget = false;
    // The item picture starts hidden while the coin and amount start visible; SetUp on the slot is
    // called later, once the slot's reward is known.
    skin->gameObject()->SetActive(false);
    return slot;
}

SpinRewardItemTarnwick* MakeMilestone(const Milestone& m, engine::Transform& bar, LuckySpinGUITarnwick& gui) {
    const float x = kBarWidth * static_cast<float>(m.value) / ConstantsTarnwick::MAX_SPIN_COUNT - kBarWidth / 2;
    const std::string name = "Milestone" + std::to_string(m.value);
    // The centre is held at 245 at most, which is 300 less half the button's 110, so a milestone
    // at the maximum does not reach past 300. The threshold label below uses the same limit and so
    // stays in line with its button.
    RectTransform* rt = ScreenPartsTarnwick::Node(name.c_str(), bar,
        {.pos = {std::min(x, kBarWidth / 2 - kMilestoneSize / 2), 100}, .size = {kMilestoneSize, kMilestoneSize},
         .anchor = {0.5f, 0.5f}});
    auto* item = rt->gameObject()->AddComponent<SpinRewardItemTarnwick>();
    item->value = m.value;
    item->spinGUI = &gui;
    item->dataReward = FindItem(m.list, m.id);
    // At 126 units a side, the glow reaches 8 units beyond the button on every edge.
    RectTransform* glow = ScreenPartsTarnwick::Node("Effect", rt->transform(),
        {.size = {kMilestoneSize + 16, kMilestoneSize + 16}, .anchor = {0.5f, 0.5f}});
    P::Panel(glow, {1.0f, 0.85f, 0.3f, 0.6f}, 28, false);
    item->curEffect = glow->gameObject();
    glow->gameObject()->SetActive(false);
    const std::string buttonName = "MilestoneButton" + std::to_string(m.value);
    RectTransform* bg = ScreenPartsTarnwick::Node(buttonName.c_str(), rt->transform(),
        {.size = {kMilestoneSize, kMilestoneSize}, .anchor = {0.5f, 0.5f}});
    item->bgImage = P::Panel(bg, kPanelColour, 22, true);
    item->rewardButton = bg->gameObject()->AddComponent<ButtonScale>();
    const auto rounded = engine::SpriteFactory::RoundedRect(static_cast<int>(kMilestoneSize),
                                                            static_cast<int>(kMilestoneSize), 22);
    // One rounded shape serves for all three sprites, so the colours alone tell the three looks
    // apart. Both lists need the same number of entries.
    item->bgSprites = {rounded, rounded, rounded};
    item->bgColours = {{0.25f, 0.28f, 0.36f, 0.95f}, {0.95f, 0.60f, 0.15f, 1.0f}, {0.20f, 0.55f, 0.32f, 0.95f}};
    RectTransform* icon = ScreenPartsTarnwick::Node("Icon", bg->transform(),
        {.size = {90, 90}, .anchor = {0.5f, 0.5f}});
    item->icon = icon->gameObject()->AddComponent<engine::Image>();
    item->icon->raycastTarget = false;
    P::Label(ScreenPartsTarnwick::Node("Threshold", bar,
        {.pos = {std::min(x, kBarWidth / 2 - kMilestoneSize / 2), -50}, .size = {80, 44}, .anchor = {0.5f, 0.5f}}),
             std::to_string(m.value), 32, kWhite);
    return item;
}

// The template's builder, handed to GUIController by RegisterTemplate. It makes everything but the
// slot faces, whose number comes from the reward list; SetUpSpin adds those under spinItemParent.
void Build(GameObject& root) {
    P::Canvas(root);
    auto* gui = root.AddComponent<LuckySpinGUITarnwick>();
    gui->rewardsData = engine::Resources::Load<SpinRewardDataTarnwick>(CatalogManifestTarnwick::SpinRewards);
    gui->spinSound = SoundLibraryTarnwick::Get(LuckySpinGUITarnwick::kSpinSound);

    P::Backdrop(root.transform(), {0.05f, 0.06f, 0.12f, 0.94f});
    RectTransform* panel = ScreenPartsTarnwick::Node("Panel", root.transform(), {.anchor = {0.5f, 0.5f}});
    panel->SetAnchors({0, 0}, {1, 1});
    gui->anim = P::Slide(root, panel, FerroExtension::GUI::Animation::SlideAnimDirection::Up,
                         FerroExtension::GUI::Animation::SlideAnimDirection::Up, engine::Ease::OutBack,
                         engine::Ease::InBack, 0.4f);
    engine::Transform& p = panel->transform();

    // The coin bar, title and back button are anchored to the panel's top edge and corners, so
    // they follow the screen's shape. The wheel and the right column are anchored to the centre
    // and keep their distance from each other.
    CoinBarTarnwick::Build(p, {0, 1}, {kMargin, -kMargin});
    P::Label(ScreenPartsTarnwick::Node("Title", p,
        {.pos = {0, -kMargin - 40}, .size = {520, 90}, .anchor = {0.5f, 1}}), "幸运转盘", 68, kGold);
    gui->backButton = MakeButton("BackButton", p, {1, 1}, {-kMargin - 130, -kMargin - 55}, {260, 110},
                                 {0.22f, 0.42f, 0.78f, 1}, Icon::Play, "返回");

    // The wheel: a rim, the face that turns with its slots, the hub and the pointer.
    RectTransform* wheel = ScreenPartsTarnwick::Node("Wheel", p,
        {.pos = kWheelCentre, .size = {kWheelDiameter + 30, kWheelDiameter + 30}, .anchor = {0.5f, 0.5f}});
    auto* rim = wheel->gameObject()->AddComponent<engine::Image>();
    rim->SetSprite(engine::SpriteFactory::Circle(static_cast<int>(kWheelDiameter + 30)));
    rim->SetColor({0.95f, 0.72f, 0.20f, 1});
    rim->raycastTarget = false;
    RectTransform* face = ScreenPartsTarnwick::Node("Face", wheel->transform(),
        {.size = {kWheelDiameter, kWheelDiameter}, .anchor = {0.5f, 0.5f}});
    auto* faceImage = face->gameObject()->AddComponent<engine::Image>();
    faceImage->SetSprite(engine::SpriteFactory::Circle(static_cast<int>(kWheelDiameter)));
    faceImage->SetColor({0.55f, 0.18f, 0.42f, 1});
    faceImage->raycastTarget = false;
    gui->spinItemParent = &face->transform();
    // The motion component sits on the wheel but turns only the face beneath it. The rim, hub and
    // pointer belong to the wheel and stay still, so a part that should turn with the slots has to
    // be a child of the face.
    auto* spinner = wheel->gameObject()->AddComponent<LuckySpinAnimTarnwick>();
    spinner->Spinner = &face->transform();
    gui->spinner = spinner;
    RectTransform* hub = ScreenPartsTarnwick::Node("Hub", wheel->transform(),
        {.size = {120, 120}, .anchor = {0.5f, 0.5f}});
    auto* hubImage = hub->gameObject()->AddComponent<engine::Image>();
    hubImage->SetSprite(engine::SpriteFactory::Circle(120));
    hubImage->SetColor(kGold);
    hubImage->raycastTarget = false;
    P::Icon("HubStar", hub->transform(), Icon::Star, {0, 0}, 70, kWhite);
    engine::Image* pointer =
        P::Icon("Pointer", wheel->transform(), Icon::Play, {0, kWheelDiameter / 2 + 12}, 80, {0.95f, 0.25f, 0.2f, 1});
    pointer->transform().SetLocalEulerAngles({0, 0, -90});  // the triangle points down at the face

    // Right column: the counter and its milestones, then the two ways to spin.
    RectTransform* counter = ScreenPartsTarnwick::Node("Counter", p,
        {.pos = {kColumnX, kBarY + 40}, .size = {kBarWidth + 200, 330}, .anchor = {0.5f, 0.5f}});
    P::Panel(counter, kPanelColour, 26, false);
    P::Label(ScreenPartsTarnwick::Node("CounterTitle", counter->transform(),
        {.pos = {0, -36}, .size = {360, 52}, .anchor = {0.5f, 1}}), "转动次数", 40, kWhite);
    RectTransform* bar = ScreenPartsTarnwick::Node("ProgressBar", counter->transform(),
        {.pos = {60, -40}, .size = {kBarWidth - 130, 30}, .anchor = {0.5f, 0.5f}});
    P::Panel(bar, {0.2f, 0.22f, 0.3f, 1}, 14, false);
    RectTransform* fill = ScreenPartsTarnwick::Node("Fill", bar->transform(), {.anchor = {0, 0.5f}});
    P::Panel(fill, {0.95f, 0.65f, 0.2f, 1}, 14, false);
    auto* slider = bar->gameObject()->AddComponent<engine::Slider>();
    slider->fillRect = fill;
    // The bar only displays the count: it takes no input, and ResetProgress is what moves it.
    slider->interactable = false;
    slider->wholeNumbers = true;
    gui->progressSlider = slider;
    gui->progressText = P::Label(ScreenPartsTarnwick::Node("ProgressText", counter->transform(),
        {.pos = {60, -40}, .size = {90, 56}, .anchor = {0, 0.5f}}), "0", 44, kGold);
    for (const Milestone& m : kMilestones) gui->milestones.push_back(MakeMilestone(m, bar->transform(), *gui));

    gui->freeSpinButton = MakeButton("FreeSpinButton", p, {0.5f, 0.5f}, {kColumnX, -100}, kButtonSize,
                                     {0.25f, 0.72f, 0.35f, 1}, Icon::Star, "免费转动");
    // This group has the same place and size as the free spin button, so just one of the two may
    // be visible. ShowFree switches them together; the group starts hidden to match the button,
    // which starts visible.
    RectTransform* timerGroup = ScreenPartsTarnwick::Node("TimerGroup", p,
        {.pos = {kColumnX, -100}, .size = kButtonSize, .anchor = {0.5f, 0.5f}});
    P::Panel(timerGroup, kPanelColour, 24, false);
    P::Label(ScreenPartsTarnwick::Node("TimerCaption", timerGroup->transform(),
        {.pos = {-100, 0}, .size = {200, 56}, .anchor = {0.5f, 0.5f}}), "下次免费", 38, kWhite);
    engine::Text* timerText =
        P::Label(ScreenPartsTarnwick::Node("TimerText", timerGroup->transform(),
            {.pos = {100, 0}, .size = {200, 64}, .anchor = {0.5f, 0.5f}}), "02:00:00", 44, kGold);
    auto* timer = timerText->gameObject()->AddComponent<FerroExtension::Timer>();
    timer->type = FerroExtension::TimerType::hour;
    timer->countDownText = engine::Handle<engine::Text>(timerText);
    gui->timer = timer;
    gui->timerGroup = timerGroup->gameObject();
    timerGroup->gameObject()->SetActive(false);
    gui->watchToSpinButton = MakeButton("WatchSpinButton", p, {0.5f, 0.5f}, {kColumnX, -260}, kButtonSize,
                                        {0.55f, 0.30f, 0.80f, 1}, Icon::Play, "看广告转动");
}

// Accepts a null component, since the screen's pointers may be unset, and switches its whole game
// object rather than the component alone.
void Show(engine::Component* c, bool on) {
    if (c) c->gameObject()->SetActive(on);
}
}  // namespace

void LuckySpinGUITarnwick::RegisterTemplate() { FerroExtension::GUI::GUIController::RegisterTemplate(kName, Build); }

// The sample names Home as the screen to go back to, which Open reads into prevGUI.
FerroExtension::GUI::BaseGUI::Params LuckySpinGUITarnwick::Sample() {
    return LuckySpinGUIArgsTarnwick{GUINamesTarnwick::Home}.Write();
}

void LuckySpinGUITarnwick::SetUp() {
    BaseGUI::SetUp();
    if (freeSpinButton) freeSpinButton->onClick.Add([this] { OnClickSpineFree(); });
    if (watchToSpinButton) watchToSpinButton->onClick.Add([this] { OnClickWatchSpinButton(); });
    if (backButton) backButton->onClick.Add([this] { OnClickBackButton(); });
    // The handler holds a bare pointer to this screen, so the token is kept for OnDestroy to
    // remove it. Without that, a later skin change would call into a destroyed screen.
    if (DataManagerTarnwick* data = DataManagerTarnwick::Ins())
        skinToken_ = data->OnChangeSkin.Add([this] { ResetRewards(); });
}

void LuckySpinGUITarnwick::OnEnable() {
    if (built_) return;
    // The slots are built at the first enable only. Later openings bring the counter and the free
    // spin up to date through Open.
    built_ = true;
    SetUpSpin();
    ResetProgress();
    CheckFreeSpin();
}

void LuckySpinGUITarnwick::OnDisable() {
    // Hidden mid-turn (from outside): the prize is already stored; the wheel
    // is put at rest and the buttons work again.
    if (!isSpinning) return;
    // Stop drops the finish callback, so EndSpin will not run for this spin and no reward screen
    // appears. That is why the flag and any waiting face refresh are dealt with here. The flag
    // must be lowered before ResetRewards, which would otherwise just postpone the refresh again.
    if (spinner) spinner->Stop();
    isSpinning = false;
    if (facesStale_) ResetRewards();
}

void LuckySpinGUITarnwick::OnDestroy() {
    if (DataManagerTarnwick* data = DataManagerTarnwick::Ins()) data->OnChangeSkin.Remove(skinToken_);
}

void LuckySpinGUITarnwick::Open(const Params* initParams, Callback finish) {
    // Taken before the base call so that it holds the state from before this opening. Only a real
    // reopening raises openSerial_: an ad asked for under serial 3 is ignored once the screen has
    // been left and opened again as 4, while a repeated Open on a screen already up leaves that
    // ad's answer valid.
    const bool wasOpen = isOpenning;
    BaseGUI::Open(initParams, std::move(finish));
    if (!wasOpen) ++openSerial_;
    prevGUI = LuckySpinGUIArgsTarnwick::Read(initParams).prevGUI;
    // The stored count and time may have changed while the screen was closed, so both are read
    // again at each opening.
    ResetProgress();
    CheckFreeSpin();
}

void LuckySpinGUITarnwick::Update() {
    // The label counts frame time, which drifts from the wall clock (a long
    // frame is clamped, a slowed game counts slowly): the stored time decides.
    if (!isOpenning || !timer || !timerGroup || !timerGroup->activeSelf()) return;
    const DataManagerTarnwick* data = DataManagerTarnwick::Ins();
    if (!data) return;
    const int left = data->TimeSpinLeft();
    // The stored time is in whole seconds and the label counts in fractions, so a gap of up to one
    // second is normal. If the label stands at 3590 while 3600 seconds are left, the gap of 10
    // restarts the countdown from 3600. Once nothing is left, CheckFreeSpin hides the group and
    // the test above ends this polling.
    if (left <= 0 || std::abs(timer->CurrentSecond() - static_cast<float>(left)) > 1.0f) CheckFreeSpin();
}

void LuckySpinGUITarnwick::OnApplicationPause(bool paused) {
    // Wall-clock time went on during the pause, so the free spin may have come due; only the
    // return needs a check.
    if (!paused) CheckFreeSpin();
}

void LuckySpinGUITarnwick::SetUpSpin() {
    // Does nothing without the reward list or the face, and nothing once slots exist, so a
    // repeated call cannot double them. Slots are added in list order, which lets an index from
    // Draw serve for both the list and the wheel.
    if (!rewardsData || !spinItemParent || !spinItems.empty()) return;
    const int n = static_cast<int>(rewardsData->ListReward.size());
    for (int i = 0; i < n; ++i) {
        SpinItemTarnwick* slot = MakeSlot(i, n, *spinItemParent);
        spinItems.push_back(slot);
        slot->SetUp(rewardsData->ListReward[static_cast<std::size_t>(i)]);
    }
    // PlaySpinAnim divides the full circle by itemCount, so it has to equal the number of faces
    // built. An empty list gives 1 to keep that divisor from being zero.
    if (spinner) spinner->itemCount = std::max(n, 1);
}

void LuckySpinGUITarnwick::ResetRewards() {
    // While the wheel turns an item it just granted keeps its picture until it rests.
    if (isSpinning) {
        // EndSpin and OnDisable look at this mark after lowering isSpinning and then call this
        // method again.
        facesStale_ = true;
        return;
    }
    facesStale_ = false;
    for (SpinItemTarnwick* slot : spinItems)
        if (slot) slot->ResetReward();
}

void LuckySpinGUITarnwick::ResetProgress() {
    const DataManagerTarnwick* data = DataManagerTarnwick::Ins();
    // Without a data manager the counter shows 0. The text gives the stored count as it is, even
    // above MAX_SPIN_COUNT.
    const int count = data ? data->SpinCount() : 0;
    if (progressSlider) {
        progressSlider->maxValue = static_cast<float>(ConstantsTarnwick::MAX_SPIN_COUNT);
        progressSlider->SetValueWithoutNotify(static_cast<float>(count));
    }
    if (progressText) progressText->SetText(std::to_string(count));
}

void LuckySpinGUITarnwick::ShowFree(bool free) {
    Show(freeSpinButton, free);
    if (timerGroup) timerGroup->SetActive(!free);
}

void LuckySpinGUITarnwick::CheckFreeSpin() {
    const DataManagerTarnwick* data = DataManagerTarnwick::Ins();
    // Without a data manager the time left counts as 0 and the free button shows, but
    // OnClickSpineFree then returns without spinning.
    const int left = data ? data->TimeSpinLeft() : 0;
    if (left <= 0) {
        if (timer) timer->StopCountDown(true);
        ShowFree(true);
        return;
    }
    ShowFree(false);
    if (timer) {
        const engine::Handle<LuckySpinGUITarnwick> self(this);
        // The end of the countdown asks the stored time again instead of showing the button
        // outright. If the label ran fast and 2 seconds are still left, another countdown of 2
        // starts. The handle yields null if the screen is destroyed before then.
        timer->CountDown(static_cast<float>(left), [self] {
            if (LuckySpinGUITarnwick* spin = self.Get()) spin->CheckFreeSpin();
        });
    }
}

// Runs right after a free spin is taken, with the full delay. Unlike CheckFreeSpin it also
// registers the reminder, which belongs to the taking of a spin and not to each later check of the
// clock. A delay of zero or less shows the button at once and registers nothing.
void LuckySpinGUITarnwick::StartTimerFreeSpin(int second) {
    if (second <= 0) {
        ShowFree(true);
        return;
    }
    ShowFree(false);
    if (timer) {
        const engine::Handle<LuckySpinGUITarnwick> self(this);
        timer->CountDown(static_cast<float>(second), [self] {
            if (LuckySpinGUITarnwick* spin = self.Get()) spin->CheckFreeSpin();
        });
    }
    // The reminder is a courtesy: a registry that cannot be written never stops the spin.
    try {
        AlarmManager::RegisterSpinAlarm(static_cast<double>(second));
    } catch (const std::exception& e) {
        engine::Debug::LogWarning(std::string("[LuckySpin] the free-spin reminder was not registered: ") + e.what());
    }
}

void LuckySpinGUITarnwick::OnClickSpineFree() {
    DataManagerTarnwick* data = DataManagerTarnwick::Ins();
    if (!data || !CanPress()) return;
    // The button may be stale (the clock moved since it was shown): ask the stored time again.
    if (data->TimeSpinLeft() > 0) {
        CheckFreeSpin();
        return;
    }
    // The time of use is stored before the spin starts, so the wait already counts if the game
    // ends during the turn. The countdown and the later checks in Update rely on this value too.
    data->SetTimeSpineFree(FerroExtension::Common::DateTime::UtcNow());
    StartTimerFreeSpin(ConstantsTarnwick::TIME_DELAY_SPIN);
    SpinSingle(true);
    if (auto* log = LogEventManager::Ins()) log->SendEvent("btn_luckySpin_freeSpin");
}

void LuckySpinGUITarnwick::OnClickWatchSpinButton() {
    if (!CanPress() || adPending_) return;
    if (auto* log = LogEventManager::Ins()) log->SendEvent("btn_luckySpin_adSpin");
    // Without an ad service the spin comes before ShowRewardedAd returns.
    adPending_ = true;
    const engine::Handle<LuckySpinGUITarnwick> self(this);
    // Remembers which opening asked for the ad, to be compared when the answer comes.
    const int serial = openSerial_;
    RewardedAdTarnwick::ShowRewardedAd(kAdPlacement, [self, serial](bool watched) {
        LuckySpinGUITarnwick* spin = self.Get();
        if (!spin) return;
        // Lowered before the checks below, so that an ad closed early or answered late still frees
        // the button for another try.
        spin->adPending_ = false;
        // Closed early, or answered after the screen was left: no spin.
        if (!watched || !spin->isOpenning || spin->openSerial_ != serial || spin->isSpinning) return;
        spin->SpinSingle(false);
    });
}

// The common path of free and ad spins. It draws the slot, stores count and prize, tells listeners
// and then starts the wheel; nothing that follows the animation changes what was won.
void LuckySpinGUITarnwick::SpinSingle(bool free) {
    DataManagerTarnwick* data = DataManagerTarnwick::Ins();
    if (!data || !rewardsData || isSpinning) return;
    const int index = LuckySpinDrawTarnwick::Draw(rewardsData->ListReward);
    if (index < 0) {
        engine::Debug::LogError("[LuckySpin] the wheel has no slot to draw from");
        return;
    }
    // Raised before the grant below: if unlocking the item fires OnChangeSkin, ResetRewards then
    // only marks the faces stale. Otherwise the winning slot could change its picture before the
    // wheel reaches it and give the result away.
    isSpinning = true;
    data->SetSpinCount(data->SpinCount() + 1);
    ResetProgress();

    // The prize is stored now, before the wheel turns: whatever happens during
    // the turn (a quit, a crash, the screen hidden) it is paid exactly once.
    const SpinRewardItemDataTarnwick& slot = rewardsData->ListReward[static_cast<std::size_t>(index)];
    Prize prize;
    prize.free = free;
    prize.slot = index;
    // An item is granted only while it is still locked. A slot whose item is already owned pays
    // its value in coins instead, so one with value 500 adds 500 to the balance, and the prize
    // keeps the type and item a new Prize starts with.
    if (slot.Type == RewardTypeTarnwick::Skin && slot.RewardData && !data->IsUnLockSkin(*slot.RewardData)) {
        prize.type = RewardTypeTarnwick::Skin;
        prize.item = slot.RewardData;
        data->UnLockSkin(slot.RewardData);
    } else {
        prize.coins = slot.value;
        data->SetCoin(data->Coin() + slot.value);
    }
    // Listeners run after the count and prize are stored and before the wheel moves, so they read
    // the new balance while the player does not yet see the result.
    OnSpin.Invoke(prize);

    if (AudioManager* audio = AudioManager::Ins(); audio && spinSound)
        audio->PlaySound(spinSound, AudioMixerGroupType::SFX, false);
    const engine::Handle<LuckySpinGUITarnwick> self(this);
    // The prize is captured by copy because the callback usually runs seconds after this method
    // has returned, 5 with the default spin times. With no spinner it runs right here, so EndSpin
    // may be over before SpinSingle returns.
    const auto finish = [self, prize] {
        if (LuckySpinGUITarnwick* spin = self.Get()) spin->EndSpin(prize);
    };
    if (spinner) spinner->PlaySpinAnim(index, finish);
    else finish();
}

// Only presents the result, as the prize was paid in SpinSingle. Paying here as well would count
// it twice.
void LuckySpinGUITarnwick::EndSpin(const Prize& prize) {
    engine::Debug::Log("End Spin Anim " + std::to_string(rewardsData && prize.slot >= 0
                                                             ? rewardsData->ListReward[static_cast<std::size_t>(prize.slot)].value
                                                             : 0));
    // Must come before ResetRewards, which does no refresh while the flag is up.
    isSpinning = false;
    if (facesStale_) ResetRewards();
    auto* screens = FerroExtension::GUI::GUIController::Ins();
    if (!screens) return;
    SpinRewardGUIArgsTarnwick args;
    // Filled from the prize and not from the slot, since an owned item's slot still names the item
    // although coins were paid.
    args.type = prize.type;
    args.coin = prize.coins;
    args.item = prize.item;
    screens->ShowGUI(GUINamesTarnwick::SpinReward, args.Write());
}

void LuckySpinGUITarnwick::OnClickBackButton() {
    if (!CanPress()) return;
    // An interstitial first when one is due; leaving runs after it, while the wheel is still open.
    InterstitialAdTarnwick::ShowThen("close_spin", InterstitialAdTarnwick::Switch::Back,
                                     [self = engine::Handle<LuckySpinGUITarnwick>(this)] {
                                         LuckySpinGUITarnwick* spin = self.Get();
                                         auto* screens = FerroExtension::GUI::GUIController::Ins();
                                         // Checked again because the screen may have been closed
                                         // or destroyed while the interstitial was up. In that
                                         // case the way back is dropped, so that it does not
                                         // replace whatever is showing by then.
                                         if (!spin || !spin->isOpenning || !screens) return;
                                         screens->ShowGUIInstead(*spin, spin->prevGUI);
                                     });
}
