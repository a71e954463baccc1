/*
 * Runs RemoteConfigManager against a small JSON file in a temporary folder and checks which values
 * it ends up with. Make writes the file and attaches the service before the first frame, and the
 * test then advances the world past the six-second wait. Up to then the fields hold their
 * defaults; afterwards they hold the fetched values that were accepted. Failed fetches, refused
 * values, a second manager and a missing service are covered as well.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "services/RemoteConfigManager.h"
#include "tests/support/TestWorld.h"

namespace {

namespace fs = std::filesystem;
using testing_support::WorldTest;

class RemoteConfigManagerTest : public WorldTest {
protected:
    // The process id and the test name keep runs going on at the same time out of each other's
    // folder.
    fs::path dir = fs::temp_directory_path() / ("tarnwick-rcm-" + std::to_string(::getpid()) + "-" +
                                                ::testing::UnitTest::GetInstance()->current_test_info()->name());
    void SetUp() override {
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }
    RemoteConfigManager* Make(const std::string& text, bool withFile = true) {
        engine::RemoteConfigSource::Options o;
        if (withFile) {
            o.source = (dir / "rc.json").string();
            // The temporary stream closes at the end of the statement, so the file is complete
            // before the service reads it.
            std::ofstream(o.source) << text;
        }
        // Kept in the test's own folder, so that no values cached by another run can be picked up.
        o.cacheFile = (dir / "cache.json").string();
        auto* m = world.NewObject("RemoteConfigManager")->AddComponent<RemoteConfigManager>();
        m->service = std::make_unique<engine::RemoteConfigSource>(o);
        return m;
    }
};

TEST_F(RemoteConfigManagerTest, DefaultsForTheFirstSixSecondsThenTheFetchedValues) {
    RemoteConfigManager* m = Make(R"({"full_capping_time": 12, "full_gameplay_capping_time": 45.5,
                                      "full_show_item": true, "full_show_back": false, "full_show_home_button": false})");
    ASSERT_EQ(RemoteConfigManager::Ins(), m);
    // The wait is on real time: a stopped game clock does not hold it back.
    engine::Time::SetTimeScale(0);
    world.Advance(5.9);
    EXPECT_FALSE(m->IsFetchComplete);
    EXPECT_EQ(m->fullCappingTime, 30.0f);
    EXPECT_EQ(m->fullGameplayCappingTime, 90.0f);
    EXPECT_TRUE(m->fullShowBack);
    // This brings the total to 6.2 s, just past the wait.
    world.Advance(0.3);
    EXPECT_TRUE(m->IsFetchComplete);
    EXPECT_EQ(m->fullCappingTime, 12.0f);
    EXPECT_EQ(m->fullGameplayCappingTime, 45.5f);
    EXPECT_TRUE(m->fullShowItem);
    EXPECT_FALSE(m->fullShowBack);
    EXPECT_FALSE(m->fullShowHomeButton);
    EXPECT_EQ(m->defaults.size(), 5u);
}

TEST_F(RemoteConfigManagerTest, AFailedFetchCompletesWithTheDefaults) {
    RemoteConfigManager* m = Make("", false);
    world.Advance(6.2);
    EXPECT_TRUE(m->IsFetchComplete);
    // A fetch that fails still counts as complete. IsFetchFailed is true only in the test where
    // the manager has no service at all.
    EXPECT_FALSE(m->IsFetchFailed());
    EXPECT_EQ(m->fullCappingTime, 30.0f);
    EXPECT_TRUE(m->fullShowHomeButton);
    EXPECT_TRUE(world.log().Contains("fetch failed: no source given"));
}

// A zero, negative or not-a-number time would ask for an interstitial every frame: it is refused.
TEST_F(RemoteConfigManagerTest, UnsoundTimesAreRefused) {
    RemoteConfigManager* m = Make(R"({"full_capping_time": 0, "full_gameplay_capping_time": -3})");
    world.Advance(6.2);
    EXPECT_TRUE(m->IsFetchComplete);
    EXPECT_EQ(m->fullCappingTime, 30.0f);
    EXPECT_EQ(m->fullGameplayCappingTime, 90.0f);
    EXPECT_TRUE(world.log().Contains("full_capping_time: 0 is outside 1 to 3600"));
    EXPECT_TRUE(world.log().Contains("full_gameplay_capping_time: -3 is outside 10 to 3600"));
}

// The second manager must neither replace the first as Ins() nor disturb its fetch, which still
// delivers 12.
TEST_F(RemoteConfigManagerTest, ASecondManagerDestroysItsObjectTree) {
    RemoteConfigManager* first = Make(R"({"full_capping_time": 12})");
    engine::GameObject* second = world.NewObject("Second");
    engine::GameObject* child = world.NewObject("Child", &second->transform());
    auto* m2 = child->AddComponent<RemoteConfigManager>();
    (void)m2;
    world.Step();
    EXPECT_EQ(RemoteConfigManager::Ins(), first);
    EXPECT_EQ(engine::GameObject::Find("Child"), nullptr);
    world.Advance(6.2);
    EXPECT_EQ(first->fullCappingTime, 12.0f);
}

TEST_F(RemoteConfigManagerTest, NoServiceMeansTheStartFailsForGood) {
    auto* m = world.NewObject("RemoteConfigManager")->AddComponent<RemoteConfigManager>();
    world.Advance(7);
    EXPECT_FALSE(m->IsFetchComplete);
    EXPECT_TRUE(m->IsFetchFailed());
    EXPECT_TRUE(world.log().Contains("the service is not available"));
}

TEST_F(RemoteConfigManagerTest, AKeyGivenTwiceKeepsTheFirstValue) {
    RemoteConfigManager* m = Make(R"({"same": true})");
    m->FullShowBackKey = "same";
    m->FullShowHomeButtonKey = "same";
    // Starting from false means that the true at the end can only come from the file.
    m->fullShowBack = false;
    world.Advance(6.2);
    EXPECT_TRUE(m->IsFetchComplete);
    EXPECT_TRUE(world.log().Contains("the key \"same\" is given twice; the first value is kept"));
    // Five settings, two of them sharing one key, leave four entries.
    EXPECT_EQ(m->defaults.size(), 4u);
    EXPECT_TRUE(m->fullShowBack);
}

}  // namespace
