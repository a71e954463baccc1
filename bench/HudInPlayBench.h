#pragma once
// The main scene in play for the UI benchmarks: the HUD over a hider's game
// of the largest level record, optionally with the house ads connected.
#include <memory>

#include "app/MainSceneTarnwick.h"
#include "content/ContentCheckTarnwick.h"
#include "content/models/ModelKitTarnwick.h"
#include "data/CatalogLoaderTarnwick.h"
#include "data/DataManagerTarnwick.h"
#include "data/ListLevelDataTarnwick.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Statics.h"
#include "engine/storage/KeyValueStore.h"
#include "engine/storage/MemoryKeyValueStore.h"
#include "engine/ui/Screen.h"
#include "game/vocabulary/GUINamesTarnwick.h"
#include "game/GamePlayControllerTarnwick.h"
#include "game/MapTarnwick.h"
#include "screens/framework/GUIController.h"
#include "screens/GamePlayGUITarnwick.h"
#include "screens/SkillCallerTarnwick.h"


// The main scene on a fresh engine at 1280 x 720, a hider's game of the last
// level record past its count-down, the scan in use.
struct HudInPlay {
    std::unique_ptr<engine::Engine> engine;
    std::unique_ptr<engine::AudioSystem> audio;
    GamePlayGUITarnwick* hud = nullptr;

    // houseAds: the house ad network connected (ads then show over play), else none.
    explicit HudInPlay(bool houseAds = false) {
        engine::Statics::ResetAll();
        engine::Debug::SetEnabled(false);
        engine::EngineOptions o;
        o.seed = 3;
        engine = std::make_unique<engine::Engine>(std::move(o));
        engine::KeyValueStore::Install(std::make_unique<engine::MemoryKeyValueStore>());
        audio = std::make_unique<engine::AudioSystem>(*engine, std::make_unique<engine::NullAudioBackend>());
        engine::Screen::SetResolution(1280, 720);
        ModelKitTarnwick::RegisterAll();
        if (!ContentCheckTarnwick::Run(CatalogLoaderTarnwick::ResolveContentRoot(""), true).ok()) return;
        MainSceneTarnwick::Settings settings;
        settings.music = false;
        settings.startScreens = false;  // play as after the home screen's play button: no loading or home screen up
        settings.ads.house = houseAds;
        MainSceneTarnwick::Register(settings);
        if (!engine->scenes().LoadNow(MainSceneTarnwick::kBuildIndex, engine::LoadSceneMode::Single)) return;
        auto* game = GamePlayControllerTarnwick::Ins();
        auto* data = DataManagerTarnwick::Ins();
        if (!RunUntil([&] { return game->CurrentMap.Get() != nullptr; })) return;
        data->SetCurrentLevel(static_cast<int>(data->levelDatas->Datas.size()) - 1);
        game->LoadLevel();
        if (!RunUntil([&] { return game->CurrentMap.Get() != nullptr; })) return;
        game->StartPlayWithHiderRole(1);  // a gun: the ammunition display is up
        if (!RunUntil([&] { return game->IsPlaying; })) return;
        game->SetPlayerVisible(false);  // unseen, the player cannot lose while frames are timed
        engine->RunFrames(60 * 6);      // past the count-down
        hud = dynamic_cast<GamePlayGUITarnwick*>(
            FerroExtension::GUI::GUIController::Ins()->GetGUI(GUINamesTarnwick::GamePlay));
        if (hud && hud->scanSkillCaller) hud->scanSkillCaller->OnUse();
        engine->RunFrames(1);
    }
    ~HudInPlay() {
        engine->Shutdown();
        audio.reset();
        engine.reset();
        engine::KeyValueStore::Uninstall();
        engine::Statics::ResetAll();
    }
    template <class F>
    bool RunUntil(F pred) {
        for (int i = 0; i < 1200 && !pred(); ++i) engine->RunFrames(1);
        return pred();
    }
};
