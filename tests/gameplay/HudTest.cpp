// The in-game HUD over real games of the shipped levels: the count-down,
// the living counts, the displays that follow the side and the weapon, the
// skill buttons pressed through touches, and the layout on four screens.
#include <algorithm>
#include <string>
#include <vector>

#include "characters/BotMoverTarnwick.h"
#include "characters/CharacterAttackerTarnwick.h"
#include "characters/PlayerMoverTarnwick.h"
#include "data/WeaponDataTarnwick.h"
#include "engine/core/Time.h"
#include "foundation/Timer.h"
#include "game/vocabulary/ConstantsTarnwick.h"
#include "engine/core/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerInputBridge.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"
#include "engine/ui/Text.h"
#include "game/vocabulary/GUINamesTarnwick.h"
#include "input/DragController.h"
#include "input/InputSystemController.h"
#include "input/NewJoystickController.h"
#include "screens/GameStatusBarTarnwick.h"
#include "screens/GamePlayGUITarnwick.h"
#include "screens/HintHandController.h"
#include "screens/SkillCallerTarnwick.h"
#include "screens/StartGameCountDownTarnwick.h"
#include "tests/gameplay/GameWorldFixture.h"

namespace gameplay_test {
namespace {

constexpr int kHiderTutorial = 0;
constexpr int kSeekerTutorial = 1;
constexpr int kFirstNormalLevel = 2;  // a hider with one team-mate against two seekers
constexpr int kPan = 0, kPistol = 1, kBow = 2;

class HudTest : public GameWorldTest {
protected:
    void SetUp() override {
        engine::Screen::SetResolution(1280, 720);
        GameWorldTest::SetUp();
        NewJoystickController::OnChangeInput.Add([this](glm::vec2 v) { moves.push_back(v); });
        DragController::OnChangeInput.Add([this](glm::vec2 v) { turns.push_back(v); });
    }
    void TearDown() override {
        engine::Time::SetTimeScale(1.0f);
        NewJoystickController::OnChangeInput.Clear();
        DragController::OnChangeInput.Clear();
        GameWorldTest::TearDown();
    }

    static GamePlayGUITarnwick* Hud() {
        return dynamic_cast<GamePlayGUITarnwick*>(FerroExtension::GUI::GUIController::Ins()->GetGUI(
            GUINamesTarnwick::GamePlay));
    }
    static engine::GameObject* Part(const std::string& name) {
        return FindIn(Hud()->transform(), name);
    }
    static engine::GameObject* FindIn(engine::Transform& t, const std::string& name) {
        if (t.gameObject()->name() == name) return t.gameObject();
        for (std::size_t i = 0; i < t.childCount(); ++i)
            if (engine::GameObject* found = FindIn(*t.GetChild(i), name)) return found;
        return nullptr;
    }
    static glm::vec4 Bounds(const std::string& name) {
        engine::GameObject* go = Part(name);
        EXPECT_NE(go, nullptr) << name;
        return go ? go->GetComponent<engine::RectTransform>()->ScreenBounds() : glm::vec4(0);
    }
    static glm::vec2 Centre(const std::string& name) {
        const glm::vec4 b = Bounds(name);
        return {b.x + b.z / 2, b.y + b.w / 2};
    }

    // A tap: down, then up a frame later, at one point.
    void Tap(glm::vec2 at) {
        input.InjectTouchDown(7, at);
        world.Step();
        input.InjectTouchUp(7, at);
        world.Step();
    }
    void TapButton(const std::string& name) {
        engine::Canvas::UpdateAllLayouts();
        Tap(Centre(name));
    }

    // Every bot stands still and neither detects nor strikes: nobody dies unless a test says so.
    static void FreezeBots() {
        for (Team team : {Team::Hider, Team::Seeker})
            for (CharacterTarnwick* c : LivingBots(team)) {
                c->isActiving = false;
                if (c->attacker) c->attacker->Active(false);
                if (auto* bot = dynamic_cast<BotTarnwick*>(c); bot && bot->mover) bot->mover->StopMove();
            }
    }
    // A hider game with the given weapon, free to use skills; past the
    // blindfold, every bot frozen and the player's gun off, so the game lasts.
    void HiderGame(int weaponId, bool pastBlindfold = true) {
        LoadLevelRecord(kFirstNormalLevel);
        Game()->StartPlayWithHiderRole(weaponId);
        ASSERT_TRUE(StepUntil([] { return Game()->IsPlaying; }, 600));
        ASSERT_TRUE(StepUntil([] { return Game()->CanUseSkill(); }, 600));
        if (!pastBlindfold) return;
        world.Advance(static_cast<double>(ConstantsTarnwick::TIME_BLIND_FOLD));
        FreezeBots();
        if (Player()->attacker) Player()->attacker->Active(false);
        ASSERT_TRUE(Game()->CanUseSkill());
    }
    bool CountDownShown() const {
        return Hud()->startGameCountDown->gameObject()->activeInHierarchy();
    }

    engine::PointerInputBridge bridge{world.engine()};
    std::vector<glm::vec2> moves, turns;
};

TEST_F(HudTest, TheStartCountDownReadsFiveToOneThenHidesAndPauseWaitsForIt) {
    LoadLevelRecord(kFirstNormalLevel);
    StartAs(Team::Hider);
    StartGameCountDownTarnwick* countDown = Hud()->startGameCountDown;
    ASSERT_NE(countDown, nullptr);
    ASSERT_TRUE(countDown->IsRunning());
    std::vector<std::string> seen{countDown->countDownText->text()};
    int hiddenAt = -1;
    for (int frame = 1; frame <= 60 * 6 && hiddenAt < 0; ++frame) {
        if (frame == 60 * 2) TapButton("PauseButton");
        world.Step();
        if (!countDown->IsRunning()) {
            hiddenAt = frame;
            break;
        }
        if (seen.back() != countDown->countDownText->text()) seen.push_back(countDown->countDownText->text());
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"5", "4", "3", "2", "1"}));
    EXPECT_NEAR(hiddenAt, 60 * 5, 2);
    EXPECT_FALSE(CountDownShown());
    EXPECT_EQ(TimesAsked(GUINamesTarnwick::Setting), 0u) << "pause is ignored while the count-down runs";
    TapButton("PauseButton");
    EXPECT_EQ(TimesAsked(GUINamesTarnwick::Setting), 1u);
    // The pause screen covers the HUD: back to the game first.
    FerroExtension::GUI::GUIController::Ins()->HideGUI(GUINamesTarnwick::Setting);
    world.Advance(0.6);
    TapButton("MiniMapButton");
    EXPECT_EQ(TimesAsked(GUINamesTarnwick::MiniMap), 1u);
}

TEST_F(HudTest, TheCountsFollowDeathsAndARevive) {
    HiderGame(kPistol);  // past the count-down
    ASSERT_FALSE(Hud()->startGameCountDown->IsRunning());
    GameStatusBarTarnwick* bar = Hud()->statusBar;
    const std::vector<CharacterTarnwick*> seekers = Roster()->activingSeekers;
    ASSERT_EQ(seekers.size(), 2u);
    ASSERT_EQ(Roster()->activingHiders.size(), 2u);  // a team-mate and the player
    EXPECT_EQ(bar->NumOfSeeker(), 2);
    EXPECT_EQ(bar->NumOfHider(), 2);
    EXPECT_EQ(bar->numOfSeekerText->text(), "2");
    EXPECT_NEAR(bar->progressBar->fillAmount(), 2.0001f / 4, 1e-5f);
    auto faceShown = [&](int i) { return bar->seekerAvatarImages[i]->gameObject()->activeSelf(); };
    EXPECT_TRUE(faceShown(0));
    EXPECT_TRUE(faceShown(1));
    EXPECT_FALSE(faceShown(2));
    ASSERT_NE(bar->seekerAvatarImages[0]->sprite(), nullptr) << "a seeker's face is its DefaultAvatar picture";

    CharacterTarnwick* victim = seekers[1];
    victim->BeKilled(Player());
    world.Advance(0.5);
    EXPECT_EQ(bar->NumOfSeeker(), 1);
    EXPECT_EQ(bar->numOfSeekerText->text(), "1");
    EXPECT_FALSE(faceShown(victim->CreateIndex));
    EXPECT_TRUE(faceShown(1 - victim->CreateIndex));
    EXPECT_NEAR(bar->progressBar->fillAmount(), 2.0001f / 3, 1e-4f);

    LivingBots(Team::Hider).front()->BeKilled(seekers[0]);
    world.Advance(0.5);
    EXPECT_EQ(bar->NumOfHider(), 1);
    EXPECT_EQ(bar->numOfHiderText->text(), "1");
    EXPECT_TRUE(faceShown(1 - victim->CreateIndex)) << "a hider's death hides no face";
    EXPECT_NEAR(bar->progressBar->fillAmount(), 1.0001f / 2, 1e-4f);

    Player()->BeKilled(nullptr);
    ASSERT_TRUE(StepUntil([this] { return TimesAsked(GUINamesTarnwick::Lose) > 0; }, 60 * 5));
    Game()->Revive();
    LeaveResultScreens();  // as the lose screen closes itself after a revive
    world.Step(2);
    ASSERT_TRUE(Game()->IsPlaying);
    EXPECT_TRUE(Hud()->gameObject()->activeSelf());
    EXPECT_EQ(bar->NumOfSeeker(), 1);
    EXPECT_EQ(bar->NumOfHider(), 1);
    EXPECT_NEAR(bar->progressBar->fillAmount(), 1.0001f / 2, 1e-4f);
    EXPECT_FALSE(Hud()->startGameCountDown->IsRunning()) << "a revive restarts no count-down";
}

struct WeaponCase {
    const char* name;
    int weaponId;
    bool ammo;  // the ammunition display, the add-bullet and reload buttons
};

TEST_F(HudTest, TheControlsFollowTheSideAndTheWeapon) {
    const std::vector<WeaponCase> cases = {{"pan", kPan, false}, {"pistol", kPistol, true}, {"bow", kBow, true}};
    for (const WeaponCase& c : cases) {
        SCOPED_TRACE(c.name);
        HiderGame(c.weaponId, false);
        GamePlayGUITarnwick* hud = Hud();
        const auto weapon = Data()->GetWeaponData(c.weaponId);
        EXPECT_TRUE(hud->hunterExtraGroup->activeSelf());
        EXPECT_EQ(hud->weaponNameText->text(), weapon->DisplayName);
        EXPECT_EQ(hud->bulletGroup->activeSelf(), c.ammo);
        EXPECT_EQ(hud->addBulletSkillCaller->gameObject()->activeSelf(), c.ammo);
        EXPECT_EQ(hud->missionText->text(), "击败全部后获胜");
        if (c.ammo) {
            EXPECT_EQ(hud->bulletText->text(), fmt::format("{}/{}", weapon->BulletNum, weapon->BulletNum));
            EXPECT_FLOAT_EQ(hud->reloadSkillCaller->cdTime, weapon->ReloadTime);
            EXPECT_FLOAT_EQ(hud->reloadSkillCaller->timeUse, weapon->ReloadTime);
        }
        EXPECT_EQ(hud->hpText->text(), fmt::format("{:.7g}", Player()->MaxHP()));
        EXPECT_FLOAT_EQ(hud->hpBarFill->fillAmount(), 1.0f);
        Game()->FinishGame(Team::Seeker);
    }
    // A melee hider picking up a gun gets the gun's displays and reload time.
    HiderGame(kPan, false);
    const auto rifle = Data()->GetWeaponData(5);
    Player()->CollectWeapon(rifle);
    EXPECT_TRUE(Hud()->bulletGroup->activeSelf());
    EXPECT_TRUE(Hud()->addBulletSkillCaller->gameObject()->activeSelf());
    EXPECT_FLOAT_EQ(Hud()->reloadSkillCaller->cdTime, rifle->ReloadTime);
    Game()->FinishGame(Team::Seeker);
    // A seeker has none of the hider's controls.
    world.Advance(3.5);
    LoadLevelRecord(kFirstNormalLevel);
    StartAs(Team::Seeker);
    EXPECT_FALSE(Hud()->bulletGroup->activeSelf());
    EXPECT_FALSE(Hud()->hunterExtraGroup->activeSelf());
    EXPECT_FALSE(Hud()->addBulletSkillCaller->gameObject()->activeSelf());
}

struct SampleCase {
    const char* name;
    Team team;
    int weaponId;  // for a hider; a picked-up rifle when pickUp
    bool pickUp;
};

// The HUD's sample list describes the game in play (what --show-screen opens
// over it): the player's side, the weapon in hand, full health and the living
// lists; the HUD it opens shows that weapon.
TEST_F(HudTest, TheSampleDescribesTheGameInPlay) {
    const std::vector<SampleCase> cases = {{"hider with a bow", Team::Hider, kBow, false},
                                           {"hider with a pan", Team::Hider, kPan, false},
                                           {"hider who picked up a rifle", Team::Hider, kPan, true},
                                           {"seeker", Team::Seeker, 0, false}};
    for (const SampleCase& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.team == Team::Hider) {
            HiderGame(c.weaponId, false);
        } else {
            LoadLevelRecord(kFirstNormalLevel);
            StartAs(Team::Seeker);
        }
        if (c.pickUp) Player()->CollectWeapon(Data()->GetWeaponData(5));
        const auto held = Player()->curWeaponData;
        const std::string shownName = Hud()->weaponNameText->text();
        const auto sample = GamePlayGUITarnwick::Sample();
        const auto args = GamePlayGUITarnwick::Args::Read(&sample);
        EXPECT_TRUE(args.newGame);
        EXPECT_EQ(args.team, c.team);
        EXPECT_EQ(args.weapon, held);
        EXPECT_FLOAT_EQ(args.fullHP, Player()->MaxHP());
        EXPECT_EQ(args.hiders, Roster()->activingHiders);
        EXPECT_EQ(args.seekers, Roster()->activingSeekers);
        FerroExtension::GUI::GUIController::Ins()->ShowGUI(GUINamesTarnwick::GamePlay, sample);
        world.Step();
        EXPECT_EQ(Hud()->hunterExtraGroup->activeSelf(), c.team == Team::Hider);
        if (c.team == Team::Hider) {
            ASSERT_NE(held, nullptr);
            EXPECT_EQ(Hud()->weaponNameText->text(), held->DisplayName);
            if (!c.pickUp) EXPECT_EQ(Hud()->weaponNameText->text(), shownName) << "as the game's start showed it";
        }
        Game()->FinishGame(Team::Seeker);
        world.Advance(3.5);
    }
}

struct DisplayCase {
    float hp, maxHp;
    const char* hpText;
    float hpFill;
    int bullets, magazine;
    const char* bulletText;
    float bulletFill;
};

// What the player's events report shows as the player reports it, the bar capped at full.
TEST_F(HudTest, TheDisplaysShowWhatThePlayerReports) {
    HiderGame(kPistol, false);
    const std::vector<DisplayCase> cases = {
        {100, 100, "100", 1.0f, 7, 30, "7/30", 7.0f / 30},
        {37.5f, 100, "37.5", 0.375f, 12, 10, "12/10", 1.0f},
        {0, 250, "0", 0.0f, 0, 12, "0/12", 0.0f},
    };
    GamePlayGUITarnwick* hud = Hud();
    for (const DisplayCase& c : cases) {
        SCOPED_TRACE(c.hpText);
        PlayerTarnwick::OnHPChange.Invoke(c.hp, c.maxHp);
        PlayerTarnwick::OnBulletChange.Invoke(c.bullets, c.magazine);
        EXPECT_EQ(hud->hpText->text(), c.hpText);
        EXPECT_FLOAT_EQ(hud->hpBarFill->fillAmount(), c.hpFill);
        EXPECT_EQ(hud->bulletText->text(), c.bulletText);
        EXPECT_FLOAT_EQ(hud->bulletBarFill->fillAmount(), c.bulletFill);
    }
}

// A hand the player asks for sweeps back and forth and hides by itself after
// its time; an id the HUD has no hand for changes nothing; opening the HUD
// hides every hand.
TEST_F(HudTest, APointingHandSweepsThenHidesByItself) {
    HiderGame(kPistol, false);
    HintHandController* hand = Hud()->hintHands.at(1);
    ASSERT_FALSE(hand->gameObject()->activeSelf());
    PlayerTarnwick::TurnOnHand.Invoke(1);
    PlayerTarnwick::TurnOnHand.Invoke(9);
    ASSERT_TRUE(hand->gameObject()->activeSelf());
    EXPECT_EQ(hand->rectTrans->anchoredPosition(), hand->startPos);
    world.Advance(hand->moveTime * 0.5);
    const float x = hand->rectTrans->anchoredPosition().x;
    EXPECT_GT(x, std::min(hand->startPos.x, hand->endPos.x));
    EXPECT_LT(x, std::max(hand->startPos.x, hand->endPos.x));
    world.Advance(hand->moveTime);  // on its way back
    EXPECT_NE(hand->rectTrans->anchoredPosition(), hand->endPos);
    world.Advance(hand->totalShowTime);
    EXPECT_FALSE(hand->gameObject()->activeSelf());
    EXPECT_EQ(hand->moveTween, nullptr);

    PlayerTarnwick::TurnOnHand.Invoke(0);
    ASSERT_TRUE(Hud()->hintHands.at(0)->gameObject()->activeSelf());
    Player()->BeKilled(nullptr);
    ASSERT_TRUE(StepUntil([this] { return TimesAsked(GUINamesTarnwick::Lose) > 0; }, 60 * 5));
    Game()->Revive();
    LeaveResultScreens();  // as the lose screen closes itself after a revive
    EXPECT_FALSE(Hud()->hintHands.at(0)->gameObject()->activeSelf());
}

struct TutorialCase {
    const char* name;
    int level;
    Team team;
    bool tutorial, hunterHints, countDown, items;
};

// The hider's hints stay with tutorials: a normal game after a hider's
// tutorial shows none of them.
TEST_F(HudTest, TutorialHintsOnlyInTutorialsAndTheCountDownOnlyOutside) {
    const std::vector<TutorialCase> cases = {
        {"hider tutorial", kHiderTutorial, Team::Hider, true, true, false, false},
        {"normal game after it", kFirstNormalLevel, Team::Hider, false, false, true, true},
        {"seeker tutorial", kSeekerTutorial, Team::Seeker, true, false, false, false},
    };
    for (const TutorialCase& c : cases) {
        SCOPED_TRACE(c.name);
        LoadLevelRecord(c.level);
        StartAs(c.team);
        GamePlayGUITarnwick* hud = Hud();
        EXPECT_EQ(hud->tutorialGroup->activeSelf(), c.tutorial);
        EXPECT_EQ(hud->tutorialHunterGroup->activeSelf(), c.hunterHints);
        EXPECT_EQ(hud->startGameCountDown->IsRunning(), c.countDown);
        EXPECT_EQ(hud->itemGroup->activeSelf(), c.items);
        Game()->FinishGame(Opponents());
        world.Advance(3.5);
    }
    // The first move of the joystick or the view hides the tutorial panel.
    LoadLevelRecord(kHiderTutorial);
    StartAs(Team::Hider);
    ASSERT_TRUE(Hud()->tutorialGroup->activeSelf());
    DragController::OnChangeInput.Invoke(glm::vec2(3, 0));
    EXPECT_FALSE(Hud()->tutorialGroup->activeSelf());
}

TEST_F(HudTest, EachExtraBulletPressAddsTen) {
    HiderGame(kPistol);
    TapButton("AddBulletSkill");
    TapButton("AddBulletSkill");
    EXPECT_EQ(Player()->numBulletAdds, 20);
    EXPECT_EQ(Hud()->bulletText->text(), "12/32");
    EXPECT_FLOAT_EQ(Hud()->bulletBarFill->fillAmount(), 12.0f / 32.0f);
    EXPECT_FALSE(Hud()->addBulletSkillCaller->IsReloading());
}

// At half speed the scan lasts 30 s of game time (60 s of frames), shows the
// game seconds left, and the button is free again when the scan ends.
TEST_F(HudTest, TheScanEndsOnGameTimeWithItsOverlay) {
    HiderGame(kPistol);
    std::vector<bool> scans;
    GamePlayControllerTarnwick::TurnOnOffScan.Add([&](bool on) { scans.push_back(on); });
    engine::Time::SetTimeScale(0.5f);
    TapButton("ScanSkill");
    ASSERT_EQ(scans, std::vector<bool>{true});
    SkillCallerTarnwick* scan = Hud()->scanSkillCaller;
    world.Advance(50.0);  // 25 s of game time
    EXPECT_EQ(scans, std::vector<bool>{true});
    EXPECT_TRUE(scan->IsReloading());
    EXPECT_EQ(scan->timer->countDownText->text(), "5");
    TapButton("ScanSkill");
    EXPECT_EQ(scans, std::vector<bool>{true}) << "a press during the cool-down is ignored";
    world.Advance(11.0);
    EXPECT_EQ(scans, (std::vector<bool>{true, false}));
    EXPECT_FALSE(scan->IsReloading());
    TapButton("ScanSkill");
    EXPECT_EQ(scans, (std::vector<bool>{true, false, true}));
}

// Invisibility used, the game lost and revived, used again: the first use's
// end, due while the second runs, does not make the player visible early.
TEST_F(HudTest, AnEarlierUseDoesNotCutTheNextOneShort) {
    HiderGame(kPistol);
    SkillCallerTarnwick* invisible = Hud()->invisibleSkillCaller;
    invisible->ChangeReloadTime(8.0f);  // a shorter effect keeps the test quick
    TapButton("InvisibleSkill");
    EXPECT_FALSE(Player()->IsVisible);
    const float firstUse = engine::Time::time();
    world.Advance(1.0);
    Player()->BeKilled(nullptr);
    EXPECT_TRUE(Player()->IsVisible) << "the game's end ends the effect with its overlay";
    ASSERT_TRUE(StepUntil([this] { return TimesAsked(GUINamesTarnwick::Lose) > 0; }, 60 * 5));
    Game()->Revive();
    LeaveResultScreens();  // as the lose screen closes itself after a revive
    ASSERT_TRUE(StepUntil([] { return Game()->CanUseSkill(); }, 600));
    EXPECT_FALSE(invisible->IsReloading());
    TapButton("InvisibleSkill");
    const float secondUse = engine::Time::time();
    ASSERT_FALSE(Player()->IsVisible);
    ASSERT_LT(secondUse, firstUse + 7.0f);
    world.Advance(firstUse + 8.5f - engine::Time::time());
    EXPECT_FALSE(Player()->IsVisible);
    world.Advance(secondUse + 8.3f - engine::Time::time());
    EXPECT_TRUE(Player()->IsVisible);
}

TEST_F(HudTest, ABoosterShowsOnItsButtonForSixtySeconds) {
    HiderGame(kPistol);
    Player()->CollectBooster(BoosterType::Speed);
    SkillCallerTarnwick* speed = Hud()->speedSkillCaller;
    EXPECT_TRUE(speed->IsReloading());
    EXPECT_EQ(speed->timer->countDownText->text(), "60");
    TapButton("SpeedSkill");
    world.Advance(59.5);
    EXPECT_TRUE(speed->IsReloading());
    world.Advance(0.7);
    EXPECT_FALSE(speed->IsReloading());
    EXPECT_FALSE(speed->IsEffectPending()) << "the press during the booster was ignored";
}

// Fingers on the HUD's buttons belong to the buttons: the joystick and the
// view drag under them never move. A finger on a display (not a control)
// reaches the play area under it.
TEST_F(HudTest, ATouchOnAButtonNeverMovesOrTurns) {
    HiderGame(kPistol);
    engine::Canvas::UpdateAllLayouts();
    auto* routing = engine::GameObject::Find("InputSystemController")->GetComponent<InputSystemController>();
    ASSERT_NE(routing, nullptr);
    for (const char* button : {"JumpButton", "ScanSkill", "ReloadSkill", "PauseButton", "MiniMapButton"}) {
        SCOPED_TRACE(button);
        moves.clear();
        turns.clear();
        const glm::vec2 at = Centre(button);
        input.InjectTouchDown(3, at);
        world.Step();
        input.InjectTouchMove(3, at + glm::vec2(-120, 40));
        world.Step();
        EXPECT_EQ(routing->leftTouchId, -1);
        EXPECT_EQ(routing->rightTouchId, -1);
        input.InjectTouchUp(3, at + glm::vec2(-120, 40));
        world.Step();
        const auto still = [](glm::vec2 v) { return v == glm::vec2(0); };
        EXPECT_TRUE(std::all_of(moves.begin(), moves.end(), still));
        EXPECT_TRUE(std::all_of(turns.begin(), turns.end(), still));
    }
    // The health panel is a picture: the joystick under it takes the finger.
    const glm::vec2 hp = Centre("HpPanel");
    input.InjectTouchDown(4, hp);
    world.Step();
    EXPECT_NE(routing->leftTouchId, -1);
    input.InjectTouchUp(4, hp);
    world.Step();
    // And the jump button's tap did jump.
    Player()->Mover()->IsJumping = false;
    TapButton("JumpButton");
    EXPECT_TRUE(Player()->Mover()->IsJumping);
}

struct Screen {
    int width, height;
};

// With every group shown, nothing leaves the screen or overlaps, and every
// button stays out of the joystick's left half.
TEST_F(HudTest, NothingOverlapsOrLeavesTheScreen) {
    HiderGame(kPistol);
    GamePlayGUITarnwick* hud = Hud();
    for (engine::GameObject* group : {hud->bulletGroup, hud->hunterExtraGroup, hud->itemGroup,
                                      hud->tutorialHunterGroup, hud->addBulletSkillCaller->gameObject()})
        group->SetActive(true);
    for (HintHandController* hand : hud->hintHands) hand->gameObject()->SetActive(true);
    const std::vector<std::string> buttons = {"JumpButton", "PauseButton",    "MiniMapButton", "ScanSkill",
                                              "AddBulletSkill", "InvisibleSkill", "SpeedSkill", "ReloadSkill"};
    std::vector<std::string> parts = {"HpPanel", "AmmoPanel", "WeaponPanel", "StatusBar", "SeekerFaces",
                                      "MissionText", "CoinBar", "StartGameCountDown", "HintHand0", "HintHand1",
                                      "FireHint"};
    parts.insert(parts.end(), buttons.begin(), buttons.end());
    const std::vector<std::string> tutorialParts = {"MoveHint", "LookHint"};
    for (const Screen s : {Screen{1280, 720}, Screen{1920, 1080}, Screen{2340, 1080}, Screen{1024, 768}}) {
        SCOPED_TRACE(fmt::format("{}x{}", s.width, s.height));
        engine::Screen::SetResolution(s.width, s.height);
        // The count-down and the tutorial panel never show together; each is checked against the rest.
        for (const bool tutorial : {false, true}) {
            hud->tutorialGroup->SetActive(tutorial);
            hud->startGameCountDown->gameObject()->SetActive(!tutorial);
            engine::Canvas::UpdateAllLayouts();
            std::vector<std::string> names = parts;
            if (tutorial) {
                names.erase(std::find(names.begin(), names.end(), "StartGameCountDown"));
                names.insert(names.end(), tutorialParts.begin(), tutorialParts.end());
            }
            std::vector<glm::vec4> rects;
            for (const std::string& n : names) rects.push_back(Bounds(n));
            for (std::size_t i = 0; i < names.size(); ++i) {
                const glm::vec4 r = rects[i];
                EXPECT_TRUE(r.x >= 0 && r.y >= 0 && r.x + r.z <= s.width && r.y + r.w <= s.height)
                    << names[i] << " leaves the screen";
                for (std::size_t j = i + 1; j < names.size(); ++j) {
                    const glm::vec4 q = rects[j];
                    const bool apart = r.x + r.z <= q.x || q.x + q.z <= r.x || r.y + r.w <= q.y || q.y + q.w <= r.y;
                    EXPECT_TRUE(apart) << names[i] << " overlaps " << names[j];
                }
            }
        }
        for (const std::string& b : buttons) EXPECT_GE(Bounds(b).x, s.width / 2.0f) << b << " is in the left half";
    }
    hud->startGameCountDown->gameObject()->SetActive(false);
    engine::Screen::SetResolution(1280, 720);
}

}  // namespace
}  // namespace gameplay_test

namespace gameplay_test {
namespace {

// The invisibility and speed skills' own effect and cool-down are 60 s of game
// time each (not the scan's 30): busy at 59.5 s, free again at 60.5 s.
TEST_F(HudTest, InvisibilityAndSpeedLastSixtySecondsEach) {
    HiderGame(kPistol);
    struct Case {
        const char* button;
        SkillCallerTarnwick* GamePlayGUITarnwick::*skill;
    };
    const Case cases[] = {{"InvisibleSkill", &GamePlayGUITarnwick::invisibleSkillCaller},
                          {"SpeedSkill", &GamePlayGUITarnwick::speedSkillCaller}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        SkillCallerTarnwick* skill = Hud()->*c.skill;
        ASSERT_NE(skill, nullptr);
        ASSERT_FALSE(skill->IsReloading());
        TapButton(c.button);
        ASSERT_TRUE(skill->IsReloading());
        EXPECT_EQ(skill->timer->countDownText->text(), "60");
        if (std::string(c.button) == "InvisibleSkill") EXPECT_FALSE(Player()->IsVisible);
        world.Advance(59.5);
        EXPECT_TRUE(skill->IsReloading());
        if (std::string(c.button) == "InvisibleSkill") EXPECT_FALSE(Player()->IsVisible);
        world.Advance(1.0);
        EXPECT_FALSE(skill->IsReloading());
        EXPECT_TRUE(Player()->IsVisible);
    }
}

// A game that ends inside the start count-down's 5 s takes the count-down with
// it: it is hidden at the end and the next game's starts afresh from "5" and
// runs its full 5 s.
TEST_F(HudTest, TheStartCountDownStopsWithAGameEndedWithinItsFiveSeconds) {
    LoadLevelRecord(kFirstNormalLevel);
    StartAs(Team::Hider);
    StartGameCountDownTarnwick* countDown = Hud()->startGameCountDown;
    ASSERT_TRUE(countDown->IsRunning());
    world.Advance(2.0);
    KillOpponents();
    world.Step();
    EXPECT_FALSE(countDown->IsRunning());
    EXPECT_FALSE(CountDownShown());
    ASSERT_TRUE(StepUntil([this] { return TimesAsked(GUINamesTarnwick::Win) > 0; }, 60 * 5));
    LoadLevelRecord(kFirstNormalLevel);
    StartAs(Team::Hider);
    ASSERT_TRUE(countDown->IsRunning());
    EXPECT_EQ(countDown->countDownText->text(), "5");
    world.Advance(4.8);
    EXPECT_TRUE(countDown->IsRunning()) << "the last game's count-down did not carry into this one";
    world.Advance(0.4);
    EXPECT_FALSE(countDown->IsRunning());
}

}  // namespace
}  // namespace gameplay_test
