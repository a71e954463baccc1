#include "app/GameRunRecorderTarnwick.h"

#include <cstdio>
#include <fstream>

#include "app/GameStartStandInTarnwick.h"
#include "engine/core/Event.h"  // before BotTarnwick.h, which uses engine::EventToken
#include "characters/BotTarnwick.h"
#include "characters/PlayerTarnwick.h"
#include "data/DataManagerTarnwick.h"
#include "data/LevelDataVelmora.h"
#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/core/Time.h"
#include "game/GameCharactersControllerTarnwick.h"
#include "game/GamePlayControllerTarnwick.h"
#include "game/MapTarnwick.h"

void GameRunRecorderTarnwick::Update() {
    GamePlayControllerTarnwick* controller = GamePlayControllerTarnwick::Ins();
    if (!controller) return;
    MapTarnwick* map = controller->CurrentMap.Get();
    const int mapId = map ? map->GetInstanceID() : 0;
    if (!recording_) {
        // Play begins; a controller still reading as playing on the map of a game already recorded is not a new game.
        if (controller->IsPlaying && !wasPlaying_ && map && mapId != lastEndedMapId_) {
            playMapId_ = mapId;
            Begin();
        }
    } else if (!controller->IsPlaying || mapId != playMapId_) {
        DataManagerTarnwick* data = DataManagerTarnwick::Ins();
        const bool won = data && data->NumLevelPlay > winsAtStart_;
        End(won ? GameRecordTarnwick::Result::Win : GameRecordTarnwick::Result::Loss);
    } else {
        Accumulate();
        if (engine::Time::timeAsDouble() - startTime_ > maxGameSeconds && standIn) {
            End(GameRecordTarnwick::Result::Timeout);
            standIn->AbandonGame();
        }
    }
    wasPlaying_ = controller->IsPlaying;
}

void GameRunRecorderTarnwick::Begin() {
    GamePlayControllerTarnwick* controller = GamePlayControllerTarnwick::Ins();
    DataManagerTarnwick* data = DataManagerTarnwick::Ins();
    current_ = GameRecordTarnwick{};
    current_.game = static_cast<int>(summary_.records().size()) + 1;
    current_.level = data ? data->CurrentLevel() : 0;
    current_.sceneId = controller->CurrentLevelData ? controller->CurrentLevelData->SceneId : 0;
    if (PlayerTarnwick* player = controller->CurrentPlayer()) current_.role = player->CurrentTeam;
    winsAtStart_ = data ? data->NumLevelPlay : 0;
    startTime_ = engine::Time::timeAsDouble();
    startFrame_ = engine::Time::frameCount();
    pickUps_.Begin(controller->CurrentMap.Get());
    recording_ = true;
}

void GameRunRecorderTarnwick::Accumulate() {
    pickUps_.Poll();
    GamePlayControllerTarnwick* controller = GamePlayControllerTarnwick::Ins();
    GameCharactersControllerTarnwick* roster = controller->CharactersController();
    if (!roster) return;
    const double dt = engine::Time::deltaTime();
    for (const auto* bots : {&roster->createdSeekerBots, &roster->createdHiderBots})
        for (BotTarnwick* bot : *bots)
            if (bot && bot->isActiving && bot->IsAlive) current_.botSeconds += dt;
}

void GameRunRecorderTarnwick::End(GameRecordTarnwick::Result result) {
    recording_ = false;
    pickUps_.Poll();
    GamePlayControllerTarnwick* controller = GamePlayControllerTarnwick::Ins();
    lastEndedMapId_ = playMapId_;
    current_.result = result;
    current_.gameSeconds = engine::Time::timeAsDouble() - startTime_;
    current_.frames = engine::Time::frameCount() - startFrame_;
    current_.itemsCollected = pickUps_.count();
    if (PlayerTarnwick* player = controller->CurrentPlayer()) current_.playerKills = player->killsThisGame;
    if (GameCharactersControllerTarnwick* roster = controller->CharactersController()) {
        auto living = [](const std::vector<CharacterTarnwick*>& list) {
            int n = 0;
            for (const CharacterTarnwick* c : list)
                if (c && c->IsAlive && !c->IsPlayer()) ++n;
            return n;
        };
        current_.seekersLeft = living(roster->activingSeekers);
        current_.hidersLeft = living(roster->activingHiders);
        for (const auto* bots : {&roster->createdSeekerBots, &roster->createdHiderBots})
            for (const BotTarnwick* bot : *bots)
                if (bot) current_.botStuckSeconds += bot->stuckSeconds;
    }
    summary_.Add(current_);
    if (printLines) {
        std::printf("%s\n", current_.Describe().c_str());
        std::fflush(stdout);
    }
    if (!reportFile.empty()) {
        std::ofstream out(reportFile, std::ios::app);
        out << current_.ToJsonLine() << '\n';
        if (!out) engine::Debug::LogError("cannot append to the report " + reportFile);
    }
    if (onGame) onGame(current_);
    if (games > 0 && static_cast<long>(summary_.records().size()) >= games) engine::Application::Quit();
}
