#pragma once
#include <glm/geometric.hpp>
#include <memory>

#include "characters/BotHiderTarnwick.h"
#include "characters/BotMoverTarnwick.h"
#include "characters/BotSeekerTarnwick.h"
#include "characters/PlayerTarnwick.h"
#include "engine/core/Prefab.h"
#include "engine/core/Time.h"
#include "engine/navigation/NavMeshAgent.h"
#include "game/vocabulary/ConstantsTarnwick.h"
#include "game/GameCharactersControllerTarnwick.h"
#include "game/GamePlayControllerTarnwick.h"
#include "tests/characters/CharacterWorld.h"
#include "tests/support/ThreeRoomNavMesh.h"

namespace bots_test {

using characters_test::Record;
using characters_test::TestCharacter;
using characters_test::Weapon;

// An opponent that answers as the user's character does.
class UserStandIn : public TestCharacter {
public:
    bool IsPlayer() const override { return true; }
};

inline std::shared_ptr<CharacterDataTarnwick> BotRecord(const char* body, float hp = 10) {
    auto d = Record(hp);
    d->FullBodyPrefab = body;
    d->BaseAttackRange = 1;
    d->BaseAttackClip = "punch";
    return d;
}

// The character world on the three-room navigation mesh (floor top at
// y = 0, rooms along x), with bots spawned from their templates.
class BotWorld : public characters_test::CharacterWorld {
public:
    BotWorld() {
        level = world.NewObject("Level");
        testing_support::ThreeRoomNavMesh::Build(level);
    }

    // Taken from the pool as the roster does: placed, reset, given its record; not yet in play.
    // Without clips the body stands still and a test raises the clip events itself.
    template <class T>
    T* Spawn(const char* templateName, glm::vec3 at, std::shared_ptr<CharacterDataTarnwick> record, bool clips = false) {
        auto* prefab = engine::PrefabRegistry::GetTemplate(templateName)->GetComponent<BotTarnwick>();
        T* bot = pool->SpawnObject<T>(prefab, at, nullptr);
        bot->ResetAllState(at);
        bot->SetData(std::move(record), false);
        if (clips) return bot;
        if (auto* animator = bot->currentFullBodyModel->template GetComponent<engine::Animator>()) animator->SetEnabled(false);
        return bot;
    }
    BotSeekerTarnwick* Seeker(glm::vec3 at, float hp = 10) {
        return Spawn<BotSeekerTarnwick>("BotSeeker", at, BotRecord("SeekerPumpkinFullBody", hp));
    }
    BotHiderTarnwick* Hider(glm::vec3 at, float hp = 10) {
        return Spawn<BotHiderTarnwick>("BotHider", at, BotRecord("HiderFullBody", hp));
    }
    // A seeker past its blindfold, in play.
    BotSeekerTarnwick* HuntingSeeker(glm::vec3 at) {
        BotSeekerTarnwick* s = Seeker(at);
        s->StartPlay();
        world.Advance(ConstantsTarnwick::TIME_BLIND_FOLD + 0.05);
        return s;
    }

    // The game controller with its roster, a game in play; with a user team
    // the controller also gets a player of that team.
    struct Game {
        GamePlayControllerTarnwick* controller = nullptr;
        GameCharactersControllerTarnwick* roster = nullptr;
    };
    Game MakeGame() {
        engine::GameObject* g = world.NewObject("GamePlayController");
        Game game;
        game.controller = g->AddComponent<GamePlayControllerTarnwick>();
        game.roster = world.NewObject("Roster", &g->transform())->AddComponent<GameCharactersControllerTarnwick>();
        game.controller->charactersController = game.roster;
        game.controller->IsPlaying = true;
        return game;
    }
    // The user's side as the bots read it (through the game controller's player).
    void UserTeam(Team team) {
        if (!controller_) controller_ = MakeGame().controller;
        if (!user_) {
            engine::GameObject* g = world.NewObject("Player");
            g->SetActive(false);  // only its side is read
            user_ = g->AddComponent<PlayerTarnwick>();
            controller_->player = user_;
        }
        user_->CurrentTeam = team;
    }

    // A bare fighter (no body) of the team standing at pos, in play, with plenty of hit points.
    template <class T = TestCharacter>
    T* Opponent(glm::vec3 at, Team team) {
        engine::GameObject* g = world.NewObject(team == Team::Hider ? "HiderTarget" : "SeekerTarget");
        g->SetLayer(team == Team::Hider ? characters_test::L::HIDER_LAYER : characters_test::L::SEEKER_LAYER);
        g->SetTag(TagNamesTarnwick::Attackable);
        g->transform().SetPosition(at);
        auto* capsule = g->AddComponent<engine::CapsuleCollider>();
        capsule->SetRadius(0.4f);
        capsule->SetCenter({0, 1, 0});
        T* c = g->template AddComponent<T>();
        c->CurrentTeam = team;
        c->SetData(Record(1000), false);
        c->ResetAllState(at);
        c->isActiving = true;
        return c;
    }

    static float Distance(const CharacterTarnwick* c, glm::vec3 p) { return glm::distance(c->transform().position(), p); }
    static glm::vec3 Destination(const BotTarnwick* b) { return b->mover->navMeshAgent->destination(); }

    engine::GameObject* level = nullptr;

private:
    GamePlayControllerTarnwick* controller_ = nullptr;
    PlayerTarnwick* user_ = nullptr;
};

}  // namespace bots_test
