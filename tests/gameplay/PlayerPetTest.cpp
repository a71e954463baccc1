// The player's pet on the main scene: an equipped pet follows the player in
// the next game; with none equipped the follower stays empty.
#include <glm/geometric.hpp>

#include "characters/PetModelTarnwick.h"
#include "characters/PetTarnwick.h"
#include "tests/gameplay/GameWorldFixture.h"

namespace gameplay_test {
namespace {

class PlayerPetTest : public GameWorldTest {};

TEST_F(PlayerPetTest, AnEquippedPetFollowsThePlayerInTheNextGameAndNoneShowsNothing) {
    PetTarnwick* pet = Player()->pet;
    ASSERT_NE(pet, nullptr) << "the main scene's player has its follower";
    auto pets = Data()->GetListShopData(InventoryType::Pet);
    ASSERT_NE(pets, nullptr);
    ASSERT_FALSE(pets->datas.empty());

    LoadLevelRecord(2);
    StartAs(Team::Hider);
    EXPECT_FALSE(pet->isSettedUp) << "the first run wears no pet";
    EXPECT_EQ(pet->model, nullptr);

    Data()->UnLockSkin(pets->datas.front());  // owned and equipped, as the shop does
    Player()->BeKilled(nullptr);
    world.Advance(3.5);
    LoadLevelRecord(2);
    StartAs(Team::Seeker);
    ASSERT_TRUE(pet->isSettedUp);
    ASSERT_NE(pet->model, nullptr);
    EXPECT_TRUE(pet->model->gameObject()->activeInHierarchy());
    EXPECT_LE(glm::distance(pet->transform().position(), Player()->transform().position()), 1.5f)
        << "placed beside the player";
}

}  // namespace
}  // namespace gameplay_test
