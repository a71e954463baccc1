/*
 * Covers two kinds of single instance. Ins only reports the component that registered itself last
 * and may be null, while Instance creates its object on first use and keeps it in the persistent
 * scene. Destruction takes effect on the next world step, so the tests step before they look at
 * the registration again. The product name helper is checked at the end.
 */
#include <gtest/gtest.h>

#include "engine/core/SceneManager.h"
#include "foundation/FerroExtensions.h"
#include "foundation/FerroExtensionsManager.h"
#include "foundation/Singleton.h"
#include "tests/support/TestWorld.h"

using namespace engine;
using FerroExtension::FerroExtensions;
using FerroExtension::Common::FerroExtensionsManager;
using FerroExtension::Common::Singleton;
using testing_support::WorldTest;

namespace {
class Manager : public Singleton<Manager> {
public:
    int setUps = 0;
    void SetUp() override { ++setUps; }
};
using SingletonTest = WorldTest;
}  // namespace

TEST_F(SingletonTest, RegistersAtCreationAndRunsSetUp) {
    // The registration is static, so this also shows that nothing is left over from an earlier
    // test.
    EXPECT_EQ(Manager::Ins(), nullptr);
    auto* m = world.NewObject("m")->AddComponent<Manager>();
    EXPECT_EQ(Manager::Ins(), m);
    EXPECT_EQ(m->setUps, 1);
}

// An instance may clear the registration only if it is the registered one. Without that check, the
// late destruction of the older object would wipe out its successor.
TEST_F(SingletonTest, NewerInstanceTakesOverAndDestroyingTheOlderKeepsIt) {
    auto* first = world.NewObject("a")->AddComponent<Manager>();
    auto* second = world.NewObject("b")->AddComponent<Manager>();
    EXPECT_EQ(Manager::Ins(), second);
    Destroy(first->gameObject());
    world.Step();
    EXPECT_EQ(Manager::Ins(), second);
}

// Older instances are not remembered, so there is nothing to fall back on. Ins stays null until
// another component is created and registers.
TEST_F(SingletonTest, DestroyingTheRegisteredOneLeavesItEmptyUntilANewOneComes) {
    auto* first = world.NewObject("a")->AddComponent<Manager>();
    auto* second = world.NewObject("b")->AddComponent<Manager>();
    Destroy(second->gameObject());
    world.Step();
    EXPECT_EQ(Manager::Ins(), nullptr) << "even though an older instance still lives";
    (void)first;
    auto* third = world.NewObject("c")->AddComponent<Manager>();
    EXPECT_EQ(Manager::Ins(), third);
}

// The flag has to be set while the object is inactive, because the move to the persistent scene
// happens when the component is created on activation. Loading the second scene in Single mode
// then unloads the first, and the manager must come through as the same object.
TEST_F(SingletonTest, NeedDontDestroySurvivesASingleSceneLoad) {
    SceneManager::RegisterScene(0, "Main", [](Scene&) {
        auto* go = GameObject::Create("kept");
        go->SetActive(false);  // scene data is set before the creation step
        auto* m = go->AddComponent<Manager>();
        m->needDontDestroy = true;
        go->SetActive(true);
    });
    SceneManager::RegisterScene(1, "Level", [](Scene&) { GameObject::Create("level object"); });
    world.engine().scenes().LoadNow(0, LoadSceneMode::Single);
    Manager* m = Manager::Ins();
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->gameObject()->scene(), world.engine().scenes().persistent());
    SceneManager::LoadSceneAsync(1, LoadSceneMode::Single);
    // LoadSceneAsync only queues the load; the step carries it out.
    world.Step();
    EXPECT_EQ(Manager::Ins(), m);
    EXPECT_EQ(GameObject::Find("kept"), m->gameObject());
}

TEST_F(SingletonTest, LazySingletonIsMadeOnceAndPersists) {
    FerroExtensionsManager* a = FerroExtensionsManager::Instance();
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->gameObject()->name(), "(Singleton) FerroExtensionsManager");
    EXPECT_EQ(a->gameObject()->scene(), world.engine().scenes().persistent());
    EXPECT_EQ(FerroExtensionsManager::Instance(), a);
    // An equal object count shows that a repeated call leaves no spare object behind, which
    // comparing pointers would not reveal.
    std::size_t before = world.engine().objectCount();
    FerroExtensionsManager::Instance();
    EXPECT_EQ(world.engine().objectCount(), before);

    Destroy(a->gameObject());
    world.Step();
    FerroExtensionsManager* b = FerroExtensionsManager::Instance();
    // The new instance is not compared with the old pointer, since the allocator may hand out the
    // same address again.
    EXPECT_NE(b, nullptr);
    EXPECT_EQ(b->gameObject()->name(), "(Singleton) FerroExtensionsManager");
}

// Letters become lower case and spaces become underscores, while digits stay as they are.
TEST(FerroExtensionsTest, ProductNameSimplified) {
    testing_support::TestWorld world;
    world.engine().application().productName = "Hide And Seek 3D";
    EXPECT_EQ(FerroExtensions::ProductNameSimplified(), "hide_and_seek_3d");
    world.engine().application().productName = "Tarnwick";
    EXPECT_EQ(FerroExtensions::ProductNameSimplified(), "tarnwick");
}
