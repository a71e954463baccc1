/*
 * Checks how assets, prefabs and application-wide state behave for the game code that calls them.
 * Assets come from a registration or from a loader and are looked up by type and path; prefabs are
 * registered with a builder and copied through Instantiate. The application tests raise pause,
 * focus and quit and count what arrives at behaviours and subscribers. Tests that depend on frames
 * step the fixture's world, and those on messages read its captured log.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/Application.h"
#include "engine/core/Prefab.h"
#include "engine/core/Resources.h"
#include "engine/core/Time.h"
#include "tests/support/TestWorld.h"

using namespace engine;
using testing_support::WorldTest;

namespace {
// A minimal asset type; its text tells which source produced it.
struct Record {
    std::string text;
};
using AssetsTest = WorldTest;
using ApplicationTest = WorldTest;
}  // namespace

TEST_F(AssetsTest, LoadByPathFromRegistrationOrLoader) {
    Resources::Register<Record>("Data/Fixed", std::make_shared<Record>(Record{"fixed"}));
    int loaderCalls = 0;
    // A loader declines a path by returning null. This one serves "Data/" only and strips those
    // five characters, so "Data/Ghost" yields "Ghost".
    Resources::AddLoader<Record>([&](const std::string& path) -> std::shared_ptr<Record> {
        ++loaderCalls;
        if (path.rfind("Data/", 0) != 0) return nullptr;
        return std::make_shared<Record>(Record{path.substr(5)});
    });
    EXPECT_EQ(Resources::Load<Record>("Data/Fixed")->text, "fixed");
    auto a = Resources::Load<Record>("Data/Ghost");
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->text, "Ghost");
    EXPECT_EQ(Resources::Load<Record>("Data/Ghost"), a) << "a loaded asset is kept";
    // One call in three loads: "Data/Fixed" was answered by its registration, and the second
    // "Data/Ghost" by the asset kept from the first.
    EXPECT_EQ(loaderCalls, 1);
    EXPECT_EQ(Resources::Load<Record>("GUI/Nothing"), nullptr);
    EXPECT_EQ(Resources::Load<int>("Data/Fixed"), nullptr) << "assets are typed";
}

TEST_F(AssetsTest, AsyncLoadCompletesInALaterFrame) {
    Resources::Register<Record>("GUI/HomeGUI", std::make_shared<Record>(Record{"home"}));
    auto req = Resources::LoadAsync<Record>("GUI/HomeGUI");
    auto missing = Resources::LoadAsync<Record>("GUI/Missing");
    // The asset is already registered, yet the request stays open until a frame runs, so callers
    // get the same order of events whether or not loading takes time.
    EXPECT_FALSE(req->isDone());
    world.Step();
    ASSERT_TRUE(req->isDone());
    EXPECT_EQ(req->asset()->text, "home");
    // Done does not mean found: a request for an unknown path completes too, with a null asset.
    EXPECT_TRUE(missing->isDone());
    EXPECT_EQ(missing->asset(), nullptr);
}

TEST_F(AssetsTest, InstantiateNeedsATemplate) {
    GameObject* plain = world.NewObject("plain");
    // A plain object has no prefab behind it to be rebuilt from, so the call logs the reason and
    // returns null.
    EXPECT_EQ(Instantiate(plain), nullptr);
    EXPECT_TRUE(world.log().Contains("neither a template nor a copy"));
    Prefab* p = PrefabRegistry::Register("Box", [](GameObject& root) { GameObject::Create("lid", &root.transform()); });
    GameObject* templ = PrefabRegistry::GetTemplate("Box");
    ASSERT_EQ(templ, p->Template());
    // Edits to the template after registration carry over to copies: both this position and the
    // inactive state below are expected on the copy.
    templ->transform().SetLocalPosition({1, 2, 3});
    templ->SetActive(false);
    GameObject* copy = Instantiate(templ);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->transform().position(), glm::vec3(1, 2, 3));
    EXPECT_FALSE(copy->activeSelf()) << "active only if the template is";
    EXPECT_NE(copy->transform().Find("lid"), nullptr);
    // A copy can itself be copied, and each generation appends another "(Clone)" to the name.
    GameObject* copyOfCopy = Instantiate(copy);
    ASSERT_NE(copyOfCopy, nullptr);
    EXPECT_EQ(copyOfCopy->name(), "Box(Clone)(Clone)");
    EXPECT_EQ(PrefabRegistry::GetTemplate("Nope"), nullptr);
}

TEST_F(ApplicationTest, PauseAndFocusReachActiveBehavioursOnce) {
    struct Listener : Behaviour {
        int pauses = 0, resumes = 0, focusLost = 0;
        void OnApplicationPause(bool p) override { p ? ++pauses : ++resumes; }
        void OnApplicationFocus(bool f) override {
            if (!f) ++focusLost;
        }
    };
    auto* l = world.NewObject()->AddComponent<Listener>();
    auto* off = world.NewObject();
    auto* sleeping = off->AddComponent<Listener>();
    off->SetActive(false);
    Application& app = Application::Current();
    int events = 0;
    app.pauseChanged.Add([&](bool) { ++events; });
    app.SetPaused(true);
    // Repeating the current state must notify nobody; the counts of one below depend on it.
    app.SetPaused(true);
    app.SetPaused(false);
    app.SetFocused(false);
    EXPECT_EQ(l->pauses, 1);
    EXPECT_EQ(l->resumes, 1);
    EXPECT_EQ(l->focusLost, 1);
    EXPECT_EQ(sleeping->pauses, 0);
    // One event for the pause and one for the resume; the focus change does not go through
    // pauseChanged.
    EXPECT_EQ(events, 2);
}

TEST_F(ApplicationTest, IdentityAndQuit) {
    EXPECT_EQ(Application::ProductName(), "Tarnwick");
    EXPECT_EQ(Application::Identifier(), "com.tarnwick.hideandseek");
    int quits = 0;
    Application::Current().quitting.Add([&] { ++quits; });
    Application::Quit();
    // A second Quit must not announce itself again, since subscribers may do their final work
    // there.
    Application::Quit();
    EXPECT_EQ(quits, 1);
    world.engine().RunFrames(10);
    EXPECT_EQ(Time::frameCount(), 0) << "no frames run once quitting";
}

TEST_F(ApplicationTest, LogSwitchAndCapture) {
    Debug::Log("one {}", 1);
    Debug::SetEnabled(false);
    Debug::LogError("hidden");
    Debug::SetEnabled(true);
    Debug::LogWarning("three");
    EXPECT_TRUE(world.log().Contains("one 1"));
    EXPECT_FALSE(world.log().Contains("hidden"));
    // The line logged while the switch was off is dropped, not held back, so the warning is the
    // second entry.
    ASSERT_EQ(world.log().lines().size(), 2u);
    EXPECT_EQ(world.log().lines()[1].type, LogType::Warning);
}

TEST_F(AssetsTest, RegisteringANameAgainKeepsEarlierCopiesValid) {
    Prefab* first = PrefabRegistry::Register("Crate", [](GameObject& root) { root.SetTag("old"); });
    GameObject* oldCopy = Instantiate(*first);
    Prefab* second = PrefabRegistry::Register("Crate", [](GameObject& root) { root.SetTag("new"); });
    // Copies point back to their Prefab, so registering a name again must keep that object and
    // swap only its builder; a new object would leave oldCopy with a stale source.
    EXPECT_EQ(second, first) << "the same Prefab takes the new builder";
    EXPECT_EQ(oldCopy->sourcePrefab(), second);
    GameObject* fresh = Instantiate(oldCopy);
    ASSERT_NE(fresh, nullptr);
    EXPECT_EQ(PrefabRegistry::GetTemplate("Crate")->tag(), "new");
}
