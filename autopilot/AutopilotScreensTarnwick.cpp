#include "autopilot/AutopilotScreensTarnwick.h"

#include "data/DataManagerTarnwick.h"
#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "foundation/ScrollSnapRect.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "game/vocabulary/GUINamesTarnwick.h"
#include "screens/framework/BaseGUI.h"
#include "screens/framework/GUIController.h"
#include "screens/LuckySpinGUITarnwick.h"
#include "screens/ShopGUITarnwick.h"
#include "screens/ShopItemTarnwick.h"
#include "screens/ShopTabTarnwick.h"

namespace {
// Choices of team selection and boxes of the prize box.
constexpr int kChoices = 8;
constexpr int kBoxes = 9;
// A random draw for a screen's choice: its range must exceed every use below.
constexpr int kChoiceRange = 1000;

bool IsOpen(const std::string& screen) {
    auto* screens = FerroExtension::GUI::GUIController::Ins();
    if (!screens) return false;
    auto it = screens->listGuis.find(screen);
    FerroExtension::GUI::BaseGUI* gui = it == screens->listGuis.end() ? nullptr : it->second.Get();
    return gui && gui->isOpenning && gui->gameObject()->activeInHierarchy();
}

// Spin counts of the lucky spin's milestones, named "MilestoneButton<n>".
constexpr int kMilestones[] = {5, 10, 20};

struct ShopTarget {
    InventoryType type = InventoryType::Hat;
    int index = -1;
    std::shared_ptr<ShopDataTarnwick> item;
};

const char* TabName(InventoryType type) {
    switch (type) {
        case InventoryType::Hat: return "HatTab";
        case InventoryType::Skin: return "SkinTab";
        case InventoryType::Pet: return "PetTab";
    }
    return "HatTab";
}

// The cheapest item it does not own, sold for coins it has; index -1 when none.
ShopTarget FindShopTarget() {
    ShopTarget best;
    const DataManagerTarnwick* data = DataManagerTarnwick::Ins();
    if (!data || !data->IsDataLoaded) return best;
    const int coins = data->Coin();
    for (InventoryType type : {InventoryType::Hat, InventoryType::Skin, InventoryType::Pet}) {
        auto list = data->GetListShopData(type);
        if (!list) continue;
        for (int i = 0; i < static_cast<int>(list->datas.size()); ++i) {
            const auto& item = list->datas[static_cast<std::size_t>(i)];
            if (!item || item->UnlockType != UnlockType::Unlock || item->Price > coins || data->IsUnLockSkin(*item))
                continue;
            if (!best.item || item->Price < best.item->Price) best = {type, i, item};
        }
    }
    return best;
}

template <class T>
T* OpenScreen(const std::string& name) {
    auto* screens = FerroExtension::GUI::GUIController::Ins();
    if (!screens) return nullptr;
    auto it = screens->listGuis.find(name);
    return it == screens->listGuis.end() ? nullptr : dynamic_cast<T*>(it->second.Get());
}

bool Chance(int draw, float p) { return static_cast<float>(draw % kChoiceRange) < p * kChoiceRange; }
const char* const kSwitches[] = {"VibrateButton", "SfxButton", "MusicButton", "AllSoundButton"};
constexpr int kSwitchCount = 4;
}  // namespace

void AutopilotScreensTarnwick::Watch(const std::string& screen, Visit& v) {
    const bool open = IsOpen(screen);
    // Each opening draws its own choice, so reopening the same screen may go another way.
    if (open && !v.open) {
        v.choice = engine::Random::Range(0, kChoiceRange * kChoices * kBoxes);
        // The screens added later draw a second choice of their own; the older ones keep their one draw.
        if (screen == GUINamesTarnwick::Rate || screen == GUINamesTarnwick::Setting ||
            screen == GUINamesTarnwick::GamePlay || screen == GUINamesTarnwick::Home)
            v.choice2 = engine::Random::Range(0, kChoiceRange);
        v.acted = v.switched = false;
        v.dueAt = 0.0f;
        v.pressesAtOpen = buttons_.presses;
        v.pressedAtOpen = pressed_;
    }
    v.open = open;
}

bool AutopilotScreensTarnwick::Try(const std::string& screen, const std::string& button) {
    if (!ScreenButtonsTarnwick::CanPress(screen, button)) return false;
    const std::string aim = screen + "/" + button;
    const float now = engine::Time::unscaledTime();
    if (aim != aimedAt_) {
        aimedAt_ = aim;
        pressAt_ = now + engine::Random::Range(minReactionSeconds, maxReactionSeconds);
    }
    if (now >= pressAt_ && buttons_.Press(screen, button)) {
        ++pressed_[aim];
        aimedAt_.clear();
    }
    return true;
}

void AutopilotScreensTarnwick::Update() {
    buttons_.Update();
    if (UpdateSwipe()) return;
    if (ads_.Update()) {
        aimedAt_.clear();
        return;
    }
    using N = GUINamesTarnwick;
    const std::array<const std::string*, 12> kWatched = {
        &N::SelectTeam, &N::Win, &N::Lose, &N::Reward, &N::Home, &N::Prize, &N::Shop,
        &N::LuckySpin, &N::SpinReward, &N::Rate, &N::Setting, &N::GamePlay};
    static_assert(std::tuple_size_v<decltype(watched_)> == kWatched.size());
    if (!watched_.front())
        for (std::size_t i = 0; i < kWatched.size(); ++i) watched_[i] = &visits_[*kWatched[i]];
    for (std::size_t i = 0; i < kWatched.size(); ++i) Watch(*kWatched[i], *watched_[i]);
    if (buttons_.busy()) return;
    Visit &selectTeam = *watched_[0], &win = *watched_[1], &lose = *watched_[2], &reward = *watched_[3],
          &home = *watched_[4], &prize = *watched_[5], &shop = *watched_[6], &luckySpin = *watched_[7],
          &spinReward = *watched_[8], &rate = *watched_[9], &setting = *watched_[10], &gamePlay = *watched_[11];
    // Popups first: a covered screen's buttons cannot be pressed anyway.
    if (rate.open && OnRate(rate)) return;
    if (setting.open && OnSetting(setting)) return;
    if (reward.open && OnReward(reward)) return;
    if (spinReward.open && Try(N::SpinReward, "ClaimButton")) return;
    if (luckySpin.open && OnSpin()) return;
    if (shop.open && OnShop()) return;
    if (prize.open && OnPrize()) return;
    if (win.open && OnWin(win)) return;
    if (lose.open && OnLose(lose)) return;
    if (selectTeam.open && OnSelectTeam(selectTeam)) return;
    if (home.open && OnHome(home)) return;
    if (gamePlay.open && OnPlay(gamePlay)) return;
    aimedAt_.clear();
}

bool AutopilotScreensTarnwick::Pressed(const Visit& v, const std::string& screen, const std::string& button) const {
    return buttons_.presses > v.pressesAtOpen && buttons_.lastPressed() == screen + "/" + button;
}

bool AutopilotScreensTarnwick::TryOnce(const Visit& v, bool& done, const std::string& screen,
                                       const std::string& button) {
    const bool can = Try(screen, button);
    if (Pressed(v, screen, button)) done = true;
    return can;
}

bool AutopilotScreensTarnwick::OnRate(Visit& v) {
    const std::string& s = GUINamesTarnwick::Rate;
    // One answer; the prompt then closes by itself, and nothing else is pressed meanwhile.
    if (v.acted) return true;
    const int pick = v.choice2 % 3;
    const std::string answer = Chance(v.choice, rateYesChance) ? "Star" + std::to_string(2 + pick)
                               : pick == 2                     ? "RefuseButton"
                                                               : "Star" + std::to_string(pick);
    TryOnce(v, v.acted, s, answer);
    return true;
}

bool AutopilotScreensTarnwick::OnSetting(Visit& v) {
    const std::string& s = GUINamesTarnwick::Setting;
    if (v.acted) return true;  // leaving: the screen slides out
    const int draw = v.choice2;
    if (Chance(v.choice, switchChance) && !v.switched) {
        // A switch this screen lacks is skipped; one still sliding in is waited for.
        const std::string sw = kSwitches[draw % kSwitchCount];
        if (!ScreenButtonsTarnwick::Find(s, sw)) {
            v.switched = true;
        } else {
            TryOnce(v, v.switched, s, sw);
            return true;
        }
    }
    const bool home = Chance(draw, pauseHomeChance) && ScreenButtonsTarnwick::CanPress(s, "HomeButton");
    // The screen slides in first: it is this one's until its way out can be pressed.
    TryOnce(v, v.acted, s, home ? "HomeButton" : "BackButton");
    return true;
}

bool AutopilotScreensTarnwick::OnPlay(Visit& v) {
    const std::string& s = GUINamesTarnwick::GamePlay;
    if (v.acted || !Chance(v.choice, pauseChance)) return false;
    const float now = engine::Time::unscaledTime();
    if (v.dueAt <= 0.0f) {
        const float span = maxPauseSeconds - minPauseSeconds;
        v.dueAt = now + minPauseSeconds + span * static_cast<float>(v.choice2) / kChoiceRange;
    }
    if (now < v.dueAt) return false;
    // Once a game; play goes on meanwhile, the fingers of play being the autopilot's other hand.
    return TryOnce(v, v.acted, s, "PauseButton");
}

bool AutopilotScreensTarnwick::AdTried(const Visit& v, const std::string& screen, const std::string& button) const {
    const std::string key = screen + "/" + button;
    auto now = pressed_.find(key);
    auto then = v.pressedAtOpen.find(key);
    return (now == pressed_.end() ? 0 : now->second) > (then == v.pressedAtOpen.end() ? 0 : then->second);
}

bool AutopilotScreensTarnwick::OnSelectTeam(const Visit& v) {
    const std::string& s = GUINamesTarnwick::SelectTeam;
    const std::string choice = "Choice" + std::to_string((v.choice / kChoiceRange) % kChoices);
    // Waiting for the random role to grow in counts as acting: nothing else is pressed meanwhile.
    // A particular choice costs an ad; when its ad did not pay, the random role it is.
    if (Chance(v.choice, randomRoleChance) || AdTried(v, s, choice)) {
        Try(s, "RandomRoleButton");
        return true;
    }
    return Try(s, choice);
}

bool AutopilotScreensTarnwick::OnWin(const Visit& v) {
    const std::string& s = GUINamesTarnwick::Win;
    if (Chance(v.choice, multiplyChance) && !AdTried(v, s, "MultiplyButton") && Try(s, "MultiplyButton")) return true;
    // The collect button shows after a delay: the screen is this one's until then.
    Try(s, "CollectButton");
    return true;
}

bool AutopilotScreensTarnwick::OnLose(const Visit& v) {
    const std::string& s = GUINamesTarnwick::Lose;
    // The home button replaces the revive offer once it is given up or runs out.
    const bool revive = Chance(v.choice, reviveChance) && !AdTried(v, s, "ReviveButton");
    if (revive ? Try(s, "ReviveButton") : Try(s, "NoThanksButton")) return true;
    Try(s, "HomeButton");
    return true;
}

bool AutopilotScreensTarnwick::OnReward(const Visit& v) {
    const std::string& s = GUINamesTarnwick::Reward;
    if (Try(s, "ClaimButton")) return true;
    const bool get = Chance(v.choice, getRewardChance) && !AdTried(v, s, "GetItButton");
    return Try(s, get ? "GetItButton" : "LoseItButton") || Try(s, get ? "LoseItButton" : "GetItButton");
}

bool AutopilotScreensTarnwick::OnHome(Visit& v) {
    const std::string& s = GUINamesTarnwick::Home;
    // Now and then a look at the settings first (a home screen without the button just plays).
    if (!v.acted && Chance(v.choice2, settingsChance)) {
        if (!ScreenButtonsTarnwick::Find(s, "SettingButton")) {
            v.acted = true;
        } else {
            TryOnce(v, v.acted, s, "SettingButton");  // or waits while the screen slides in
            return true;
        }
    }
    // The free spin first, then the shop, each only when it leads somewhere.
    const DataManagerTarnwick* data = DataManagerTarnwick::Ins();
    if (data && data->IsDataLoaded && data->TimeSpinLeft() <= 0 && Try(s, "SpinButton")) return true;
    if (FindShopTarget().item && Try(s, "ShopButton")) return true;
    // Keep to the upgrade already aimed at, so one reaction time leads to one purchase.
    const std::string speed = s + "/UpgradeSpeedButton", attack = s + "/UpgradeAttackButton";
    const bool canSpeed = ScreenButtonsTarnwick::CanPress(s, "UpgradeSpeedButton");
    const bool canAttack = ScreenButtonsTarnwick::CanPress(s, "UpgradeAttackButton");
    if (aimedAt_ == speed && canSpeed) return Try(s, "UpgradeSpeedButton");
    if (aimedAt_ == attack && canAttack) return Try(s, "UpgradeAttackButton");
    if (canSpeed && canAttack)
        return Try(s, engine::Random::Range(0, 2) == 0 ? "UpgradeSpeedButton" : "UpgradeAttackButton");
    if (canSpeed) return Try(s, "UpgradeSpeedButton");
    if (canAttack) return Try(s, "UpgradeAttackButton");
    return Try(s, "PlayButton");
}

bool AutopilotScreensTarnwick::OnPrize() {
    const std::string& s = GUINamesTarnwick::Prize;
    // The home (done) button shows once the deal's keys are used up.
    if (Try(s, "HomeButton")) return true;
    for (int i = 0; i < kBoxes; ++i)
        if (aimedAt_ == s + "/Box" + std::to_string(i) && Try(s, "Box" + std::to_string(i))) return true;
    std::vector<int> closed;
    for (int i = 0; i < kBoxes; ++i)
        if (ScreenButtonsTarnwick::CanPress(s, "Box" + std::to_string(i))) closed.push_back(i);
    if (closed.empty()) return true;  // the deal is being set up
    return Try(s, "Box" + std::to_string(closed[engine::Random::Range(0, static_cast<int>(closed.size()))]));
}

bool AutopilotScreensTarnwick::OnShop() {
    const std::string& s = GUINamesTarnwick::Shop;
    const ShopGUITarnwick* shop = OpenScreen<ShopGUITarnwick>(s);
    const ShopTarget target = FindShopTarget();
    if (!shop || !target.item) return Try(s, "BackButton");
    const bool onTab = shop->selectedTab && shop->selectedTab->shopData && shop->selectedTab->shopData->Type == target.type;
    if (!onTab) return Try(s, TabName(target.type));
    const bool tried = shop->tryingItem && shop->tryingItem->CurrentData() == target.item;
    const std::string card = "Item" + std::to_string(target.index);
    if (!tried && !ScreenButtonsTarnwick::CanPress(s, card) && shop->scrollSnapRect &&
        !shop->scrollSnapRect->isLerping()) {
        // The card is on another page: swipe there, as a finger would.
        const int page = target.index / ShopGUITarnwick::numItemInPage;
        if (page != shop->scrollSnapRect->CurrentPage()) {
            StartSwipe(page > shop->scrollSnapRect->CurrentPage());
            return true;
        }
    }
    if (!tried) return Try(s, card);
    if (Try(s, "BuyButton")) return true;
    return Try(s, "BackButton");
}

bool AutopilotScreensTarnwick::OnSpin() {
    const std::string& s = GUINamesTarnwick::LuckySpin;
    const LuckySpinGUITarnwick* spin = OpenScreen<LuckySpinGUITarnwick>(s);
    if (spin && spin->IsSpinning()) return true;  // watching the wheel
    if (Try(s, "FreeSpinButton")) return true;
    for (int m : kMilestones)
        if (Try(s, "MilestoneButton" + std::to_string(m))) return true;
    return Try(s, "BackButton");
}

void AutopilotScreensTarnwick::StartSwipe(bool next) {
    const ShopGUITarnwick* shop = OpenScreen<ShopGUITarnwick>(GUINamesTarnwick::Shop);
    if (!shop || !shop->scrollSnapRect || swipeFrames < 1) return;
    auto* view = shop->scrollSnapRect->gameObject()->GetComponent<engine::RectTransform>();
    if (!view) return;
    const glm::vec4 b = view->ScreenBounds();
    const float reach = b.z * swipeReach * (next ? -1.0f : 1.0f);
    // Along the gap between the two rows of cards, so the finger never lands on one.
    const glm::vec2 start{b.x + b.z / 2 - reach / 2, b.y + b.w / 2};
    swipe_.Land(start);
    swipeStep_ = {reach / static_cast<float>(swipeFrames), 0.0f};
    swipeLeft_ = swipeFrames;
    ++pressed_[GUINamesTarnwick::Shop + (next ? "/SwipeNext" : "/SwipeBack")];
}

bool AutopilotScreensTarnwick::UpdateSwipe() {
    if (swipeLeft_ <= 0) return false;
    swipe_.MoveTo(swipe_.position() + swipeStep_);
    if (--swipeLeft_ == 0) swipe_.Lift();
    return true;
}
