// The rate prompt on the main scene: the stars' two answers on real time,
// the store page opened before "rated" is stored, presses while closing,
// and the blocker that keeps the home screen beneath it untouched.
#include <string>

#include "data/PlayerPrefsKeysTarnwick.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/storage/PlayerPrefs.h"
#include "game/vocabulary/GUINamesTarnwick.h"
#include "screens/RateGUITarnwick.h"
#include "services/StoreLinkTarnwick.h"
#include "tests/gameplay/ScreenWorldFixture.h"

namespace gameplay_test {
namespace {

// Opens the rate prompt, answers it with a star or the refuse button and lets world.Advance carry
// it through its closing wait. The outcome is read in three places: whether the screen is still
// open, which links the store opener recorded, and whether the rated key is stored. The helpers
// look the screen and the link up again on each call instead of keeping pointers between tests.
class RateScreenTest : public ScreenWorldTest {
protected:
    static RateGUITarnwick* Rate() {
        return dynamic_cast<RateGUITarnwick*>(Screens()->GetGUI(GUINamesTarnwick::Rate));
    }
    static StoreLinkTarnwick* Link() {
        engine::GameObject* go = engine::GameObject::Find("StoreLinkTarnwick");
        // Null when the scene has no such object or the object lacks the component.
        return go ? go->GetComponent<StoreLinkTarnwick>() : nullptr;
    }
    // Both conditions count: a prompt whose flag is set but whose object is inactive, itself or
    // through a parent, is not open.
    static bool Open() { return Rate()->isOpenning && Rate()->gameObject()->activeInHierarchy(); }
    RateGUITarnwick* OpenRate() {
        Screens()->ShowGUI(GUINamesTarnwick::Rate);
        world.Advance(0.6);
        return Rate();
    }
    // Only the presence of the key is tested here; the four-star test also checks that its value
    // is 1.
    static bool Rated() { return engine::PlayerPrefs::HasKey(PlayerPrefsKeysTarnwick::IsRated); }
};

TEST_F(RateScreenTest, FourStarsRateOnceOpenTheStorePageAndStoreRatedAfterOneSecondOfRealTime) {
    ASSERT_NE(Link(), nullptr);
    RateGUITarnwick* rate = OpenRate();
    ASSERT_NE(rate, nullptr);
    // The game's clock stopped (a pause beneath) holds none of it.
    engine::Time::SetTimeScale(0.0f);
    // Star names count from zero, so "Star3" is the fourth star.
    ASSERT_TRUE(Press(*rate, "Star3"));
    world.Step();
    ASSERT_TRUE(rate->isWaitClose);
    // A second answer during the closing second changes nothing.
    EXPECT_TRUE(Press(*rate, "Star0"));
    EXPECT_TRUE(Press(*rate, "RefuseButton"));
    // The checks at 0.9 s and 1.1 s enclose the one second of closing.
    world.Advance(0.9);
    EXPECT_TRUE(Open()) << "still closing at 0.9 s";
    EXPECT_TRUE(Link()->opener().links().empty());
    EXPECT_FALSE(Rated());
    world.Advance(0.2);
    EXPECT_FALSE(Open());
    ASSERT_EQ(Link()->opener().links().size(), 1u);
    EXPECT_EQ(Link()->opener().links()[0], "market://details?id=com.tarnwick.hideandseek");
    EXPECT_EQ(engine::PlayerPrefs::GetInt(PlayerPrefsKeysTarnwick::IsRated, 0), 1);
    // The time scale is a static engine setting, so it is put back to normal before the test ends.
    engine::Time::SetTimeScale(1.0f);
}

TEST_F(RateScreenTest, TwoStarsOrRefusingCloseWithoutTheStoreOrRated) {
    // The second pass also shows that the prompt opens and answers again after a full close.
    for (const char* answer : {"Star1", "RefuseButton"}) {
        SCOPED_TRACE(answer);
        RateGUITarnwick* rate = OpenRate();
        ASSERT_TRUE(Press(*rate, answer));
        world.Advance(1.1);
        EXPECT_FALSE(Open());
        EXPECT_TRUE(Link()->opener().links().empty());
        EXPECT_FALSE(Rated());
    }
}

TEST_F(RateScreenTest, AStorePageThatDoesNotOpenLeavesRatedAbsent) {
    // The opener still records the link but reports that it did not open, which is why one link is
    // found below and no rated key.
    Link()->opener().recordedOpens = false;
    RateGUITarnwick* rate = OpenRate();
    ASSERT_TRUE(Press(*rate, "Star4"));
    world.Advance(1.1);
    EXPECT_FALSE(Open());
    EXPECT_EQ(Link()->opener().links().size(), 1u);
    EXPECT_FALSE(Rated());
}

TEST_F(RateScreenTest, AClosingCutShortNeverLeavesThePromptDeaf) {
    RateGUITarnwick* rate = OpenRate();
    ASSERT_TRUE(Press(*rate, "Star1"));
    world.Step();
    ASSERT_TRUE(rate->isWaitClose);
    // Every screen hidden mid-closing (a level load): the wait goes with it.
    Screens()->HideAllGUI();
    world.Step();
    EXPECT_FALSE(rate->isWaitClose);
    rate = OpenRate();
    EXPECT_FALSE(rate->isWaitClose);
    // "Star2" is three stars, the lowest answer in these tests that stores the rating; "Star1"
    // does not.
    ASSERT_TRUE(Press(*rate, "Star2"));
    world.Advance(1.1);
    EXPECT_FALSE(Open());
    EXPECT_TRUE(Rated());
}

TEST_F(RateScreenTest, TheHomeScreenBeneathThePromptCannotBePressed) {
    auto* home = ShowSettled(GUINamesTarnwick::Home);
    ASSERT_NE(home, nullptr);
    RateGUITarnwick* rate = OpenRate();
    ASSERT_TRUE(Open());
    // The select-team screen is compared with an earlier count, so requests made before the prompt
    // opened do not matter.
    const std::size_t selects = TimesAsked(GUINamesTarnwick::SelectTeam);
    // Press reports true even with the prompt on top, so the proof lies in the request counts
    // below.
    for (const char* button : {"PlayButton", "SettingButton"}) ASSERT_TRUE(Press(*home, button));
    world.Step();
    EXPECT_EQ(TimesAsked(GUINamesTarnwick::SelectTeam), selects);
    EXPECT_EQ(TimesAsked(GUINamesTarnwick::Setting), 0u);
    EXPECT_TRUE(home->isOpenning);
    ASSERT_TRUE(Press(*rate, "RefuseButton"));
    world.Advance(1.1);
    ASSERT_TRUE(Press(*home, "SettingButton"));
    world.Step();
    EXPECT_EQ(TimesAsked(GUINamesTarnwick::Setting), 1u) << "pressable again once the prompt is gone";
}

TEST_F(RateScreenTest, ThePromptKeepsTheLayoutRules) {
    RateGUITarnwick* rate = OpenRate();
    ASSERT_NE(rate, nullptr);
    ExpectLaidOut(*rate, {"Blocker"});
}

}  // namespace
}  // namespace gameplay_test
