// Fights at arm's length on a shipped level: a seeker bot next to the hider
// player strikes it, and the player's gun hits a seeker standing close.
#include <cmath>
#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

#include "characters/BotMoverTarnwick.h"
#include "characters/CharacterAttackerTarnwick.h"
#include "characters/PlayerMoverTarnwick.h"
#include "characters/PlayerRotatorTarnwick.h"
#include "data/WeaponDataTarnwick.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "game/vocabulary/ConstantsTarnwick.h"
#include "game/vocabulary/LayerConstantsTarnwick.h"
#include "tests/gameplay/GameWorldFixture.h"

namespace gameplay_test {
namespace {

constexpr int kFirstNormalLevel = 2;

class CloseCombatTest : public GameWorldTest {
protected:
    // Out of the fight: stands still and neither detects nor strikes.
    static void Freeze(CharacterTarnwick* c) {
        c->isActiving = false;
        if (c->attacker) c->attacker->Active(false);
        if (auto* bot = dynamic_cast<BotTarnwick*>(c); bot && bot->mover) bot->mover->StopMove();
    }

    // A hider game past the blindfold, every bot frozen, the player unable to shoot.
    void HiderGameInPlay() {
        LoadLevelRecord(kFirstNormalLevel);
        StartAs(Team::Hider);
        world.Advance(static_cast<double>(ConstantsTarnwick::TIME_BLIND_FOLD) + 0.5);
        ASSERT_TRUE(Game()->IsPlaying);
        ASSERT_TRUE(Player()->isActiving);
        for (Team team : {Team::Hider, Team::Seeker})
            for (CharacterTarnwick* bot : LivingBots(team)) Freeze(bot);
    }

    // Turns the player (body and gun) to face the horizontal `direction`, level.
    static void TurnPlayer(const glm::vec3& direction, float pitch = 0.0f) {
        PlayerRotatorTarnwick* rotator = Player()->rotator;
        ASSERT_NE(rotator, nullptr);
        rotator->targetHorizontalRotate = glm::degrees(std::atan2(direction.x, direction.z));
        rotator->targetVerticalRotate = pitch;
        rotator->horizontalRotator->SetLocalEulerAngles({0.0f, rotator->targetHorizontalRotate, 0.0f});
        rotator->verticalRotator->SetLocalEulerAngles({pitch, 0.0f, 0.0f});
    }

    // Turns the player towards an open spot `distance` metres away (the first
    // of the four quarter turns with no obstacle up to a metre beyond it) and
    // puts `bot` there; false when there is none.
    static bool PlaceInFrontOfPlayer(BotTarnwick* bot, float distance) {
        const glm::vec3 feet = Player()->transform().position();
        glm::vec3 direction{0.0f, 0.0f, 1.0f};
        using L = LayerConstantsTarnwick;
        for (int turn = 0; turn < 4; ++turn, direction = glm::vec3(-direction.z, 0.0f, direction.x)) {
            const glm::vec3 spot = feet + direction * distance;
            bool open = true;
            for (float height : {0.3f, 1.2f, 1.6f})
                open = open && !engine::Physics::Raycast(feet + glm::vec3(0, height, 0), direction, distance + 1.0f,
                                                         L::MaskOf({L::OBSTACLE_LAYER, L::DEFAULT}));
            if (!open || !bot->mover || !bot->mover->navMeshAgent || !bot->mover->navMeshAgent->Warp(spot)) continue;
            if (glm::distance(bot->transform().position(), spot) > 0.05f) continue;
            TurnPlayer(direction);
            return true;
        }
        return false;
    }
};

TEST_F(CloseCombatTest, ASeekerBotNextToTheHiderPlayerStrikesIt) {
    struct Case {
        const char* name;
        bool jumpFirst;  // the player has jumped and landed before the seeker comes
        float distance;  // metres
    };
    for (const Case& c : {Case{"standing, 1 m", false, 1.0f}, Case{"standing, 0.8 m", false, 0.8f},
                          Case{"after a jump, 1 m", true, 1.0f}}) {
        SCOPED_TRACE(c.name);
        HiderGameInPlay();
        if (c.jumpFirst) {
            Player()->Jump();
            world.Advance(2.0);
            ASSERT_FALSE(Player()->mover->IsJumping) << "the jump never ended";
        }
        Player()->isLockedAttack = true;  // the player must not kill the seeker first
        auto* seeker = dynamic_cast<BotTarnwick*>(LivingBots(Team::Seeker).front());
        ASSERT_NE(seeker, nullptr);
        ASSERT_TRUE(PlaceInFrontOfPlayer(seeker, c.distance));
        seeker->isActiving = true;
        seeker->attacker->Active(true);
        const float hp = Player()->curHP;
        EXPECT_TRUE(StepUntil([&] { return Player()->curHP < hp || !Player()->IsAlive; }, 60 * 5))
            << "a seeker " << c.distance << " m from the visible player struck nothing in 5 s (numAttack "
            << seeker->numAttack << ", the player's shape " << (Player()->mainCollider->enabled() ? "on" : "off") << ")";
        Game()->FinishGame(Team::Seeker);
        world.Advance(3.5);
    }
}

// Every shot the gun fires at a seeker it found lands, however close the
// seeker stands and however the player looks down at it: at arm's length the
// muzzle lies inside or beyond the seeker's face.
TEST_F(CloseCombatTest, EveryShotOfThePlayersGunLandsOnASeekerStandingClose) {
    struct Case {
        float distance;  // metres between the two
        float pitch;     // degrees, looking down when positive
    };
    for (const Case& c : {Case{1.0f, 0.0f}, Case{0.8f, 0.0f}, Case{0.6f, 0.0f}, Case{1.0f, 20.0f}, Case{0.8f, 20.0f},
                          Case{0.8f, 35.0f}}) {
        SCOPED_TRACE(testing::Message() << c.distance << " m, looking down " << c.pitch << " degrees");
        HiderGameInPlay();
        ASSERT_NE(Player()->rangedWeaponData, nullptr);
        Player()->EquipWeapon(Player()->rangedWeaponData, false);
        auto* seeker = dynamic_cast<BotTarnwick*>(LivingBots(Team::Seeker).front());
        ASSERT_NE(seeker, nullptr);
        ASSERT_TRUE(PlaceInFrontOfPlayer(seeker, c.distance));
        const glm::vec3 to = seeker->transform().position() - Player()->transform().position();
        TurnPlayer(glm::normalize(glm::vec3(to.x, 0.0f, to.z)), c.pitch);
        seeker->curHP = 1000.0f;  // survives every shot
        const float playerHp = Player()->curHP;
        // Shots counted by the magazine; what they dealt, by the hit points.
        int shots = 0;
        for (int frame = 0; frame < 60 * 3; ++frame) {
            const int bullets = Player()->curBulletNum;
            world.Step(1);
            if (Player()->curBulletNum < bullets) ++shots;
            if (Player()->curBulletNum == 0) Player()->Reloaded();
        }
        Player()->attacker->Active(false);
        world.Advance(0.5);  // the last bullet arrives
        EXPECT_GT(shots, 1) << "the gun's ray never found the seeker";
        EXPECT_FLOAT_EQ(1000.0f - seeker->curHP, static_cast<float>(shots) * Player()->attacker->damage)
            << shots << " shots";
        EXPECT_FLOAT_EQ(Player()->curHP, playerHp) << "the player's own shots met the player";
        Game()->FinishGame(Team::Seeker);
        world.Advance(3.5);
    }
}

}  // namespace
}  // namespace gameplay_test
