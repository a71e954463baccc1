#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>
#include <string>
#include <vector>

#include "engine/core/Prefab.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Image.h"
#include "engine/ui/Outline.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/SpriteFactory.h"
#include "engine/ui/Text.h"
#include "foundation/AnimHelper.h"
#include "foundation/BouncingAnim.h"
#include "foundation/ClockWiseAnimation.h"
#include "foundation/ComboEffect.h"
#include "foundation/FadingSpriteRenderer.h"
#include "foundation/GetPointBar.h"
#include "foundation/JumpAndShakeAnim.h"
#include "foundation/JumpIcon.h"
#include "foundation/NotificationAnim.h"
#include "foundation/PoolObjects.h"
#include "foundation/UpDownAnimation.h"
#include "tests/support/TestWorld.h"

using namespace FerroExtension;
using testing_support::WorldTest;

namespace {

// Frames of 1 ms, for checks at the ends of steep eases.
constexpr int kFineFrameRate = 1000;

// A component on a fresh object, added while the object is inactive so that
// its fields can be set before its creation step runs.
template <class T, class Setup>
T* Make(testing_support::TestWorld& world, const std::string& name, Setup setup) {
    engine::GameObject* go = world.NewObject(name);
    go->SetActive(false);
    T* c = go->AddComponent<T>();
    setup(*c);
    go->SetActive(true);
    return c;
}

using ComboTest = WorldTest;

TEST_F(ComboTest, TheCountPicksTheTierAndTheTextReadsItsValue) {
    std::vector<std::shared_ptr<engine::Sprite>> sprites;
    for (int i = 0; i < ComboEffect::kTiers; ++i) sprites.push_back(engine::SpriteFactory::Circle(8 + i));
    engine::Image* image = nullptr;
    engine::Text* text = nullptr;
    ComboEffect* combo = Make<ComboEffect>(world, "Combo", [&](ComboEffect& c) {
        image = c.gameObject()->AddComponent<engine::Image>();
        text = engine::GameObject::Create("Count", &c.transform())->AddComponent<engine::Text>();
        c.comboImage = image;
        c.comboText = text;
        for (int i = 0; i < ComboEffect::kTiers; ++i) {
            c.comboSprites[i] = sprites[i];
            c.comboColors[i] = glm::vec4(0.1f * static_cast<float>(i + 1), 0, 0, 1);
        }
    });
    world.Step();
    EXPECT_FALSE(combo->gameObject()->activeSelf());  // hidden at start

    const struct {
        int count;
        int tier;
        const char* text;
    } cases[] = {{0, 0, "x0"},     {49, 0, "x49"},   {50, 1, "x50"},   {99, 1, "x99"},  {100, 2, "x100"},
                 {149, 2, "x149"}, {150, 3, "x150"}, {299, 3, "x299"}, {300, 4, "x300"}, {1000, 4, "x1000"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.count);
        combo->ShowCombo(c.count);
        EXPECT_TRUE(combo->gameObject()->activeSelf());
        EXPECT_EQ(image->sprite(), sprites[c.tier]);
        EXPECT_FLOAT_EQ(text->color().r, 0.1f * static_cast<float>(c.tier + 1));
        EXPECT_EQ(text->text(), c.text);
    }
}

TEST_F(ComboTest, ItPopsAndHidesOnGameTimeAndANewShowingStartsOver) {
    engine::Time::SetTargetFrameRate(kFineFrameRate);
    ComboEffect* combo = Make<ComboEffect>(world, "Combo", [](ComboEffect& c) {
        c.scale = 1.5f;
        c.timeScale = 0.2f;
        c.timeShow = 1.0f;
    });
    combo->ShowCombo(7);  // before its Start: stays up
    world.Advance(0.2);
    EXPECT_NEAR(combo->transform().localScale().x, 1.5f, 0.02f);
    world.Advance(1.0);
    combo->ShowCombo(8);  // 0.2 s before it would hide
    world.Advance(0.5);
    EXPECT_TRUE(combo->gameObject()->activeSelf());
    EXPECT_NEAR(combo->transform().localScale().x, 1.0f, 0.02f);
    world.Advance(1.0);
    EXPECT_FALSE(combo->gameObject()->activeSelf());  // 0.2 + 0.2 + 1.0 after the second showing

    combo->ShowCombo(9);
    engine::Time::SetTimeScale(0);  // the waits stop with the game
    world.Advance(3.0);
    EXPECT_TRUE(combo->gameObject()->activeSelf());
}

// An icon template of the pool, and a bar at (500, 300) whose target icon sits at (900, 700).
class GetPointBarTest : public WorldTest {
protected:
    GetPointBarTest() {
        world.NewObject("PoolObjects")->AddComponent<Common::PoolObjects>();
        engine::Prefab* prefab = engine::PrefabRegistry::Register("CoinIcon", [](engine::GameObject& root) {
            root.AddComponent<Common::RecylableObject>();
        });
        bar = world.NewObject("Bar")->AddComponent<UI::GetPointBar>();
        bar->iconPrefab = prefab->Template()->GetComponent<Common::RecylableObject>();
        target = world.NewObject("Target", &bar->transform());
        target->transform().SetPosition({900, 700, 0});
        bar->icon = &target->transform();
    }
    std::size_t IconsUnderBar() const {
        std::size_t n = 0;
        for (std::size_t i = 0; i < bar->transform().childCount(); ++i)
            if (bar->transform().GetChild(i)->gameObject()->activeSelf() &&
                bar->transform().GetChild(i)->gameObject() != target)
                ++n;
        return n;
    }
    UI::GetPointBar* bar = nullptr;
    engine::GameObject* target = nullptr;
};

TEST_F(GetPointBarTest, NoIconsSpawnsNothingAndFinishesAtOnce) {
    int steps = 0, finishes = 0;
    bar->PlayGetPointEffect({500, 300, 0}, 0, [&] { ++steps; }, [&] { ++finishes; });
    EXPECT_EQ(finishes, 1);
    EXPECT_EQ(IconsUnderBar(), 0u);
    world.Advance(2.0);
    EXPECT_EQ(steps, 0);
    EXPECT_EQ(finishes, 1);
}

TEST_F(GetPointBarTest, EveryIconArrivesAtTheTargetBeforeTheFinish) {
    engine::Time::SetTimeScale(0);  // real time throughout
    int steps = 0, finishes = 0, stepsAtFinish = -1;
    bar->PlayGetPointEffect({500, 300, 0}, 3, [&] { ++steps; }, [&] {
        ++finishes;
        stepsAtFinish = steps;
    });
    EXPECT_EQ(IconsUnderBar(), 3u);
    EXPECT_EQ(bar->IconsInFlight(), 3);
    world.Advance(0.3);
    EXPECT_EQ(finishes, 0);
    world.Advance(3.0);  // the slowest icon: at most 1.2 s hop + 0.5 s flight
    EXPECT_EQ(steps, 3);
    EXPECT_EQ(finishes, 1);
    EXPECT_EQ(stepsAtFinish, 3);
    EXPECT_EQ(bar->IconsInFlight(), 0);
    EXPECT_EQ(IconsUnderBar(), 0u);  // all back in the pool
    EXPECT_NEAR(target->transform().localScale().x, 1.0f, 1e-4f);  // its pulse is over
}

TEST(AnimHelperNames, AnElementNamedNonFadeAnywhereIsLeftAlone) {
    testing_support::TestWorld world;
    const struct {
        const char* name;
        bool fades;
    } cases[] = {{"non_fade_title", false}, {"title_non_fade_glow", false}, {"title_non_fade", false},
                 {"non_fade", false},       {"Title", true},                {"non-fade", true},
                 {"nonfade", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        engine::GameObject* go = world.NewObject(c.name);
        auto* image = go->AddComponent<engine::Image>();
        image->SetAlpha(0.7f);
        UI::Animation::AnimHelper::Fade(*go, 1.0f, 0.0f, 0.5f);
        EXPECT_FLOAT_EQ(image->alpha(), c.fades ? 1.0f : 0.7f);
        world.Advance(0.5);
        EXPECT_NEAR(image->alpha(), c.fades ? 0.0f : 0.7f, 1e-4f);
    }
}

TEST(AnimHelperParts, FadeAllFadesTheElementAndItsChildrenButNotDeeper) {
    testing_support::TestWorld world;
    engine::GameObject* panel = world.NewObject("Panel");
    auto* panelImage = panel->AddComponent<engine::Image>();
    engine::GameObject* label = world.NewObject("Label", &panel->transform());
    auto* text = label->AddComponent<engine::Text>();
    auto* outline = label->AddComponent<engine::Outline>();
    engine::GameObject* skipped = world.NewObject("Badge_non_fade", &panel->transform());
    auto* skippedImage = skipped->AddComponent<engine::Image>();
    engine::GameObject* grandchild = world.NewObject("Icon", &label->transform());
    auto* deepImage = grandchild->AddComponent<engine::Image>();

    UI::Animation::AnimHelper::FadeAll(*panel, 0.0f, 1.0f, 1.0f);
    world.Advance(0.5);
    EXPECT_NEAR(panelImage->alpha(), 0.5f, 0.03f);  // linear
    EXPECT_NEAR(text->alpha(), 0.5f, 0.03f);
    EXPECT_NEAR(outline->effectColor.a, 0.5f, 0.03f);
    EXPECT_FLOAT_EQ(skippedImage->alpha(), 1.0f);
    EXPECT_FLOAT_EQ(deepImage->alpha(), 1.0f);

    UI::Animation::AnimHelper::FadeAll(*panel, 1.0f, 0.0f, 1.0f);  // ends the first fade
    world.Advance(1.0);
    EXPECT_NEAR(panelImage->alpha(), 0.0f, 1e-4f);
    EXPECT_NEAR(text->alpha(), 0.0f, 1e-4f);

    engine::Time::SetTimeScale(0);  // game time: a paused game holds the fade
    UI::Animation::AnimHelper::FadeAll(*panel, 1.0f, 0.0f, 1.0f);
    world.Advance(1.0);
    EXPECT_FLOAT_EQ(panelImage->alpha(), 1.0f);
}

TEST(ClockWise, TheNeedlesAngleGivesTheMultiplier) {
    testing_support::TestWorld world;
    auto* clock = world.NewObject("Needle")->AddComponent<UI::Animation::ClockWiseAnimation>();
    clock->StopClock();
    const struct {
        float degrees;
        int multiplier;
    } cases[] = {{89, 2}, {60, 2}, {52, 3}, {0, 3}, {-23, 3}, {-24, 2}, {-25, 4}, {-50, 4}, {-73, 4}, {-75, 5}, {-89, 5}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.degrees);
        clock->transform().SetLocalEulerAngles({0, 0, c.degrees});
        EXPECT_EQ(clock->GetMultiplyByAngle(), c.multiplier);
    }
}

TEST(ClockWise, ItSwingsOnRealTimeAndRestartsAtPlus89WhenEnabledAgain) {
    testing_support::TestWorld world;
    engine::Time::SetTimeScale(0);
    auto* clock = world.NewObject("Needle")->AddComponent<UI::Animation::ClockWiseAnimation>();
    EXPECT_EQ(clock->GetMultiplyByAngle(), 2);  // starts at +89
    world.Advance(0.5);
    EXPECT_EQ(clock->GetMultiplyByAngle(), 5);  // one swing down: -89
    world.Advance(0.25);
    EXPECT_EQ(clock->GetMultiplyByAngle(), 3);  // on the way back, upright
    clock->gameObject()->SetActive(false);
    clock->gameObject()->SetActive(true);
    EXPECT_NEAR(glm::degrees(glm::angle(clock->transform().localRotation())), 89.0f, 0.01f);
}

TEST(Bouncing, TheXScaleOvershootsAndWeakensThenRests) {
    testing_support::TestWorld world;
    engine::Time::SetTargetFrameRate(kFineFrameRate);
    engine::Time::SetTimeScale(0);  // looping: real time
    auto* bounce = world.NewObject("Icon")->AddComponent<BouncingAnim>();
    EXPECT_TRUE(bounce->played);
    // Ends of the bounces, seconds after start: 0.2, 0.333, 0.422, 0.481, 0.521.
    const struct {
        double at;
        float x, y;
    } cases[] = {{0.2, 1.5f, 0.5f}, {0.1333, 0.6667f, 1.3333f}, {0.0889, 1.2222f, 0.7778f},
                 {0.0593, 0.8519f, 1.1481f}, {0.0395, 1.0f, 1.0f}};
    for (const auto& c : cases) {
        world.Advance(c.at);
        EXPECT_NEAR(bounce->transform().localScale().x, c.x, 0.06f);
        EXPECT_NEAR(bounce->transform().localScale().y, c.y, 0.06f);
    }
    bounce->StopAnim();
    EXPECT_EQ(bounce->transform().localScale(), glm::vec3(1.0f));
    bounce->AutoSetUp();
    EXPECT_FALSE(bounce->played);
}

TEST(Notification, StopLeavesItAtTheTargetScaleWhereItWasCreated) {
    testing_support::TestWorld world;
    engine::Time::SetTargetFrameRate(kFineFrameRate);
    engine::GameObject* go = world.NewObject("Notice");
    go->transform().SetLocalPosition({5, 6, 0});
    go->SetActive(false);
    auto* notice = go->AddComponent<NotificationAnim>();
    go->SetActive(true);
    EXPECT_EQ(go->transform().localScale(), glm::vec3(2, 0.5f, 1));
    world.Advance(0.5);
    EXPECT_NEAR(go->transform().localPosition().y, 16.0f, 0.3f);
    EXPECT_NEAR(go->transform().localScale().x, 1.0f, 0.02f);
    world.Advance(0.5);
    EXPECT_NEAR(go->transform().localPosition().y, 6.0f, 0.3f);
    EXPECT_NEAR(go->transform().localScale().x, 2.0f, 0.02f);
    notice->StopEffect();
    world.Advance(0.3);
    EXPECT_EQ(go->transform().localScale(), glm::vec3(1, 1, 1));
    EXPECT_EQ(go->transform().localPosition(), glm::vec3(5, 6, 0));
}

TEST(Fading, ZeroAndOneLoopsBothPlayOnceAndMinusOneForever) {
    testing_support::TestWorld world;
    const struct {
        int loop;
        bool stillFadingAfterThreePasses;
    } cases[] = {{0, false}, {1, false}, {-1, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.loop);
        auto* fading = Make<UI::FadingSpriteRenderer>(world, "Glow", [&](UI::FadingSpriteRenderer& f) {
            f.gameObject()->AddComponent<engine::SpriteRenderer>();
            f.isAutoPlay = false;
        });
        auto* sr = fading->gameObject()->GetComponent<engine::SpriteRenderer>();
        fading->PlayEffect(c.loop);
        EXPECT_FLOAT_EQ(sr->color().a, 0.5f);
        world.Advance(1.0);
        EXPECT_NEAR(sr->color().a, 1.0f, 0.01f);
        world.Advance(5.5);  // well into the fourth pass
        if (c.stillFadingAfterThreePasses)
            EXPECT_LT(sr->color().a, 0.99f);
        else
            EXPECT_NEAR(sr->color().a, 0.5f, 1e-4f);  // one pass ends back at `fade`
        fading->StopEffect();
        EXPECT_FLOAT_EQ(sr->color().a, 1.0f);
        world.Advance(0.5);
        EXPECT_FLOAT_EQ(sr->color().a, 1.0f);
    }
}

TEST(UpDown, ItBobsAroundWhereItStarted) {
    testing_support::TestWorld world;
    engine::GameObject* go = world.NewObject("Arrow");
    go->transform().SetLocalPosition({0, 2, 0});
    auto* bob = go->AddComponent<UpDownAnimation>();
    bob->distance = 0.5f;
    world.Step();
    EXPECT_NEAR(go->transform().localPosition().y, 2.5f, 0.01f);
    world.Advance(1.0);
    EXPECT_NEAR(go->transform().localPosition().y, 1.5f, 0.01f);
    world.Advance(1.0);
    EXPECT_NEAR(go->transform().localPosition().y, 2.5f, 0.01f);
}

TEST(JumpIconPool, ASpawnedIconHopsFadesAndGoesBackToThePool) {
    testing_support::TestWorld world;
    auto* pool = world.NewObject("PoolObjects")->AddComponent<Common::PoolObjects>();
    engine::Prefab* prefab = engine::PrefabRegistry::Register("StarIcon", [](engine::GameObject& root) {
        root.AddComponent<engine::Image>();
        root.AddComponent<UI::JumpIcon>();
    });
    auto* tmpl = prefab->Template()->GetComponent<UI::JumpIcon>();
    auto* icon = static_cast<UI::JumpIcon*>(pool->SpawnObject(tmpl, glm::vec3(100, 100, 0)));
    ASSERT_NE(icon, nullptr);
    auto* image = icon->gameObject()->GetComponent<engine::Image>();
    EXPECT_FLOAT_EQ(image->alpha(), 1.0f);
    world.Advance(0.3);
    const glm::vec3 landed = icon->transform().position();
    EXPECT_LE(std::abs(landed.x - 100), 50.0f);
    EXPECT_LE(std::abs(landed.y - 100), 50.0f);
    EXPECT_TRUE(icon->gameObject()->activeSelf());
    world.Advance(0.6);
    EXPECT_FALSE(icon->gameObject()->activeSelf());
    EXPECT_FALSE(icon->IsAvailable());
    // Taken again, it is opaque and hops again.
    auto* again = static_cast<UI::JumpIcon*>(pool->SpawnObject(tmpl, glm::vec3(0, 0, 0)));
    EXPECT_EQ(again, icon);
    EXPECT_FLOAT_EQ(image->alpha(), 1.0f);
}

TEST(JumpAndShake, ItRunsWhileItsElementIsHiddenAndStopRestoresIt) {
    testing_support::TestWorld world;
    engine::GameObject* go = world.NewObject("Gift");
    go->AddComponent<engine::RectTransform>();
    go->transform().SetLocalPosition({0, 40, 0});
    go->SetActive(false);
    auto* anim = go->AddComponent<UI::JumpAndShakeAnim>();
    go->SetActive(true);
    world.Advance(0.2);
    EXPECT_NEAR(go->transform().localScale().x, 2.0f, 0.1f);  // stretched
    go->SetActive(false);  // the runner carries on
    world.Advance(0.25);
    EXPECT_GT(go->transform().localPosition().y, 50.0f);  // jumped up
    anim->StopEffect();
    world.Advance(1.0);
    EXPECT_EQ(go->transform().localScale(), glm::vec3(1, 1, 1));
    EXPECT_EQ(go->transform().localPosition(), glm::vec3(0, 40, 0));
    EXPECT_FALSE(anim->currentEffect.IsRunning());
}

}  // namespace
