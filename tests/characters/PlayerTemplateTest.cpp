/*
 * Checks the player prefab itself: the records it takes from the catalog and the way its parts are
 * wired together. The fixture has already built one player and given it a hand-made hider record,
 * so the catalog test builds a second one.
 */
#include <gtest/gtest.h>

#include "characters/CharacterModelTarnwick.h"
#include "content/models/PlayerTemplateTarnwick.h"
#include "data/CatalogLoaderTarnwick.h"
#include "engine/physics/CharacterController.h"
#include "tests/characters/PlayerWorld.h"

using namespace player_test;

namespace {
class PlayerTemplateTest : public PlayerWorld {};
}  // namespace

TEST_F(PlayerTemplateTest, ThePlayerTakesItsRecordsFromTheCatalog) {
    CatalogLoaderTarnwick::Register(CatalogLoaderTarnwick::ResolveContentRoot(""));
    // Instantiated after Register, so that the catalog's records are there to be taken. The
    // fixture's own player would not do, as its hider record was overwritten by hand.
    auto* p = engine::Instantiate(*engine::PrefabRegistry::Get("Player"))->GetComponent<PlayerTarnwick>();
    ASSERT_NE(p->hunterModelData, nullptr);
    EXPECT_TRUE(p->hunterModelData->IsHuman);
    EXPECT_EQ(p->hunterModelData->ArmPrefab, "HiderArms");
    EXPECT_GT(p->hunterModelData->PlayerHPMultiply, 1.0f) << "the player's hider record, not the bots'";
    EXPECT_GT(p->hunterModelData->HealNum, 0.0f);
    ASSERT_NE(p->rangedWeaponData, nullptr);
    EXPECT_FALSE(p->rangedWeaponData->IsMeele);
    EXPECT_GT(p->rangedWeaponData->BulletNum, 0);
}

TEST_F(PlayerTemplateTest, TheTemplateWiresTheMoverRotatorAndHolders) {
    PlayerMoverTarnwick* mover = player->Mover();
    PlayerRotatorTarnwick* rotator = player->Rotator();
    ASSERT_NE(mover, nullptr);
    ASSERT_NE(rotator, nullptr);
    ASSERT_NE(mover->navMeshAgent, nullptr);
    EXPECT_FALSE(mover->navMeshAgent->updateRotation) << "only the rotator turns the body";
    ASSERT_NE(mover->characterController, nullptr);
    EXPECT_FALSE(mover->characterController->enabled()) << "off until a jump";
    ASSERT_NE(player->mainCollider, nullptr);
    // A CharacterController is itself a collider, and this one is off outside jumps. The main
    // collider must be another one, or the player could not be hit while walking.
    EXPECT_NE(player->mainCollider, static_cast<engine::Collider*>(mover->characterController));
    EXPECT_EQ(player->gameObject()->tag(), TagNamesTarnwick::Attackable);
    EXPECT_EQ(mover->mainBody, rotator->horizontalRotator);
    // Turning and tilting are split over two nested transforms. The arms hang under the inner one
    // and follow both, while the full body is only required to hang under the outer one, which
    // turns.
    EXPECT_TRUE(rotator->verticalRotator->IsChildOf(rotator->horizontalRotator));
    EXPECT_TRUE(player->armParent->transform().IsChildOf(rotator->verticalRotator)) << "the arms tilt with the view";
    EXPECT_TRUE(player->fullBodyParent->transform().IsChildOf(rotator->horizontalRotator));
    EXPECT_EQ(player->groundCheckMask, L::MaskOf({L::DEFAULT, L::OBSTACLE_LAYER}));
    EXPECT_FALSE(player->useKeyboard);

    // The arms' first-person anchor sits on the view's pivot.
    StartHider(Gun());
    // The arm model comes with the role set-up, so it is looked at only after StartHider.
    ASSERT_NE(player->currentArmModel, nullptr);
    EXPECT_NEAR(glm::distance(player->currentArmModel->FpsCFT()->position(), rotator->verticalRotator->position()), 0.0f,
                1e-4f);
    EXPECT_NEAR(rotator->verticalRotator->position().y - player->transform().position().y,
                PlayerTemplateTarnwick::kEyeHeight, 1e-4f);
}
