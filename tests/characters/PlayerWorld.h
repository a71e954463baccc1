#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "characters/CharacterSoundTarnwick.h"
#include "characters/PlayerMoverTarnwick.h"
#include "characters/PlayerRotatorTarnwick.h"
#include "characters/PlayerTarnwick.h"
#include "data/LevelDataVelmora.h"
#include "engine/core/Prefab.h"
#include "engine/input/InputSystem.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/render/Camera.h"
#include "engine/render/CameraBrain.h"
#include "engine/render/VirtualCamera.h"
#include "fmt/format.h"
#include "game/GamePlayControllerTarnwick.h"
#include "input/CameraControllerTarnwick.h"
#include "input/DragController.h"
#include "input/NewJoystickController.h"
#include "tests/characters/CharacterWorld.h"
#include "tests/support/ThreeRoomNavMesh.h"

namespace player_test {

using characters_test::L;

// A sink that keeps the footstep loop's state and the one-shots played.
class PlayerSounds : public CharacterSoundTarnwick {
public:
    struct RecordedLoop : Loop {
        PlayerSounds* owner;
        explicit RecordedLoop(PlayerSounds* o) : owner(o) {}
        void SetClip(const std::string&) override {}
        void Play() override { owner->stepsPlaying = true; }
        void Pause() override { owner->stepsPlaying = false; }
        void UnPause() override { owner->stepsPlaying = true; }
    };
    std::unique_ptr<Loop> PlayLoop(const std::string&, engine::Transform&, float) override {
        stepsPlaying = true;
        return std::make_unique<RecordedLoop>(this);
    }
    void PlayOneShot(const std::string& clip, const glm::vec3&, float) override { oneShots.push_back(clip); }

    bool stepsPlaying = false;
    std::vector<std::string> oneShots;
};

// The player's template in a world with the kit, a floor with the three
// rooms' navigation mesh (the player starts in the middle room), a camera
// rig of two set-ups blending over 1 s (the start sequence's camera change
// is then 0.8 s) and, when asked for, the game controller. Every one of the
// player's six events is recorded as a line, in order.
class PlayerWorld : public characters_test::CharacterWorld {
public:
    static constexpr float kCameraChange = 0.8f;

    PlayerWorld() {
        testing_support::ThreeRoomNavMesh::Build(world.NewObject("Level"));
        engine::GameObject* cam = world.NewObject("Main Camera");
        cam->AddComponent<engine::Camera>();
        brain = cam->AddComponent<engine::CameraBrain>();
        brain->defaultBlendTime = 1.0f;
        engine::GameObject* rigObject = world.NewObject("CameraController");
        rigObject->SetActive(false);
        rig = rigObject->AddComponent<CameraControllerTarnwick>();
        for (int i = 0; i < 2; ++i) {
            auto* v = world.NewObject("Setup")->AddComponent<engine::VirtualCamera>();
            setups.push_back(v);
            rig->cameras.push_back(v);
        }
        rigObject->SetActive(true);

        player = engine::Instantiate(*engine::PrefabRegistry::Get("Player"))->GetComponent<PlayerTarnwick>();
        player->soundSink = &sounds;
        player->hunterModelData = HiderRecord();
        Record();
        world.Step();
    }


    static std::shared_ptr<CharacterDataTarnwick> HiderRecord() {
        auto d = characters_test::Record(4);
        d->DisplayName = "Hider";
        d->IsHuman = true;
        d->FullBodyPrefab = "HiderFullBody";
        d->ArmPrefab = "HiderArms";
        d->PlayerHPMultiply = 4;  // 16 hit points
        d->HealNum = 3;
        d->BaseAttackClip = "punch";
        return d;
    }
    static std::shared_ptr<CharacterDataTarnwick> SeekerRecord() {
        auto d = characters_test::Record(10);
        d->DisplayName = "Pumpkin";
        d->IsHuman = false;
        d->FullBodyPrefab = "SeekerPumpkinFullBody";
        d->ArmPrefab = "SeekerPumpkinArms";
        d->PlayerHPMultiply = 3;
        d->HealNum = 1;
        d->BaseAttackClip = "punch";
        return d;
    }
    static std::shared_ptr<WeaponDataTarnwick> Gun(int bullets = 12, float reload = 1.5f) {
        auto w = characters_test::Weapon(false, bullets, 2, 14, 0.1f, {1});
        w->ReloadTime = reload;
        w->HandRunAnimator = "ArmsPistol";
        w->FullBRunAnimator = "FullBodyPistol";
        w->AttackClip = "gunshot";
        return w;
    }

    // A game controller that is playing a level (a tutorial when asked).
    GamePlayControllerTarnwick* Controller(bool tutorial = false) {
        game = world.NewObject("GamePlayController")->AddComponent<GamePlayControllerTarnwick>();
        game->player = player;
        game->CurrentLevelData = std::make_shared<LevelDataVelmora>();
        game->CurrentLevelData->IsTutorial = tutorial;
        game->IsPlaying = true;
        return game;
    }

    // The role set-up, the reset at the start point and the start sequence, as the controller runs them.
    void StartHider(std::shared_ptr<WeaponDataTarnwick> weapon, glm::vec3 at = {0, 0, 0}) {
        player->SetHiderRole(std::move(weapon));
        player->ResetAllState(at);
        player->StartPlay();
    }
    void StartSeeker(glm::vec3 at = {0, 0, 0}) {
        player->SetSeekerRole(SeekerRecord());
        player->ResetAllState(at);
        player->StartPlay();
    }
    // A hider past the start sequence (attacks unlocked).
    void InPlayHider(std::shared_ptr<WeaponDataTarnwick> weapon) {
        StartHider(std::move(weapon));
        world.Advance(5.1);
        ASSERT_TRUE(player->isActiving);
        ASSERT_FALSE(player->isLockedAttack);
    }

    void Record() {
        PlayerTarnwick::OnSkillCollect.Set([this](BoosterType t) { events.push_back("Skill " + ToString(t)); });
        PlayerTarnwick::OnHPChange.Set(
            [this](float hp, float max) { events.push_back(fmt::format("HP {}/{}", hp, max)); });
        PlayerTarnwick::OnBulletChange.Set(
            [this](int n, int size) { events.push_back(fmt::format("Bullet {}/{}", n, size)); });
        PlayerTarnwick::OnReload.Set([this](float t) { events.push_back(fmt::format("Reload {}", t)); });
        PlayerTarnwick::OnWeaponChange.Set([this](Team team, std::shared_ptr<WeaponDataTarnwick> w) {
            events.push_back(fmt::format("Weapon {} {}", ToString(team), w ? w->DisplayName : "none"));
        });
        PlayerTarnwick::TurnOnHand.Set([this](int hand) { events.push_back(fmt::format("Hand {}", hand)); });
    }
    // Events recorded since the last call.
    std::vector<std::string> TakeEvents() {
        std::vector<std::string> out;
        out.swap(events);
        return out;
    }

    engine::InputSystem input{&world.engine()};
    PlayerSounds sounds;
    engine::CameraBrain* brain = nullptr;
    CameraControllerTarnwick* rig = nullptr;
    std::vector<engine::VirtualCamera*> setups;
    GamePlayControllerTarnwick* game = nullptr;
    PlayerTarnwick* player = nullptr;
    std::vector<std::string> events;
};

}  // namespace player_test
