#pragma once
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "app/MainSceneTarnwick.h"
#include "characters/BotTarnwick.h"
#include "characters/PlayerTarnwick.h"
#include "content/ContentCheckTarnwick.h"
#include "content/models/ModelKitTarnwick.h"
#include "data/CatalogLoaderTarnwick.h"
#include "data/DataManagerTarnwick.h"
#include "data/LevelDataVelmora.h"
#include "engine/core/SceneManager.h"
#include "engine/input/InputSystem.h"
#include "game/vocabulary/GUINamesTarnwick.h"
#include "game/GameCharactersControllerTarnwick.h"
#include "game/GamePlayControllerTarnwick.h"
#include "game/MapTarnwick.h"
#include "screens/framework/GUIController.h"
#include "tests/support/TestWorld.h"

namespace gameplay_test {

// The game's main scene with the shipped content, headless, on the virtual
// clock, waiting for the first level's map to register. Records every screen
// asked for by name.
class GameWorldTest : public testing_support::WorldTest {
protected:
    std::vector<std::string> screensAsked;
    engine::InputSystem input{&world.engine()};

    // A key pressed for one frame and released the next.
    void Press(engine::KeyCode key) {
        input.InjectKey(key, true);
        world.Step();
        input.InjectKey(key, false);
        world.Step();
    }

    void SetUp() override {
        ModelKitTarnwick::RegisterAll();
        ASSERT_TRUE(ContentCheckTarnwick::Run(CatalogLoaderTarnwick::ResolveContentRoot(""), true).ok());
        MainSceneTarnwick::Settings settings;
        settings.music = false;  // headless: no tracks to render
        // No app start: its first screen would be asked for three seconds in, amid a test's own screens.
        settings.startScreens = false;
        Configure(settings);
        MainSceneTarnwick::Register(settings);
        ASSERT_TRUE(world.engine().scenes().LoadNow(MainSceneTarnwick::kBuildIndex, engine::LoadSceneMode::Single));
        ASSERT_NE(Game(), nullptr);
        ASSERT_NE(Game()->player, nullptr);
        FerroExtension::GUI::GUIController::Ins()->OnShowRequested.Add(
            [this](const std::string& name) { screensAsked.push_back(name); });
        PinTestLevelTeams();
        ASSERT_TRUE(StepUntil([this] { return Map() != nullptr; }, 600)) << "the first level's map never registered";
    }
    // The tests' usual game, on the first record after the tutorials (index 2): one team-mate and two
    // opponents who notice a hider within 5 m and seldom open doors, whatever the shipped record's numbers
    // are tuned to for balance. The data manager is made again with every main scene, so this lasts for the
    // one test.
    static constexpr int kTestLevelRecord = 2;
    static void PinTestLevelTeams() {
        LevelDataVelmora& record = Data()->levelDatas->Datas.at(kTestLevelRecord);
        record.NumOfAlly = 1;
        record.NumOfEnemy = 2;
        record.HiderRange = 5;
        record.SeekerRange = 6;
        record.AllyOpenDoorChance = 0.2f;
        record.EnemyOpenDoorChance = 0.1f;
    }
    void TearDown() override { world.engine().Shutdown(); }
    // A fixture's own scene settings, before the main scene is built.
    virtual void Configure(MainSceneTarnwick::Settings&) {}

    static GamePlayControllerTarnwick* Game() { return GamePlayControllerTarnwick::Ins(); }
    static GameCharactersControllerTarnwick* Roster() { return GameCharactersControllerTarnwick::Ins(); }
    static DataManagerTarnwick* Data() { return DataManagerTarnwick::Ins(); }
    static PlayerTarnwick* Player() { return Game()->player; }
    static MapTarnwick* Map() { return Game()->CurrentMap.Get(); }

    // Steps frames until pred holds; false after maxFrames.
    bool StepUntil(const std::function<bool()>& pred, int maxFrames) {
        for (int i = 0; i < maxFrames; ++i) {
            if (pred()) return true;
            world.Step(1);
        }
        return pred();
    }

    // Loads the level of record `level` and waits for its map. A result
    // screen still up from the last game is left first, as its buttons leave
    // it (the lose screen's close unfreezes the game).
    void LoadLevelRecord(int level) {
        LeaveResultScreens();
        Data()->SetCurrentLevel(level);
        Game()->LoadLevel();
        ASSERT_TRUE(StepUntil([] { return Map() != nullptr; }, 600));
    }

    static void LeaveResultScreens() {
        auto* screens = FerroExtension::GUI::GUIController::Ins();
        for (const std::string& name : {GUINamesTarnwick::Win, GUINamesTarnwick::Lose})
            if (auto it = screens->listGuis.find(name); it != screens->listGuis.end())
                if (auto* gui = it->second.Get(); gui && gui->isOpenning) gui->Close(nullptr);
    }

    // Starts a role (as team selection would) and waits for the role reveal to close and play to begin.
    void StartAs(Team team) {
        if (team == Team::Hider) Game()->StartPlayWithHiderRole();
        else Game()->StartPlayWithSeekerRole();
        ASSERT_TRUE(StepUntil([] { return Game()->IsPlaying; }, 600)) << "play never started";
    }

    static Team Opponents() { return Game()->GetCurTeam() == Team::Hider ? Team::Seeker : Team::Hider; }

    // Bots of a team still in the roster's living list.
    static std::vector<CharacterTarnwick*> LivingBots(Team team) {
        std::vector<CharacterTarnwick*> bots;
        for (CharacterTarnwick* c : Roster()->GetActivingCharacters(team))
            if (!c->IsPlayer()) bots.push_back(c);
        return bots;
    }

    // Every opponent bot killed by the player, as its weapon would.
    void KillOpponents() {
        for (CharacterTarnwick* bot : LivingBots(Opponents())) bot->BeKilled(Player());
    }

    std::size_t TimesAsked(const std::string& name) const {
        return static_cast<std::size_t>(std::count(screensAsked.begin(), screensAsked.end(), name));
    }
};

}  // namespace gameplay_test
