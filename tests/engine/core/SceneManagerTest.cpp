/*
 * Checks loading and unloading of scenes through SceneManager. The fixture registers two scenes by
 * build index and loads scene 0 at once; tests then ask for asynchronous loads or unloads, step
 * the world so that they finish, and look at the returned operation, the scene list and the
 * objects. Marker counts creations and destructions across scenes, so the numbers show which
 * copies were built or removed.
 */
#include <gtest/gtest.h>

#include "engine/core/Handle.h"
#include "engine/core/SceneManager.h"
#include "tests/support/TestWorld.h"

using namespace engine;
using testing_support::WorldTest;

namespace {
struct Marker : Behaviour {
    // The counts are static so that they can still be read after the markers and their scenes are
    // gone.
    static inline int awakes = 0;
    static inline int destroys = 0;
    void Awake() override { ++awakes; }
    void OnDestroy() override { ++destroys; }
};

class SceneManagerTest : public WorldTest {
protected:
    SceneManagerTest() {
        // Statics carry over from one test to the next, so they are cleared before scene 0 is
        // loaded and its marker counted.
        Marker::awakes = Marker::destroys = 0;
        SceneManager::RegisterScene(0, "Main", [](Scene&) { GameObject::Create("manager")->AddComponent<Marker>(); });
        SceneManager::RegisterScene(1, "Level", [](Scene&) {
            auto* root = GameObject::Create("level root");
            GameObject::Create("floor", &root->transform())->AddComponent<Marker>();
        });
        // Loads without waiting for a frame, so each test body starts with "manager" present and
        // awakes at 1.
        world.engine().scenes().LoadNow(0, LoadSceneMode::Single);
    }
    // Counts loaded copies of scene 1, since the same build index can be loaded more than once.
    static int CountLevels() {
        int n = 0;
        for (int i = 0; i < SceneManager::sceneCount(); ++i)
            if (SceneManager::GetSceneAt(i)->buildIndex() == 1) ++n;
        return n;
    }
};
}  // namespace

TEST_F(SceneManagerTest, AdditiveLoadCompletesInALaterFrame) {
    // Asked for from inside a frame: done at the start of the next one.
    struct Asker : Behaviour {
        AsyncOperationPtr op;
        void Update() override {
            // Keeping the operation also stops later frames from asking for another load.
            if (!op) op = SceneManager::LoadSceneAsync(1, LoadSceneMode::Additive);
        }
    };
    auto* asker = world.NewObject()->AddComponent<Asker>();
    world.Step();
    AsyncOperationPtr op = asker->op;
    ASSERT_NE(op, nullptr);
    EXPECT_FALSE(op->isDone()) << "a load never completes in the frame that asked for it";
    int completions = 0;
    // Added while the operation is still pending; the next frame completes it and calls this
    // listener exactly once.
    op->completed.Add([&](AsyncOperation&) { ++completions; });
    world.Step();
    ASSERT_TRUE(op->isDone());
    EXPECT_TRUE(op->succeeded());
    EXPECT_EQ(completions, 1);
    ASSERT_NE(op->scene(), nullptr);
    EXPECT_EQ(op->scene()->buildIndex(), 1);
    // One marker from "manager" and one from "floor"; "level root" has none.
    EXPECT_EQ(Marker::awakes, 2) << "the level's objects ran their creation step";
    EXPECT_EQ(SceneManager::GetActiveScene()->buildIndex(), 0) << "additive loads keep the active scene";
    EXPECT_NE(GameObject::Find("manager"), nullptr);
}

TEST_F(SceneManagerTest, SceneLoadedTwiceAndUnloadedOnce) {
    SceneManager::LoadSceneAsync(1, LoadSceneMode::Additive);
    world.Step(2);
    Scene* first = SceneManager::GetSceneByBuildIndex(1);
    // A handle rather than a pointer, because this root is destroyed by the unload and is tested
    // afterwards.
    Handle<GameObject> firstRoot(first->GetRootGameObjects().at(0));
    SceneManager::LoadSceneAsync(1, LoadSceneMode::Additive);
    world.Step(2);
    EXPECT_EQ(CountLevels(), 2) << "both copies exist";
    // The manager plus one floor for each of the two copies.
    EXPECT_EQ(Marker::awakes, 3);

    AsyncOperationPtr unload = SceneManager::UnloadSceneAsync(1);
    world.Step(2);
    ASSERT_TRUE(unload->isDone());
    EXPECT_TRUE(unload->succeeded());
    EXPECT_EQ(CountLevels(), 1);
    EXPECT_FALSE(firstRoot) << "the earliest loaded copy is the one unloaded";
    // Only the floor in the first copy carried a marker there, so exactly one OnDestroy is due.
    EXPECT_EQ(Marker::destroys, 1);
    ASSERT_NE(SceneManager::GetSceneByBuildIndex(1), nullptr);
    // The remaining copy has "level root" as its single root; "floor" is a child and does not
    // count.
    EXPECT_EQ(SceneManager::GetSceneByBuildIndex(1)->rootCount(), 1u);
}

TEST_F(SceneManagerTest, SingleLoadReplacesScenesButNotPersistentObjects) {
    GameObject* kept = GameObject::Find("manager");
    // The manager belongs to scene 0, so it has to be moved out before the single load replaces
    // that scene.
    DontDestroyOnLoad(kept);
    GameObject* lost = GameObject::Create("scene object");
    Handle<GameObject> lostHandle(lost);
    SceneManager::LoadSceneAsync(1, LoadSceneMode::Single);
    world.Step(2);
    EXPECT_FALSE(lostHandle);
    EXPECT_EQ(GameObject::Find("manager"), kept);
    // The persistent scene holding the manager is not included in this count.
    EXPECT_EQ(SceneManager::sceneCount(), 1);
    EXPECT_EQ(SceneManager::GetActiveScene()->buildIndex(), 1);
}

TEST_F(SceneManagerTest, DontDestroyOnLoadMovesTheWholeRoot) {
    GameObject* root = GameObject::Create("root");
    GameObject* child = GameObject::Create("child", &root->transform());
    // Called on the child, yet the root moves as well: a hierarchy is not split between two
    // scenes.
    DontDestroyOnLoad(child);
    EXPECT_EQ(root->scene(), world.engine().scenes().persistent());
    EXPECT_EQ(child->scene(), world.engine().scenes().persistent());
}

TEST_F(SceneManagerTest, ObjectsMadeWhileBuildingGoToThatScene) {
    world.engine().scenes().Register(2, "Spawner", [](Scene&) {
        GameObject::Create("from builder");
    });
    AsyncOperationPtr op = SceneManager::LoadSceneAsync(2, LoadSceneMode::Additive);
    world.Step(2);
    GameObject* made = GameObject::Find("from builder");
    ASSERT_NE(made, nullptr);
    // The builder ignores its Scene argument, so the placement comes from Create itself, which
    // uses the scene under construction while a builder runs.
    EXPECT_EQ(made->scene(), op->scene());
    EXPECT_EQ(GameObject::Create("later")->scene()->buildIndex(), 0) << "afterwards, the active scene receives";
}

TEST_F(SceneManagerTest, UnknownScenesFailWithoutHarm) {
    // Scene 7 was never registered, while scene 1 is registered but not loaded. Both operations
    // still finish, so code waiting on isDone does not hang and must look at succeeded to learn
    // the outcome.
    AsyncOperationPtr load = SceneManager::LoadSceneAsync(7, LoadSceneMode::Additive);
    AsyncOperationPtr unload = SceneManager::UnloadSceneAsync(1);
    world.Step(2);
    EXPECT_TRUE(load->isDone());
    EXPECT_FALSE(load->succeeded());
    EXPECT_TRUE(unload->isDone());
    EXPECT_FALSE(unload->succeeded());
    EXPECT_TRUE(world.log().Contains("build index 7"));
    EXPECT_NE(GameObject::Find("manager"), nullptr);
}
