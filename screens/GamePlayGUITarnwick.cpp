/*
 * Builds the in-game HUD from code and drives it while a game is played. Build lays out the node
 * tree and stores its widgets in the component's fields, SetUp ties them to the skills, the
 * buttons and the static events of the player, game and input classes, and Open fills the displays
 * from Args. From then on those events keep health, ammunition and weapon up to date. The static
 * events hold callbacks into this object, so OnDestroy must take them back through Disconnect. The
 * current game and player are looked up at each use and are never stored.
 */
#include "screens/GamePlayGUITarnwick.h"

#include <any>
#include <fmt/format.h>
#include <string>

#include "characters/CharacterTarnwick.h"
#include "characters/PlayerTarnwick.h"
#include "data/DataManagerTarnwick.h"
#include "data/LevelDataVelmora.h"
#include "data/PictureLibraryTarnwick.h"
#include "data/TextsTarnwick.h"
#include "data/WeaponDataTarnwick.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/Outline.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/SpriteFactory.h"
#include "engine/ui/Text.h"
#include "foundation/ButtonScale.h"
#include "foundation/Timer.h"
#include "game/vocabulary/ConstantsTarnwick.h"
#include "game/vocabulary/GUINamesTarnwick.h"
#include "game/GameCharactersControllerTarnwick.h"
#include "game/GamePlayControllerTarnwick.h"
#include "input/DragController.h"
#include "input/NewJoystickController.h"
#include "screens/framework/CoinBarTarnwick.h"
#include "screens/framework/GUIController.h"
#include "screens/args/GUIParamsTarnwick.h"
#include "screens/GameStatusBarTarnwick.h"
#include "screens/HintHandController.h"
#include "screens/SkillCallerTarnwick.h"
#include "screens/StartGameCountDownTarnwick.h"
#include "screens/framework/ScreenPartsTarnwick.h"

namespace {
using engine::GameObject;
using engine::RectTransform;
using Characters = std::vector<CharacterTarnwick*>;

// May be null, so each caller tests the result first. Asking again at each call lets callbacks
// stored by SetUp reach the game in play when they run, not the one that was there at creation.
GamePlayControllerTarnwick* Game() { return GamePlayControllerTarnwick::Ins(); }
// Null when there is no game as well as when the game has no player; callers need just the one
// test for both.
PlayerTarnwick* Player() {
    auto* game = Game();
    return game ? game->CurrentPlayer() : nullptr;
}
// False without a game or without level data, so a HUD opened on its own behaves as in an ordinary
// level: the count-down runs and the item group is shown.
bool IsTutorialLevel() {
    auto* game = Game();
    return game && game->CurrentLevelData && game->CurrentLevelData->IsTutorial;
}
// Accepts null so that Open and SetButtonDisplay can switch groups without testing whether the
// template has them.
void SetActive(GameObject* go, bool on) {
    if (go) go->SetActive(on);
}

// ---- The template, on the 1920 x 1080 landscape reference. ----
// Everything is anchored to a corner or an edge so that it stays on screen
// from 4:3 to 19.5:9: with the scaler matching width and height halfway the
// canvas is at least 1662 units wide and 978 high. Only buttons are raycast
// targets; every picture and label lets a finger through to the joystick
// and the view drag under the HUD.

// Icon-font (FontAwesome 4) glyphs, drawn by any Text.
constexpr const char* kIconHeart = "\uF004";
constexpr const char* kIconAmmo = "\uF05B";
constexpr const char* kIconScan = "\uF06E";
constexpr const char* kIconInvisible = "\uF070";
constexpr const char* kIconSpeed = "\uF0E7";
constexpr const char* kIconReload = "\uF021";
constexpr const char* kIconJump = "\uF062";
constexpr const char* kIconPause = "\uF04C";
constexpr const char* kIconMap = "\uF279";
constexpr const char* kIconSeeker = "\uF21B";
constexpr const char* kIconHider = "\uF007";
constexpr const char* kIconHand = "\uF0A4";

constexpr int kMaxSeekerFaces = 7;  // a seeker player's six team-mates and itself
constexpr float kFace = 60.0f, kFaceGap = 8.0f;
// Build derives the mini-map and coin bar offsets from kCorner and the hands' targets from kSkill,
// but the skill and jump positions are plain numbers. After changing kSkill or kJump check those
// by hand: the jump button's left edge is at -60 - 170 = -230, 20 units right of the reload
// button's right edge at -250.
constexpr float kSkill = 120.0f, kJump = 170.0f, kCorner = 110.0f;

const glm::vec4 kPanelColour{0.05f, 0.06f, 0.10f, 0.6f};
const glm::vec4 kButtonColour{0.12f, 0.16f, 0.26f, 0.82f};
const glm::vec4 kHpColour{0.35f, 0.85f, 0.40f, 1.0f};
const glm::vec4 kAmmoColour{1.0f, 0.78f, 0.25f, 1.0f};
const glm::vec4 kSeekerColour{1.0f, 0.45f, 0.35f, 1.0f};
const glm::vec4 kHiderColour{0.45f, 0.80f, 1.0f, 1.0f};

// A node covering its parent: a group whose children place themselves.
RectTransform* Group(const char* name, engine::Transform& parent) {
    GameObject* go = GameObject::Create(name, &parent);
    auto* rt = go->AddComponent<RectTransform>();
    // Anchors on opposite corners make the size relative to the parent: a delta of zero gives the
    // parent's own size, and a negative one shrinks the node, which Bar uses for its fill.
    rt->SetAnchors({0, 0}, {1, 1});
    rt->SetSizeDelta({0, 0});
    rt->SetAnchoredPosition({0, 0});
    return rt;
}

// Adds an image to an existing node. A null sprite is allowed and gives a plain image, used for
// fills and for pictures set later. Callers that need the Filled type set it after this call,
// because a sprite with a border is switched to Sliced here.
engine::Image* Picture(RectTransform& rt, std::shared_ptr<engine::Sprite> sprite, glm::vec4 colour) {
    auto* image = rt.gameObject()->AddComponent<engine::Image>();
    image->SetSprite(std::move(sprite));
    // Asks the image for its sprite because the parameter may be empty after the move. Slicing
    // keeps the rounded corners at their size when the node is larger than the sprite.
    if (image->sprite() && image->sprite()->border() != glm::vec4(0)) image->SetType(engine::Image::Type::Sliced);
    image->SetColor(colour);
    image->raycastTarget = false;
    return image;
}

engine::Image* Panel(RectTransform& rt) { return Picture(rt, engine::SpriteFactory::RoundedRect(64, 64, 20), kPanelColour); }

// Translates through Tr once, when the label is made. Text set later goes straight to SetText, so
// the caller has to translate it, as SetButtonDisplay does with the mission. The outline is a
// second component on the same node, so a node takes one label only.
engine::Text* Label(RectTransform& rt, const std::string& text, int size, engine::TextAnchor alignment,
                    glm::vec4 colour = {1, 1, 1, 1}) {
    auto* label = rt.gameObject()->AddComponent<engine::Text>();
    label->SetText(Tr(text));
    label->SetFontSize(size);
    label->SetAlignment(alignment);
    label->SetColor(colour);
    label->raycastTarget = false;
    auto* outline = rt.gameObject()->AddComponent<engine::Outline>();
    outline->effectColor = {0, 0, 0, 0.8f};
    return label;
}

// A horizontal bar: a dark track and a fill image over it, returned.
engine::Image* Bar(const char* name, engine::Transform& parent, glm::vec2 pos, glm::vec2 size, glm::vec4 colour) {
    RectTransform* track = ScreenPartsTarnwick::Node(name, parent,
        {.pos = pos, .size = size, .anchor = {0, 0.5f}, .pivot = {0, 0.5f}});
    Picture(*track, engine::SpriteFactory::RoundedRect(32, 32, 8), {0, 0, 0, 0.55f});
    RectTransform* fillRect = Group("Fill", track->transform());
    // Shrinks the fill so that a rim of the track stays visible: the 250 by 26 health bar gets a
    // fill of 244 by 20.
    fillRect->SetSizeDelta({-6, -6});
    engine::Image* fill = Picture(*fillRect, nullptr, colour);
    // Later updates change only the fill amount, from 0 to 1, and the node keeps its size. With
    // the origin at the left the bar empties from the right.
    fill->SetType(engine::Image::Type::Filled);
    fill->SetFillMethod(engine::Image::FillMethod::Horizontal);
    fill->SetFillOrigin(engine::Image::Left);
    return fill;
}

// A round button with an icon glyph; the button's own circle is its one raycast target.
engine::Button* RoundButton(const char* name, engine::Transform& parent, glm::vec2 anchor, glm::vec2 pos, float side,
                            const char* icon, int iconSize) {
    // The anchor serves as the pivot too, so pos is the gap between the button's own corner and
    // the same corner of the parent: anchor {1, 0} with pos {-60, 50} leaves 60 units at the right
    // and 50 below.
    RectTransform* rt = ScreenPartsTarnwick::Node(name, parent,
        {.pos = pos, .size = {side, side}, .anchor = anchor, .pivot = anchor});
    // Added directly instead of through Picture, which would turn raycastTarget off and leave the
    // button with nothing to be touched.
    auto* image = rt->gameObject()->AddComponent<engine::Image>();
    image->SetSprite(engine::SpriteFactory::Circle(128));
    image->SetColor(kButtonColour);
    auto* button = rt->gameObject()->AddComponent<ButtonScale>();
    button->targetGraphic = image;
    RectTransform* iconRect = Group("Icon", rt->transform());
    Label(*iconRect, icon, iconSize, engine::TextAnchor::MiddleCenter);
    return button;
}

// A skill button: a round button with a cool-down overlay (a dark radial fill
// and the seconds left) hidden until a use.
SkillCallerTarnwick* SkillButton(const char* name, engine::Transform& parent, glm::vec2 pos, float side,
                                 const char* icon, float iconScale = 0.45f) {
    // The cast drops the fraction: a side of 120 with a scale of 0.34 gives 40.8 and so a font
    // size of 40.
    engine::Button* button = RoundButton(name, parent, {1, 0}, pos, side, icon, static_cast<int>(side * iconScale));
    GameObject& go = *button->gameObject();
    RectTransform* overlay = Group("ReloadGroup", go.transform());
    engine::Image* fill = Picture(*overlay, engine::SpriteFactory::Circle(128), {0, 0, 0, 0.62f});
    fill->SetType(engine::Image::Type::Filled);
    fill->SetFillMethod(engine::Image::FillMethod::Radial360);
    fill->SetFillOrigin(2);  // the sweep starts at the top
    RectTransform* label = Group("CountDown", overlay->transform());
    Label(*label, "", static_cast<int>(side * 0.38f), engine::TextAnchor::MiddleCenter);
    auto* timer = label->gameObject()->AddComponent<FerroExtension::Timer>();
    timer->type = FerroExtension::TimerType::second;
    overlay->gameObject()->SetActive(false);
    // The caller sits on the button itself, not on the overlay, so it stays active while the
    // overlay is switched off.
    auto* skill = go.AddComponent<SkillCallerTarnwick>();
    skill->reloadGroup = overlay->gameObject();
    skill->reloadProgress = fill;
    skill->timer = timer;
    return skill;
}

// A hint line on a dark strip.
RectTransform* Hint(const char* name, engine::Transform& parent, glm::vec2 anchor, glm::vec2 pivot, glm::vec2 pos,
                    glm::vec2 size, const char* text) {
    RectTransform* rt = ScreenPartsTarnwick::Node(name, parent,
        {.pos = pos, .size = size, .anchor = anchor, .pivot = pivot});
    Panel(*rt);
    RectTransform* label = Group("Text", rt->transform());
    Label(*label, text, 36, engine::TextAnchor::MiddleCenter, {1.0f, 0.95f, 0.6f, 1.0f});
    return rt;
}

// A pointing hand left of a skill button, sweeping toward it.
HintHandController* Hand(const char* name, engine::Transform& parent, glm::vec2 target) {
    // The node's pivot is the middle of its right edge, so these are positions of the hand's right
    // side. A target at x -370, a skill button's left edge, gives a sweep from -430 to -390, which
    // ends 20 units short of the button.
    const glm::vec2 start = target + glm::vec2(-60.0f, 0.0f), end = target + glm::vec2(-20.0f, 0.0f);
    RectTransform* rt = ScreenPartsTarnwick::Node(name, parent,
        {.pos = start, .size = {80, 80}, .anchor = {1, 0}, .pivot = {1, 0.5f}});
    Label(*rt, kIconHand, 64, engine::TextAnchor::MiddleCenter, {1.0f, 0.92f, 0.3f, 1.0f});
    auto* hand = rt->gameObject()->AddComponent<HintHandController>();
    hand->rectTrans = rt;
    hand->startPos = start;
    hand->endPos = end;
    hand->moveTime = 0.5f;
    hand->totalShowTime = 6.0f;
    rt->gameObject()->SetActive(false);
    return hand;
}

// The fields filled here are plain pointers to nodes under root and own nothing. Nodes that appear
// and vanish together share a group, which may span distant parts of the screen, so the parent
// chosen for a node decides when it is shown. Widget fields may be null in another template, which
// is why the methods below test them.
void Build(GameObject& root) {
    root.AddComponent<RectTransform>();
    root.AddComponent<engine::Canvas>();
    auto* scaler = root.AddComponent<engine::CanvasScaler>();
    scaler->referenceResolution = {1920, 1080};
    // Halfway matching scales by the geometric mean of the two ratios. A 1440 x 1080 screen gives
    // the square root of 0.75 x 1, about 0.866, and a canvas about 1662 wide; 2340 x 1080 gives
    // about 1.104 and a canvas about 978 high. Check new positions against both extremes.
    scaler->matchWidthOrHeight = 0.5f;
    auto* gui = root.AddComponent<GamePlayGUITarnwick>();
    engine::Transform& top = root.transform();
    using engine::TextAnchor;

    // Top left: health, then (hider) ammunition and the weapon carried.
    RectTransform* hp = ScreenPartsTarnwick::Node("HpPanel", top,
        {.pos = {40, -40}, .size = {440, 60}, .anchor = {0, 1}, .pivot = {0, 1}});
    Panel(*hp);
    Label(*ScreenPartsTarnwick::Node("HpIcon", hp->transform(),
        {.pos = {10, 0}, .size = {44, 44}, .anchor = {0, 0.5f}, .pivot = {0, 0.5f}}), kIconHeart, 36,
          TextAnchor::MiddleCenter, kSeekerColour);
    gui->hpBarFill = Bar("HpBar", hp->transform(), {64, 0}, {250, 26}, kHpColour);
    gui->hpText = Label(*ScreenPartsTarnwick::Node("HpText", hp->transform(),
        {.pos = {-10, 0}, .size = {110, 50}, .anchor = {1, 0.5f}, .pivot = {1, 0.5f}}), "", 34,
                        TextAnchor::MiddleRight);

    // Covers the whole screen because it holds both the ammunition panel at the top left and the
    // reload button at the bottom right, which SetButtonDisplay shows or hides in one step.
    RectTransform* bullets = Group("BulletGroup", top);
    gui->bulletGroup = bullets->gameObject();
    // The left column is stacked by hand: health ends at -40 - 60 = -100, this row runs from -112
    // to -172 and the weapon row starts at -184, leaving 12 units between rows. Hiding this row
    // for a melee weapon leaves its space empty, as the weapon row does not move.
    RectTransform* ammo = ScreenPartsTarnwick::Node("AmmoPanel", bullets->transform(),
        {.pos = {40, -112}, .size = {440, 60}, .anchor = {0, 1}, .pivot = {0, 1}});
    Panel(*ammo);
    Label(*ScreenPartsTarnwick::Node("AmmoIcon", ammo->transform(),
        {.pos = {10, 0}, .size = {44, 44}, .anchor = {0, 0.5f}, .pivot = {0, 0.5f}}), kIconAmmo, 34,
          TextAnchor::MiddleCenter, kAmmoColour);
    gui->bulletBarFill = Bar("AmmoBar", ammo->transform(), {64, 0}, {220, 26}, kAmmoColour);
    gui->bulletText = Label(*ScreenPartsTarnwick::Node("AmmoText", ammo->transform(),
        {.pos = {-10, 0}, .size = {140, 50}, .anchor = {1, 0.5f}, .pivot = {1, 0.5f}}), "", 32,
                            TextAnchor::MiddleRight);

    RectTransform* hunter = Group("HunterExtraGroup", top);
    gui->hunterExtraGroup = hunter->gameObject();
    RectTransform* weapon = ScreenPartsTarnwick::Node("WeaponPanel", hunter->transform(),
        {.pos = {40, -184}, .size = {440, 80}, .anchor = {0, 1}, .pivot = {0, 1}});
    Panel(*weapon);
    RectTransform* weaponPicture = ScreenPartsTarnwick::Node("WeaponImage", weapon->transform(),
        {.pos = {6, 0}, .size = {72, 72}, .anchor = {0, 0.5f}, .pivot = {0, 0.5f}});
    gui->weaponImage = Picture(*weaponPicture, nullptr, {1, 1, 1, 1});
    weaponPicture->gameObject()->SetActive(false);  // until a weapon's picture is set
    // Centred: a name starting with a letter of no side bearing ("T") would put its outline past a left edge.
    gui->weaponNameText = Label(*ScreenPartsTarnwick::Node("WeaponName", weapon->transform(),
        {.pos = {92, 0}, .size = {336, 60}, .anchor = {0, 0.5f}, .pivot = {0, 0.5f}}),
                                "", 32, TextAnchor::MiddleCenter);

    // Top centre: the living counts and the ratio bar, the seekers' faces, the mission.
    RectTransform* status = ScreenPartsTarnwick::Node("StatusBar", top,
        {.pos = {0, -40}, .size = {600, 60}, .anchor = {0.5f, 1}, .pivot = {0.5f, 1}});
    Panel(*status);
    auto* bar = status->gameObject()->AddComponent<GameStatusBarTarnwick>();
    Label(*ScreenPartsTarnwick::Node("SeekerIcon", status->transform(),
        {.pos = {10, 0}, .size = {44, 44}, .anchor = {0, 0.5f}, .pivot = {0, 0.5f}}), kIconSeeker, 34,
          TextAnchor::MiddleCenter, kSeekerColour);
    bar->numOfSeekerText = Label(*ScreenPartsTarnwick::Node("NumOfSeeker", status->transform(),
        {.pos = {56, 0}, .size = {60, 50}, .anchor = {0, 0.5f}, .pivot = {0, 0.5f}}),
                                 "0", 34, TextAnchor::MiddleLeft, kSeekerColour);
    RectTransform* ratio = ScreenPartsTarnwick::Node("Ratio", status->transform(),
        {.size = {340, 26}, .anchor = {0.5f, 0.5f}, .pivot = {0.5f, 0.5f}});
    Picture(*ratio, engine::SpriteFactory::RoundedRect(32, 32, 8), kSeekerColour);  // the seekers' share
    // The fill lies over a track in the seekers' colour, so the fill amount is the hiders' share.
    // At 0.75 it covers the right 255 of the 340 units and leaves 85 to the seekers.
    RectTransform* ratioFill = Group("Fill", ratio->transform());
    bar->progressBar = Picture(*ratioFill, nullptr, kHiderColour);
    bar->progressBar->SetType(engine::Image::Type::Filled);
    bar->progressBar->SetFillMethod(engine::Image::FillMethod::Horizontal);
    bar->progressBar->SetFillOrigin(engine::Image::Right);  // hiders fill from their own side
    bar->numOfHiderText = Label(*ScreenPartsTarnwick::Node("NumOfHider", status->transform(),
        {.pos = {-56, 0}, .size = {60, 50}, .anchor = {1, 0.5f}, .pivot = {1, 0.5f}}),
                                "0", 34, TextAnchor::MiddleRight, kHiderColour);
    Label(*ScreenPartsTarnwick::Node("HiderIcon", status->transform(),
        {.pos = {-10, 0}, .size = {44, 44}, .anchor = {1, 0.5f}, .pivot = {1, 0.5f}}), kIconHider, 34,
          TextAnchor::MiddleCenter, kHiderColour);
    // Seven faces of 60 and six gaps of 8 make 468 units, which fits under the bar of 600. Slot i
    // starts at i x 68, so the last one runs from 408 to 468.
    const float facesWidth = kMaxSeekerFaces * kFace + (kMaxSeekerFaces - 1) * kFaceGap;
    RectTransform* faces = ScreenPartsTarnwick::Node("SeekerFaces", status->transform(),
        {.pos = {0, -8}, .size = {facesWidth, kFace}, .anchor = {0.5f, 0}, .pivot = {0.5f, 1}});
    for (int i = 0; i < kMaxSeekerFaces; ++i) {
        // The formatted name is a temporary that lives until the end of this statement, so its
        // pointer is good for the Node call and no longer.
        RectTransform* slot = ScreenPartsTarnwick::Node(fmt::format("SeekerFace{}", i).c_str(), faces->transform(),
            {.pos = {i * (kFace + kFaceGap), 0}, .size = {kFace, kFace}, .anchor = {0, 0.5f}, .pivot = {0, 0.5f}});
        bar->seekerAvatarImages.push_back(Picture(*slot, nullptr, {1, 1, 1, 1}));
        slot->gameObject()->SetActive(false);
    }
    gui->statusBar = bar;
    // Clears the row of faces, which hangs 8 units under the bar and runs from -108 to -168, by 16
    // units.
    gui->missionText = Label(*ScreenPartsTarnwick::Node("MissionText", top,
        {.pos = {0, -184}, .size = {600, 44}, .anchor = {0.5f, 1}, .pivot = {0.5f, 1}}), "", 32,
                             TextAnchor::MiddleCenter, {1.0f, 0.95f, 0.75f, 1.0f});

    // Top right: pause and mini-map; the coin balance under them.
    gui->pauseButton = RoundButton("PauseButton", top, {1, 1}, {-40, -40}, kCorner, kIconPause, 48);
    // The offset is the pause button's margin, its side and a gap of 20: -40 - 110 - 20 = -170.
    // The coin bar uses the same sum downwards.
    gui->miniMapButton = RoundButton("MiniMapButton", top, {1, 1}, {-40 - kCorner - 20, -40}, kCorner, kIconMap, 48);

    // Bottom right: jump in the corner; reload beside it; the four skills above.
    gui->jumpButton = RoundButton("JumpButton", top, {1, 0}, {-60, 50}, kJump, kIconJump, 76);
    // Belongs to the bullet group and not to the items, so it disappears with the magazine display
    // but remains in tutorials, where Open hides the item group.
    gui->reloadSkillCaller = SkillButton("ReloadSkill", bullets->transform(), {-250, 50}, kSkill, kIconReload);

    RectTransform* items = Group("ItemGroup", top);
    gui->itemGroup = items->gameObject();
    gui->coinBar = CoinBarTarnwick::Build(items->transform(), {1, 1}, {-40, -40 - kCorner - 20});
    // The label is fixed text, while the number of bullets given is decided by AddPlayerBullet, so
    // the two have to be changed together. Besides the item group, SetButtonDisplay switches this
    // button's own object off for players without a ranged weapon.
    gui->addBulletSkillCaller = SkillButton("AddBulletSkill", items->transform(), {-250, 200}, kSkill, "+10", 0.34f);
    gui->addBulletSkillCaller->useAds = true;  // the extra bullets cost a rewarded ad
    gui->scanSkillCaller = SkillButton("ScanSkill", items->transform(), {-250, 350}, kSkill, kIconScan);
    // The right column is staggered against the left one. It starts at 250, 30 units above the
    // jump button's top at 50 + 170 = 220, and its two buttons of 120 are again 30 apart, as are
    // those of the left column.
    gui->invisibleSkillCaller = SkillButton("InvisibleSkill", items->transform(), {-85, 250}, kSkill, kIconInvisible);
    gui->speedSkillCaller = SkillButton("SpeedSkill", items->transform(), {-85, 400}, kSkill, kIconSpeed);

    // Pointing hands: 0 (after a reload) at the extra bullets, 1 (a while without an attack) at the scan.
    RectTransform* hands = Group("HintHands", top);
    // The position in hintHands is the id that TurnOnHintHand receives, so the order of these two
    // calls matters. The target is the middle of the button's left edge: -250 - 120 = -370 across
    // and 200 + 60 = 260 up.
    gui->hintHands.push_back(Hand("HintHand0", hands->transform(), {-250 - kSkill, 200 + kSkill / 2}));
    gui->hintHands.push_back(Hand("HintHand1", hands->transform(), {-250 - kSkill, 350 + kSkill / 2}));

    // Tutorial hints over the two halves of the screen, and a hider's at the bottom centre.
    RectTransform* tutorial = Group("TutorialGroup", top);
    gui->tutorialGroup = tutorial->gameObject();
    // The anchors put the two strips at a quarter and three quarters of the width. On the
    // narrowest canvas of 1662 units their centres are 831 apart, so strips 560 wide do not meet.
    Hint("MoveHint", tutorial->transform(), {0.25f, 0.62f}, {0.5f, 0.5f}, {0, 0}, {560, 80}, "拖动左侧移动");
    Hint("LookHint", tutorial->transform(), {0.75f, 0.62f}, {0.5f, 0.5f}, {0, 0}, {560, 80}, "拖动右侧转动视角");
    tutorial->gameObject()->SetActive(false);
    RectTransform* hunterTips = Group("TutorialHunterGroup", top);
    // Kept apart from the tutorial group because it is for hiders only and lasts longer:
    // TurnOffTutorial hides the other group at the first drag and leaves this one to the next new
    // game's Open.
    gui->tutorialHunterGroup = hunterTips->gameObject();
    // Above the banner strip, which may stay up from the last game's end.
    Hint("FireHint", hunterTips->transform(), {0.5f, 0}, {0.5f, 0}, {0, 130}, {560, 60}, "靠近敌人自动开火");
    hunterTips->gameObject()->SetActive(false);

    // The start count-down over the middle.
    RectTransform* countDown = ScreenPartsTarnwick::Node("StartGameCountDown", top,
        {.pos = {0, 140}, .size = {260, 240}, .anchor = {0.5f, 0.5f}, .pivot = {0.5f, 0.5f}});
    gui->startGameCountDown = countDown->gameObject()->AddComponent<StartGameCountDownTarnwick>();
    gui->startGameCountDown->countDownText = Label(*countDown, "", 200, TextAnchor::MiddleCenter);
    countDown->gameObject()->SetActive(false);
}
}  // namespace

// ---- Parameters ----

GamePlayGUITarnwick::Params GamePlayGUITarnwick::Sample() {
    // Arguments for showing the HUD without a regular game start. The values set here stand for
    // whatever cannot be found: without a roster both character lists stay as Args made them, and
    // without a player the side is hider with 100 health.
    Args args;
    args.newGame = true;
    args.team = Team::Hider;
    args.fullHP = 100.0f;
    if (auto* roster = GameCharactersControllerTarnwick::Ins()) {
        args.hiders = roster->activingHiders;
        args.seekers = roster->activingSeekers;
    }
    // The game in play, as its start showed the HUD: the player's side, weapon in hand and health.
    if (PlayerTarnwick* player = Player()) {
        args.team = player->CurrentTeam;
        args.weapon = player->curWeaponData;
        args.fullHP = player->MaxHP();
        return args.Write();
    }
    // No player: a hider with the catalog's first ranged weapon.
    if (auto* data = DataManagerTarnwick::Ins())
        for (int i = 0; i < 16 && !args.weapon; ++i)
            if (auto w = data->GetWeaponData(i); w && !w->IsMeele) args.weapon = w;
    // The weapon can still be null here, when there is no catalog or none of the ids 0 to 15 is a
    // ranged weapon. SetButtonDisplay then hides the ammunition and clears the weapon's name.
    return args.Write();
}

void GamePlayGUITarnwick::RegisterTemplate() { FerroExtension::GUI::GUIController::RegisterTemplate(kName, Build); }

// ---- Creation ----

void GamePlayGUITarnwick::SetUp() {
    BaseGUI::SetUp();
    PlayerTarnwick* player = Player();
    // Labels of the side the player has when the HUD is created; later games keep them.
    const std::string side = ToString(player ? player->CurrentTeam : Team::Hider);
    // Captures nothing and asks for the game on each call, so the same check serves every later
    // game and refuses the skill when there is none.
    auto canUse = [] { return Game() && Game()->CanUseSkill(); };
    using C = ConstantsTarnwick;
    // In each of the blocks below OnUse switches an effect on and OnEnd takes the same effect
    // back. Change them as a pair, or the effect outlasts its cool-down.
    if (scanSkillCaller)
        scanSkillCaller->SetUp(C::TIME_USE_SCAN_SKILL, C::TIME_USE_SCAN_SKILL, "scan_" + side)
            .OnUse([] { GamePlayControllerTarnwick::TurnOnOffScan.Invoke(true); })
            .OnEnd([] { GamePlayControllerTarnwick::TurnOnOffScan.Invoke(false); })
            .CanUse(canUse);
    if (addBulletSkillCaller)
        addBulletSkillCaller->SetUp(C::TIME_USE_ADD_BULLET_SKILL, C::TIME_USE_ADD_BULLET_SKILL, "addbullet_" + side)
            .OnUse([] { if (Game()) Game()->AddPlayerBullet(); })
            .OnEnd([] { if (Player()) Player()->ResetExtraBullet(); })
            .CanUse(canUse);
    if (invisibleSkillCaller)
        invisibleSkillCaller->SetUp(C::TIME_USE_INVISIBLE_SKILL, C::TIME_USE_INVISIBLE_SKILL, "invinsible_" + side)
            .OnUse([] { if (Player()) Player()->SetVisible(false); })
            .OnEnd([] { if (Player()) Player()->SetVisible(true); })
            .CanUse(canUse);
    if (speedSkillCaller)
        speedSkillCaller->SetUp(C::TIME_USE_SPEED_SKILL, C::TIME_USE_SPEED_SKILL, "speed_" + side)
            .OnUse([] { if (Game()) Game()->SetPlayerSpeed(true); })
            .OnEnd([] { if (Game()) Game()->SetPlayerSpeed(false); })
            .CanUse(canUse);
    // One second is only the starting value; SetButtonDisplay replaces it with the weapon's
    // ReloadTime. A reload reported by the player through OnPlayerReload finishes in the same
    // CompleteReload.
    if (reloadSkillCaller)
        reloadSkillCaller->SetUp(1.0f, 1.0f, "reload_" + side)
            .OnUse([] { if (Player()) Player()->Reload(); })
            .OnEnd([this] { CompleteReload(); })
            .CanUse([] { return Game() && Game()->CanReload(); });

    // Disconnect removes these tokens by position and only when there are exactly six. An event
    // added or moved here needs the same change there, together with the size check.
    playerTokens_ = {
        PlayerTarnwick::OnSkillCollect.Set([this](BoosterType t) { OnPlayerCollectBooster(t); }),
        PlayerTarnwick::OnBulletChange.Set([this](int cur, int total) { OnBulletNumChange(cur, total); }),
        PlayerTarnwick::OnHPChange.Set([this](float cur, float total) { OnHpChange(cur, total); }),
        PlayerTarnwick::OnReload.Set([this](float time) { OnPlayerReload(time); }),
        PlayerTarnwick::OnWeaponChange.Set(
            [this](Team team, std::shared_ptr<WeaponDataTarnwick> weapon) { SetButtonDisplay(team, weapon); }),
        PlayerTarnwick::TurnOnHand.Set([this](int id) { TurnOnHintHand(id); }),
    };
    // Must be set before the two input events are subscribed, as TurnOffTutorial reaches the group
    // through this handle alone.
    tutorialHandle_ = tutorialGroup;
    gameEndToken_ = GamePlayControllerTarnwick::OnGameEnd.Add([this] { OnGameEnd(); });
    // Moving or looking around ends the hints, whichever comes first. The reported value is
    // ignored, so a report of (0, 0) counts too.
    joystickToken_ = NewJoystickController::OnChangeInput.Add([this](glm::vec2) { TurnOffTutorial(); });
    dragToken_ = DragController::OnChangeInput.Add([this](glm::vec2) { TurnOffTutorial(); });

    // These handlers are not removed in Disconnect: the buttons are part of the HUD's own tree,
    // unlike the static events, which live on without it.
    if (jumpButton) jumpButton->onClick.Add([this] { OnJump(); });
    if (pauseButton) pauseButton->onClick.Add([this] { OnPauseButtonClick(); });
    if (miniMapButton) miniMapButton->onClick.Add([this] { OnMiniMapButtonClick(); });
}

void GamePlayGUITarnwick::OnDestroy() { Disconnect(); }

// The handlers capture this, and the static events outlive the HUD, so a handler left behind would
// be called on a destroyed object. A token of zero means not subscribed; clearing the list and the
// tokens makes a second call do nothing, and so does a call before SetUp.
void GamePlayGUITarnwick::Disconnect() {
    if (playerTokens_.size() == 6) {
        PlayerTarnwick::OnSkillCollect.Remove(playerTokens_[0]);
        PlayerTarnwick::OnBulletChange.Remove(playerTokens_[1]);
        PlayerTarnwick::OnHPChange.Remove(playerTokens_[2]);
        PlayerTarnwick::OnReload.Remove(playerTokens_[3]);
        PlayerTarnwick::OnWeaponChange.Remove(playerTokens_[4]);
        PlayerTarnwick::TurnOnHand.Remove(playerTokens_[5]);
    }
    playerTokens_.clear();
    if (gameEndToken_) GamePlayControllerTarnwick::OnGameEnd.Remove(gameEndToken_);
    if (joystickToken_) NewJoystickController::OnChangeInput.Remove(joystickToken_);
    if (dragToken_) DragController::OnChangeInput.Remove(dragToken_);
    gameEndToken_ = joystickToken_ = dragToken_ = 0;
}

// ---- Opening and closing ----

std::vector<SkillCallerTarnwick*> GamePlayGUITarnwick::Skills() const {
    // Entries may be null when the template lacks a skill, so callers test each one.
    return {addBulletSkillCaller, scanSkillCaller, invisibleSkillCaller, speedSkillCaller, reloadSkillCaller};
}

// Each opening stops the cool-downs, hides the hint hands and sets the item group. The displays
// are filled only when newGame is set; otherwise health, ammunition, counts and weapon keep what
// they showed.
void GamePlayGUITarnwick::Open(const Params* initParams, Callback finish) {
    BaseGUI::Open(initParams, std::move(finish));
    for (SkillCallerTarnwick* skill : Skills())
        if (skill) skill->StopReload();
    const Args args = Args::Read(initParams);
    const bool tutorial = IsTutorialLevel();
    if (args.newGame) {
        if (tutorial) {
            SetActive(tutorialGroup, true);
            SetActive(tutorialHunterGroup, args.team == Team::Hider);
        } else {
            // The count-down has no callback at its end. While it runs, OnPauseButtonClick ignores
            // presses. Tutorials skip it.
            if (startGameCountDown) startGameCountDown->CountDown(ConstantsTarnwick::TIME_BLIND_FOLD, nullptr);
            SetActive(tutorialGroup, false);
            // The hider's tutorial hints belong to tutorials only, wherever the template puts them.
            SetActive(tutorialHunterGroup, false);
        }
        SetButtonDisplay(args.team, args.weapon);
        if (statusBar) statusBar->SetUp(args.hiders, args.seekers);
        // Passing the full health as both values draws a full bar without needing a player.
        OnHpChange(args.fullHP, args.fullHP);
        // The player's weapon was equipped before the HUD first existed: show its magazine now.
        if (args.team == Team::Hider && args.weapon && !args.weapon->IsMeele) {
            // The magazine is read from the player only if that player holds this very weapon
            // object; otherwise a full magazine is assumed. With 7 bullets left, a BulletNum of 30
            // and 10 added, the text is 7/40; for a weapon not in hand it is 30/30.
            PlayerTarnwick* player = Player();
            if (player && player->curWeaponData == args.weapon)
                OnBulletNumChange(player->curBulletNum, args.weapon->BulletNum + player->numBulletAdds);
            else
                OnBulletNumChange(args.weapon->BulletNum, args.weapon->BulletNum);
        }
    }
    for (HintHandController* hand : hintHands)
        if (hand) hand->gameObject()->SetActive(false);
    // Hides the coin bar and four skills in tutorials. It switches only the group, so the extra
    // bullets button keeps the state SetButtonDisplay gave it and appears with the group only for
    // a ranged weapon.
    SetActive(itemGroup, !tutorial);
}

void GamePlayGUITarnwick::Close(Callback finish) {
    BaseGUI::Close(std::move(finish));
    StopEffectOverlays();
}

void GamePlayGUITarnwick::OnGameEnd() { StopEffectOverlays(); }

void GamePlayGUITarnwick::StopEffectOverlays() {
    // Leaves out the extra bullets and the reload, which keep counting after a game's end until
    // the next Open stops all five.
    for (SkillCallerTarnwick* skill : {scanSkillCaller, invisibleSkillCaller, speedSkillCaller})
        if (skill) skill->StopReload();
    // A game over inside the count-down takes it along: left running, it would hold the next game's pause button.
    if (startGameCountDown) startGameCountDown->Stop();
}

// ---- Displays ----

void GamePlayGUITarnwick::SetButtonDisplay(Team team, const std::shared_ptr<WeaponDataTarnwick>& weapon) {
    // Used by Open and by the player's weapon change. A hider sees the weapon row in any case, but
    // the magazine, reload and extra bullets only with a ranged weapon; a null weapon counts as
    // not ranged. A seeker sees none of these. Any other team returns early and leaves the display
    // and the mission as they were.
    if (team == Team::Hider) {
        SetActive(hunterExtraGroup, true);
        const bool ranged = weapon && !weapon->IsMeele;
        SetActive(bulletGroup, ranged);
        if (addBulletSkillCaller) addBulletSkillCaller->gameObject()->SetActive(ranged);
        if (reloadSkillCaller && weapon) reloadSkillCaller->ChangeReloadTime(weapon->ReloadTime);
        if (weaponNameText) weaponNameText->SetText(weapon ? weapon->DisplayName : std::string());
        if (weaponImage) {
            // Without a weapon or a texture the picture is switched off, so the last weapon's
            // sprite is not left on view beside the new name.
            auto texture = weapon ? PictureLibraryTarnwick::Texture(weapon->Avatar) : nullptr;
            weaponImage->gameObject()->SetActive(texture != nullptr);
            if (texture) weaponImage->SetSprite(std::make_shared<engine::Sprite>(texture));
        }
    } else if (team == Team::Seeker) {
        SetActive(bulletGroup, false);
        SetActive(hunterExtraGroup, false);
        if (addBulletSkillCaller) addBulletSkillCaller->gameObject()->SetActive(false);
    } else {
        return;
    }
    // Translated here because Label translated only the text the node was created with.
    if (missionText) missionText->SetText(Tr(kMission));
}

void GamePlayGUITarnwick::OnHpChange(float curHP, float totalHP) {
    engine::Debug::Log(fmt::format("{} {}", curHP, totalHP));
    // The format gives up to seven significant digits without trailing zeros: 100 shows as 100 and
    // 62.5 as 62.5.
    if (hpText) hpText->SetText(fmt::format("{:.7g}", curHP));
    // A total of zero gives an empty bar instead of a division by zero; 62.5 of 100 fills 0.625.
    if (hpBarFill) hpBarFill->SetFillAmount(totalHP > 0.0f ? curHP / totalHP : 0.0f);
}

void GamePlayGUITarnwick::OnBulletNumChange(int curBulletNum, int totalBulletNum) {
    if (bulletText) bulletText->SetText(fmt::format("{}/{}", curBulletNum, totalBulletNum));
    // The casts keep the fraction, which integer division would drop: 10 of 40 gives 0.25, not 0.
    // The result is capped at 1 below, so 12 of 10 shows a full bar while the text still reads
    // 12/10.
    const float fill =
        totalBulletNum > 0 ? static_cast<float>(curBulletNum) / static_cast<float>(totalBulletNum) : 0.0f;
    if (bulletBarFill) bulletBarFill->SetFillAmount(std::min(fill, 1.0f));
}

// Shows a collected booster as a cool-down of kBoosterTime on the matching skill button. Nothing
// here switches the effect on; the callback passed along only ends it. Other booster types are
// ignored.
void GamePlayGUITarnwick::OnPlayerCollectBooster(BoosterType type) {
    if (type == BoosterType::Speed && speedSkillCaller)
        speedSkillCaller->Reload(kBoosterTime, [] { if (Game()) Game()->SetPlayerSpeed(false); });
    else if (type == BoosterType::Invisible && invisibleSkillCaller)
        invisibleSkillCaller->Reload(kBoosterTime, [] { if (Player()) Player()->SetVisible(true); });
}

// Uses the time the player reports, not the one stored by ChangeReloadTime.
void GamePlayGUITarnwick::OnPlayerReload(float time) {
    if (reloadSkillCaller) reloadSkillCaller->Reload(time, [this] { CompleteReload(); });
}

// Ends a reload started by the button or reported by the player. It acts only for a living player
// whose CanReload is false, so a timer that runs out after death, or once CanReload is true again,
// changes nothing.
void GamePlayGUITarnwick::CompleteReload() {
    PlayerTarnwick* player = Player();
    if (player && player->IsAlive && !player->CanReload) player->Reloaded();
}

void GamePlayGUITarnwick::TurnOnHintHand(int id) {
    engine::Debug::Log("ShowHintHand " + std::to_string(id));
    // Build makes two hands, so 0 and 1 are valid and other ids are dropped. The size is cast to
    // int to keep the comparison signed.
    if (id < 0 || id >= static_cast<int>(hintHands.size()) || !hintHands[id]) return;
    GameObject* hand = hintHands[id]->gameObject();
    // A hand already on view is left alone, so repeated requests do not activate it again.
    if (!hand->activeSelf()) hand->SetActive(true);
}

void GamePlayGUITarnwick::TurnOffTutorial() {
    // Through a handle: the touch areas report a last (0, 0) while the scene is torn down.
    if (GameObject* group = tutorialHandle_.Get()) group->SetActive(false);
}

// ---- Buttons ----

void GamePlayGUITarnwick::OnMiniMapButtonClick() {
    if (auto* gui = FerroExtension::GUI::GUIController::Ins()) gui->ShowGUI(GUINamesTarnwick::MiniMap);
}

void GamePlayGUITarnwick::OnPauseButtonClick() {
    // A press during the count-down is dropped, not kept for later, so a count-down that never
    // stopped would block pausing for good.
    if (startGameCountDown && startGameCountDown->IsRunning()) return;
    if (auto* gui = FerroExtension::GUI::GUIController::Ins()) gui->ShowGUI(GUINamesTarnwick::Setting, Params{std::any(1)});
}

void GamePlayGUITarnwick::OnJump() {
    if (PlayerTarnwick* player = Player()) player->Jump();
}

void GamePlayGUITarnwick::OnUseGetWeapon() {
    if (PlayerTarnwick* player = Player()) player->EquipRandomWeapon(false);
}

// This and the three methods after it apply the same effects as the scan and invisible callbacks
// in SetUp, but start no cool-down. A change to how an effect is applied belongs in both places.
void GamePlayGUITarnwick::TurnOnScan() { GamePlayControllerTarnwick::TurnOnOffScan.Invoke(true); }
void GamePlayGUITarnwick::TurnOffScan() { GamePlayControllerTarnwick::TurnOnOffScan.Invoke(false); }
void GamePlayGUITarnwick::TurnOnInvisible() {
    if (PlayerTarnwick* player = Player()) player->SetVisible(false);
}
void GamePlayGUITarnwick::TurnOffInvisible() {
    if (PlayerTarnwick* player = Player()) player->SetVisible(true);
}
