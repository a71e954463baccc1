/*
 * Checks how bots look: the colours, sprites and scan layers that depend on whether a bot is on
 * the user's side, and the parts their templates bring along. The first test sets the user's side
 * and then spawns bots through the fixture. The second instantiates the templates directly,
 * without a reset or a record, so it sees what the template itself provides.
 */
#include <gtest/gtest.h>

#include "characters/CharacterFullBodyModelTarnwick.h"
#include "characters/ModelRendererTarnwick.h"
#include "content/models/BotTemplatesTarnwick.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture2D.h"
#include "input/ObjectLookAtCameraController.h"
#include "tests/characters/BotWorld.h"

using namespace bots_test;

namespace {

class BotLooksTest : public BotWorld {
public:
    // Seekers and hiders spawn on opposite sides of x = 0. The cast gives both branches of the
    // conditional a common type, since pointers to two sibling classes do not convert to each
    // other.
    BotTarnwick* Bot(Team team) {
        return team == Team::Seeker ? static_cast<BotTarnwick*>(Seeker({-2, 0, -3})) : Hider({2, 0, -3});
    }
};

TEST_F(BotLooksTest, BotsOfTheUsersSideLookLikeAlliesAndTheOthersLikeEnemies) {
    const glm::vec4 green{0, 1, 0, 1}, red{1, 0, 0, 1};
    struct Case {
        Team user, bot;
        bool ally;
    };
    // All four pairings are listed because the look follows from comparing the two teams: a seeker
    // bot is an ally in one row and an enemy in another.
    const Case cases[] = {{Team::Hider, Team::Hider, true},
                          {Team::Hider, Team::Seeker, false},
                          {Team::Seeker, Team::Seeker, true},
                          {Team::Seeker, Team::Hider, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE("user " + ToString(c.user) + ", bot " + ToString(c.bot));
        // The side is set before the bot is spawned, so the bot finds it whenever it picks its
        // colours.
        UserTeam(c.user);
        BotTarnwick* bot = Bot(c.bot);
        EXPECT_EQ(bot->CurrentTeam, c.bot);
        EXPECT_EQ(bot->miniMapIcon->color(), c.ally ? green : red);
        EXPECT_EQ(bot->miniMapIcon->enabled(), c.ally);  // enemies stay off the mini-map
        ASSERT_EQ(bot->hpBarSprite.size(), 2u);
        // Index 0 holds the ally bar and index 1 the enemy bar, an order the template test below
        // checks by colour.
        EXPECT_EQ(bot->hpBarImage->sprite(), bot->hpBarSprite[c.ally ? 0 : 1]);
        EXPECT_TRUE(bot->hpBar->parent()->gameObject()->activeSelf());
        EXPECT_FALSE(bot->deadMiniMapIcon->activeSelf());

        // The scan puts the body on the see-through layer of its side, and back.
        GamePlayControllerTarnwick::TurnOnOffScan.Invoke(true);
        ModelRendererTarnwick* renderer = bot->currentFullBodyModel->MainRenderer();
        EXPECT_EQ(renderer->scanLayer(), c.ally ? LayerConstantsTarnwick::ALWAY_ON_TOP_ALLY
                                                : LayerConstantsTarnwick::ALWAY_ON_TOP_ENEMY);
        GamePlayControllerTarnwick::TurnOnOffScan.Invoke(false);
        EXPECT_EQ(renderer->scanLayer(), LayerConstantsTarnwick::DEFAULT);
    }
}

TEST_F(BotLooksTest, TheBotTemplatesCarryTheirPartsOnTheirTeamsLayer) {
    struct Case {
        const char* name;
        Team team;
        int layer;
    };
    const Case cases[] = {{"BotHider", Team::Hider, LayerConstantsTarnwick::HIDER_LAYER},
                          {"BotSeeker", Team::Seeker, LayerConstantsTarnwick::SEEKER_LAYER}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::GameObject* g = engine::Instantiate(*engine::PrefabRegistry::Get(c.name));
        ASSERT_NE(g, nullptr);
        auto* bot = g->GetComponent<BotTarnwick>();
        ASSERT_NE(bot, nullptr);
        // Compares two truths, so the hider template must carry the hider class and the seeker
        // template must not.
        EXPECT_EQ(c.team == Team::Hider, dynamic_cast<BotHiderTarnwick*>(bot) != nullptr);
        EXPECT_EQ(g->layer(), c.layer);
        EXPECT_TRUE(g->CompareTag(TagNamesTarnwick::Attackable));
        // The cast yields null both for a missing collider and for one of another shape, so this
        // one check covers both.
        EXPECT_NE(dynamic_cast<engine::CapsuleCollider*>(bot->mainCollider), nullptr);
        ASSERT_NE(bot->mover, nullptr);
        ASSERT_NE(bot->mover->navMeshAgent, nullptr);
        EXPECT_GT(bot->mover->walkRadius, 0.0f);
        // The two delays bound the wait between destinations, so the lower one must not exceed the
        // upper.
        EXPECT_LE(bot->minTimeDelayChangeDestination, bot->maxTimeDelayChangeDestination);
        EXPECT_GT(bot->mover->navMeshAgent->angularSpeed(), 0.0f);
        // The bar: a part of its own that faces the camera; full at the start.
        ASSERT_NE(bot->hpBar, nullptr);
        engine::Transform* bar = bot->hpBar->parent();
        // The bar needs its own transform: if it were the root, turning it to the camera would
        // turn the whole bot.
        ASSERT_NE(bar, &g->transform());
        EXPECT_NE(bar->gameObject()->GetComponent<ObjectLookAtCameraController>(), nullptr);
        EXPECT_GT(bar->localPosition().y, 2.0f);  // above the head
        ASSERT_EQ(bot->hpBarSprite.size(), 2u);
        // One corner pixel stands for each sprite. Comparing its red and green channels, not exact
        // values, leaves the shade free to change.
        const glm::vec4 ally = bot->hpBarSprite[0]->GetPixel(0, 0), enemy = bot->hpBarSprite[1]->GetPixel(0, 0);
        EXPECT_GT(ally.g, ally.r);
        EXPECT_GT(enemy.r, enemy.g);
        // The markers: lying flat high above, on the mini-map layer; the dead one hidden.
        ASSERT_NE(bot->miniMapIcon, nullptr);
        EXPECT_EQ(bot->miniMapIcon->gameObject()->layer(), BotTemplatesTarnwick::kMiniMapLayer);
        // A forward y of -1 points straight down; -0.99 allows a tilt of about 8 degrees.
        EXPECT_LT(bot->miniMapIcon->transform().forward().y, -0.99f);  // seen from above
        EXPECT_GT(bot->miniMapIcon->transform().position().y, 3.0f);  // over the walls
        ASSERT_NE(bot->deadMiniMapIcon, nullptr);
        EXPECT_EQ(bot->deadMiniMapIcon->layer(), BotTemplatesTarnwick::kMiniMapLayer);
        EXPECT_FALSE(bot->deadMiniMapIcon->activeSelf());
        // Destroyed at once, so the next template is checked without this bot in the scene.
        engine::DestroyImmediate(g);
    }
}

}  // namespace
