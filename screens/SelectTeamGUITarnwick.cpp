/*
 * Builds the team selection template and runs the screen made from it. SetUp makes one widget per
 * slot, and each Open draws new catalog indices into those same widgets and restarts the grow-in
 * tweens. A pressed card comes back through the callback given in Fill, waits for the rewarded ad
 * and then starts its role, while the random button starts a role directly. Both ways end by
 * closing the screen. The ad state is shared between the press, the ad's answer and OnDisable,
 * which together make sure that a late answer starts nothing.
 */
#include "screens/framework/ScreenPartsTarnwick.h"
#include "screens/SelectTeamGUITarnwick.h"

#include <string>

#include "data/CharacterDataTarnwick.h"
#include "data/DataManagerTarnwick.h"
#include "data/ListWeaponDataTarnwick.h"
#include "data/PictureLibraryTarnwick.h"
#include "data/WeaponDataTarnwick.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/core/Prefab.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SpriteFactory.h"
#include "engine/ui/Text.h"
#include "foundation/ButtonScale.h"
#include "game/GamePlayControllerTarnwick.h"
#include "screens/framework/GUIController.h"
#include "screens/framework/RewardedAdTarnwick.h"
#include "screens/SelectTeamItemController.h"
#include "services/LogEventManager.h"

namespace {
using engine::GameObject;
using engine::RectTransform;

// Seconds of the grow-in tweens (of the choices and of the random-role button).
constexpr float kGrowSeconds = 0.5f;

engine::Text* Label(RectTransform* rt, const char* text, int size) {
    return ScreenPartsTarnwick::Label(rt, text, size, {1, 1, 1, 1}, 0.85f);
}

// Laid out on the 1920 x 1080 landscape reference, for canvases down to
// 1662 x 978 units (4:3 and 19.5:9 screens): the title along the top edge,
// the eight choices in a centred grid of four columns and two rows, the
// random-role button along the bottom edge.
void Build(GameObject& root) {
    ScreenPartsTarnwick::Canvas(root);
    auto* gui = root.AddComponent<SelectTeamGUITarnwick>();

    // Catches touches so nothing under the screen is pressed through it.
    auto* backdrop = GameObject::Create("Backdrop", &root.transform())->AddComponent<RectTransform>();
    // Anchors at opposite corners with no size delta stretch the backdrop over the whole canvas,
    // whatever its size.
    backdrop->SetAnchors({0, 0}, {1, 1});
    backdrop->SetSizeDelta({0, 0});
    backdrop->gameObject()->AddComponent<engine::Image>()->SetColor({0.05f, 0.06f, 0.10f, 0.82f});

    RectTransform* title = ScreenPartsTarnwick::Node("Title", root.transform(),
        {.pos = {0, -75}, .size = {1200, 100}, .anchor = {0.5f, 1.0f}});
    Label(title, "选择角色", 64)->SetColor({1.0f, 0.88f, 0.35f, 1.0f});
    gui->scaleUpTrans.push_back(&title->transform());

    // The size is exactly the grid's: 4 x 360 + 3 x 30 = 1530 wide and 2 x 330 + 30 = 690 high.
    // Change it together with the cell size, spacing or column count.
    RectTransform* choices = ScreenPartsTarnwick::Node("Choices", root.transform(),
        {.size = {1530, 690}, .anchor = {0.5f, 0.5f}});
    auto* grid = choices->gameObject()->AddComponent<engine::GridLayoutGroup>();
    grid->cellSize = {360, 330};
    grid->spacing = {30, 30};
    grid->constraint = engine::GridLayoutGroup::Constraint::FixedColumnCount;
    grid->constraintCount = 4;
    grid->childAlignment = engine::TextAnchor::MiddleCenter;
    gui->itemParent = choices;
    // If the choice template is not registered yet, itemPrefab stays null and SetupRole logs an
    // error instead of making choices.
    if (GameObject* item = engine::PrefabRegistry::GetTemplate(SelectTeamItemController::kTemplateName))
        gui->itemPrefab = item->GetComponent<SelectTeamItemController>();

    RectTransform* randomParent = ScreenPartsTarnwick::Node("RandomRole", root.transform(),
        {.pos = {0, 75}, .size = {420, 90}, .anchor = {0.5f, 0.0f}});
    gui->randomRoleParent = &randomParent->transform();
    auto* buttonRect = GameObject::Create("RandomRoleButton", &randomParent->transform())->AddComponent<RectTransform>();
    buttonRect->SetAnchors({0, 0}, {1, 1});
    buttonRect->SetSizeDelta({0, 0});
    auto* face = buttonRect->gameObject()->AddComponent<engine::Image>();
    face->SetSprite(engine::SpriteFactory::RoundedRect(96, 96, 30));
    face->SetType(engine::Image::Type::Sliced);
    face->SetColor({0.20f, 0.72f, 0.36f, 1.0f});
    // The press look scales the button; the grow-in scales its parent.
    gui->randomRoleButton = buttonRect->gameObject()->AddComponent<ButtonScale>();
    gui->randomRoleButton->targetGraphic = face;
    auto* label = GameObject::Create("Label", &buttonRect->transform())->AddComponent<RectTransform>();
    label->SetAnchors({0, 0}, {1, 1});
    label->SetSizeDelta({0, 0});
    Label(label, "随机角色", 44);
}

// Removes entries at uniformly random positions until `keep` are left; the survivors keep their order.
void KeepRandom(std::vector<int>& list, std::size_t keep) {
    // A list that is already short enough is left alone. With 10 entries and keep 4, six passes
    // each drop one entry, picking an index from 0 to size - 1.
    while (list.size() > keep)
        list.erase(list.begin() + engine::Random::Range(0, static_cast<int>(list.size())));
}
}  // namespace

void SelectTeamGUITarnwick::RegisterTemplate() {
    // The choice template goes first because Build looks it up by name.
    SelectTeamItemController::RegisterTemplate();
    FerroExtension::GUI::GUIController::RegisterTemplate(kName, Build);
}

// Meant to run once per screen: another run would add a second listener to the random button and
// eight more widgets to items.
void SelectTeamGUITarnwick::SetUp() {
    BaseGUI::SetUp();
    if (randomRoleButton) randomRoleButton->onClick.Add([this] { OnClickSelectRandomCharacterButton(); });
    SetupRole();
}

// Stores indices rather than pointers, since the index is also the id that the cards,
// GetWeaponData and the game controller work with. Both lists are cleared first, so it can run
// again. If the weapon list is not there, both stay empty, which RandomNewRole takes as the sign
// to try once more.
void SelectTeamGUITarnwick::SplitWeapons() {
    meleeWeapon.clear();
    rangeWeapon.clear();
    auto* data = DataManagerTarnwick::Ins();
    if (!data || !data->GetListWeaponData()) return;
    const auto& weapons = data->GetListWeaponData()->listWeapon;
    for (int i = 0; i < static_cast<int>(weapons.size()); ++i)
        (weapons[static_cast<std::size_t>(i)]->IsMeele ? meleeWeapon : rangeWeapon).push_back(i);
}

void SelectTeamGUITarnwick::SetupRole() {
    SplitWeapons();
    if (!itemPrefab || !itemParent) {
        engine::Debug::LogError(std::string(kName) + ": no choice template or container; the screen shows no choices");
        return;
    }
    // Every slot gets its widget, so slot numbers hold however small the catalog; Fill hides the empty ones.
    for (int slot = 0; slot < kSlots; ++slot) {
        SelectTeamItemController* item = engine::Instantiate(itemPrefab, &itemParent->transform());
        // Leaving here also skips the reordering below, which indexes items up to the last slot.
        // Fill checks the slot number itself, so later opens cope with a shorter list.
        if (!item) return;
        item->gameObject()->SetName("Choice" + std::to_string(slot));
        items.push_back(item);
        scaleUpTrans.push_back(&item->transform());
    }
    Fill(DrawRoles());
    // Hider and seeker choices alternate: ranged, seeker, ranged, seeker, ranged, seeker, melee, seeker.
    for (int k = 0; k < kRangedSlots; ++k) items[kMeleeSlot + 1 + k]->transform().SetSiblingIndex(2 * k);
    // Only the order on screen changes; items stays in slot order. From S0 S1 S2 S3 M R0 R1 R2,
    // moving the ranged cards to 0, 2 and 4 in turn gives R0 S0 R1 S1 R2 S2 S3 M, and moving the
    // melee card to 6 puts it before S3. The moves depend on one another, so their order matters.
    items[kMeleeSlot]->transform().SetSiblingIndex(6);
}

// Picks indices only and leaves the widgets alone. Seekers are drawn from all catalog indices and
// the weapons from the lists made by SplitWeapons. A small catalog gives shorter lists or a melee
// of -1, and Fill turns those gaps into hidden cards.
SelectTeamGUITarnwick::Draw SelectTeamGUITarnwick::DrawRoles() const {
    Draw draw;
    auto* data = DataManagerTarnwick::Ins();
    const int seekers = data ? static_cast<int>(data->GetListSeekerCharacterData().size()) : 0;
    for (int i = 0; i < seekers; ++i) draw.seekers.push_back(i);
    KeepRandom(draw.seekers, kSeekerSlots);
    if (!meleeWeapon.empty())
        draw.melee = meleeWeapon[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(meleeWeapon.size())))];
    // A copy, so that rangeWeapon stays whole for the next draw.
    draw.ranged = rangeWeapon;
    KeepRandom(draw.ranged, kRangedSlots);
    return draw;
}

void SelectTeamGUITarnwick::Fill(const Draw& draw) {
    auto* data = DataManagerTarnwick::Ins();
    auto choose = [this](Team team, int id) { OnClickSelectRoleItem(team, id); };
    int filled = 0;
    // Looks up one catalog entry and shows it in one slot. An id of -1 stands for nothing drawn;
    // that and a lookup that returns null both hide the widget. Hidden widgets keep their place in
    // items, so a later draw can fill them again.
    auto fillSlot = [&](std::size_t slot, Team team, int id) {
        if (slot >= items.size()) return;
        SelectTeamItemController* item = items[slot];
        std::string picture, name;
        bool found = false;
        if (data && id >= 0 && team == Team::Seeker) {
            // The commas make the three assignments one statement, so all of them depend on the
            // lookup having succeeded.
            if (auto c = data->GetSeekerCharacterData(id)) picture = c->FullBodyAvatar, name = c->DisplayName, found = true;
        } else if (data && id >= 0) {
            if (auto w = data->GetWeaponData(id)) picture = w->Avatar, name = w->DisplayName, found = true;
        }
        item->gameObject()->SetActive(found);
        if (!found) return;
        item->Setup(team, id, PictureLibraryTarnwick::Texture(picture), name, choose);
        ++filled;
    };
    for (int k = 0; k < kSeekerSlots; ++k)
        fillSlot(k, Team::Seeker, k < static_cast<int>(draw.seekers.size()) ? draw.seekers[k] : -1);
    fillSlot(kMeleeSlot, Team::Hider, draw.melee);
    for (int k = 0; k < kRangedSlots; ++k)
        fillSlot(kMeleeSlot + 1 + k, Team::Hider, k < static_cast<int>(draw.ranged.size()) ? draw.ranged[k] : -1);
    // With two seekers, one melee and three ranged weapons, for instance, 6 of the 8 slots are
    // filled and the message is logged.
    if (filled < kSlots)
        engine::Debug::LogError("{}: the catalog fills {} of the {} choices ({} seeker characters, {} melee and {} ranged "
                                "weapons drawn)",
                                kName, filled, kSlots, draw.seekers.size(), draw.melee >= 0 ? 1 : 0, draw.ranged.size());
}

// The cards get their new content before ScaleUp sets them to scale 0, so they grow in already
// showing this opening's draw.
void SelectTeamGUITarnwick::Open(const Params* initParams, Callback finish) {
    BaseGUI::Open(initParams, std::move(finish));
    RandomNewRole();
    ScaleUp();
    WaitAndShowNoThanks();
}

void SelectTeamGUITarnwick::RandomNewRole() {
    // A screen made before the weapon list was loaded splits it once it is there.
    if (meleeWeapon.empty() && rangeWeapon.empty()) SplitWeapons();
    Fill(DrawRoles());
}

void SelectTeamGUITarnwick::ScaleUp() {
    for (engine::Transform* node : scaleUpTrans) {
        if (!node) continue;
        // Ends a grow-in left over from an earlier opening, which would otherwise work on the same
        // scale as the new one.
        engine::Tweens::KillTarget(node);
        node->SetLocalScale(glm::vec3(0.0f));
        engine::TransformTweens::DOScale(*node, 1.0f, kGrowSeconds)->SetUpdate(true);
    }
}

// Hides the random-role button by scale and lets it grow in after the delay. With the default 2
// seconds and the half-second tween it has full size 2.5 seconds after opening. The waiting call
// is tied to this screen and the growth to the button's parent, so both targets must be killed to
// restart cleanly.
void SelectTeamGUITarnwick::WaitAndShowNoThanks() {
    if (!randomRoleParent) return;
    engine::Transform* parent = randomRoleParent;
    engine::Tweens::KillTarget(this);
    engine::Tweens::KillTarget(parent);
    parent->SetLocalScale(glm::vec3(0.0f));
    engine::Tweens::DelayedCall(
        timeDelayShowNothanks, [parent] { engine::TransformTweens::DOScale(*parent, 1.0f, kGrowSeconds)->SetUpdate(true); },
        true)
        ->SetTarget(this);
}

// Stops the waiting call and the running growth, whose targets are this screen's own nodes.
// Clearing adPending_ makes an ad answer that arrives while the screen is closed count for
// nothing, and leaves the cards free to be pressed at the next opening.
void SelectTeamGUITarnwick::OnDisable() {
    engine::Tweens::KillTarget(this);
    for (engine::Transform* node : scaleUpTrans)
        if (node) engine::Tweens::KillTarget(node);
    if (randomRoleParent) engine::Tweens::KillTarget(randomRoleParent);
    adPending_ = false;
}

bool SelectTeamGUITarnwick::CanChoose() const { return isOpenning && !isAnimating && !adPending_; }

void SelectTeamGUITarnwick::OnClickSelectRoleItem(Team team, int id) {
    if (!CanChoose()) return;
    if (auto* log = LogEventManager::Ins())
        log->SendEvent("btn_choose_" + ToString(team) + "_" + std::to_string(id));
    // Without an ad service the answer comes before ShowRewardedAd returns.
    adPending_ = true;
    // The number covers a close and reopen: if request 1 is still unanswered when a card in the
    // new opening makes request 2, adPending_ is true again, and only the differing number rejects
    // the answer to request 1.
    const int request = ++adRequest_;
    // The answer may come after the screen is gone, so the callback holds a handle and checks it
    // instead of capturing this.
    engine::Handle<SelectTeamGUITarnwick> self(this);
    RewardedAdTarnwick::ShowRewardedAd(kAdPlacement, [self, request, team, id](bool rewarded) {
        SelectTeamGUITarnwick* screen = self.Get();
        // An answer to an older request, or one that comes after the screen closed, starts nothing.
        if (!screen || !screen->adPending_ || screen->adRequest_ != request) return;
        screen->adPending_ = false;
        // An ad that was not watched to the end leaves the screen open with adPending_ cleared, so
        // any card can be tried again.
        if (rewarded && screen->isOpenning) screen->StartRole(team, id);
    });
}

void SelectTeamGUITarnwick::OnClickSelectRandomCharacterButton() { OnSelectRandomRole(); }

// Does not look at adPending_, unlike CanChoose, so the free role can be taken while a particular
// choice still waits for its ad.
void SelectTeamGUITarnwick::OnSelectRandomRole() {
    if (!isOpenning || isAnimating) return;
    auto* game = GamePlayControllerTarnwick::Ins();
    // Range gives 0 or 1 here, so each side has an even chance. No id is passed on; the calls
    // below name only the side.
    const bool hider = engine::Random::Range(0, 2) == 1;
    if (game) {
        if (hider) game->StartPlayWithHiderRole();
        else game->StartPlayWithSeekerRole();
    } else {
        engine::Debug::LogError(std::string(kName) + ": no game controller; no role starts");
    }
    Close(nullptr);
}

// For a hider the id is a weapon index, for a seeker a character index, so team and id must stay
// together. The screen closes even when there is no game controller to start the role.
void SelectTeamGUITarnwick::StartRole(Team team, int id) {
    auto* game = GamePlayControllerTarnwick::Ins();
    if (game) {
        if (team == Team::Hider) game->StartPlayWithHiderRole(id);
        else game->StartPlayWithSeekerRole(id);
    } else {
        engine::Debug::LogError(std::string(kName) + ": no game controller; no role starts");
    }
    Close(nullptr);
}
