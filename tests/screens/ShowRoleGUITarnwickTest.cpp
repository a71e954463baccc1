/*
 * Checks the role reveal: the banner, name and picture it takes from its parameters, how long it
 * stays up, and the start of play when it closes. A test writes the parameters, shows the reveal
 * through the GUI controller and advances the world; the fixture counts closes through the
 * reveal's close event. Waits are measured in real time, so several tests slow or stop the game
 * clock to show that the reveal does not follow it.
 */
#include <gtest/gtest.h>

#include <string>

#include "data/CharacterDataTarnwick.h"
#include "data/ListWeaponDataTarnwick.h"
#include "data/PictureLibraryTarnwick.h"
#include "data/WeaponDataTarnwick.h"
#include "engine/core/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "game/vocabulary/GUINamesTarnwick.h"
#include "screens/ShowRoleGUITarnwick.h"
#include "tests/gameplay/GameWorldFixture.h"

namespace {

using R = ShowRoleGUITarnwick;
using FerroExtension::GUI::GUIController;

class ShowRoleTest : public gameplay_test::GameWorldTest {
protected:
    void SetUp() override {
        GameWorldTest::SetUp();
        if (HasFatalFailure()) return;
        LoadLevelRecord(2);
        closes = R::OnClose.Add([this] { ++closed; });
    }
    void TearDown() override {
        engine::Time::SetTimeScale(1);
        GameWorldTest::TearDown();
    }
    // Tests may keep this pointer across a close and a new opening, since they rely on the
    // controller reusing the same reveal.
    R* Reveal() { return dynamic_cast<R*>(GUIController::Ins()->GetGUI(R::kName)); }
    R* OpenWith(const R::Args& args) {
        GUIController::Ins()->ShowGUI(R::kName, args.Write());
        // This frame already counts towards the time the reveal stays open, so exact waits must
        // allow for 1/60 s.
        world.Step();
        return Reveal();
    }
    // Counts closes over the whole test and is not reset between reveals, so later expectations
    // build on earlier ones.
    int closed = 0;
    engine::EventToken closes = 0;
};

// Index 0 is the seeker's look and 1 the hider's, the reverse of boxSprites on the selection
// screen.
struct SideCase {
    const char* what;
    Team team;
    std::size_t look;  // index into bgSprites and roleTextColors
};
class ShowRoleSideTest : public ShowRoleTest, public ::testing::WithParamInterface<SideCase> {};

TEST_P(ShowRoleSideTest, TheRevealWearsItsSidesBannerAndNameColour) {
    const SideCase& c = GetParam();
    R::Args args;
    args.team = c.team;
    std::string name, picture;
    if (c.team == Team::Seeker) {
        args.seeker = Data()->GetSeekerCharacterData(2);
        name = args.seeker->DisplayName;
        picture = args.seeker->FullBodyAvatar;
    } else {
        args.weapon = Data()->GetWeaponData(3);
        name = args.weapon->DisplayName;
        picture = args.weapon->Avatar;
    }
    R* r = OpenWith(args);
    ASSERT_NE(r, nullptr);
    ASSERT_EQ(r->bgSprites.size(), 2u);
    // Two missing or identical banners would let the comparison by side below pass for the wrong
    // side, so both must exist and differ first.
    ASSERT_TRUE(r->bgSprites[0] && r->bgSprites[1]);
    EXPECT_NE(r->bgSprites[0], r->bgSprites[1]);
    ASSERT_TRUE(r->effectImage->sprite());
    EXPECT_EQ(r->effectImage->sprite()->texture(), r->bgSprites[c.look]);
    EXPECT_EQ(r->roleNameText->color(), r->roleTextColors[c.look]);
    EXPECT_EQ(r->roleNameText->text(), name);
    EXPECT_TRUE(r->roleAvatarImage->gameObject()->activeSelf());
    ASSERT_TRUE(r->roleAvatarImage->sprite());
    EXPECT_EQ(r->roleAvatarImage->sprite()->texture(), PictureLibraryTarnwick::Texture(picture));
    // True only just after opening, so it is read before time is advanced. After 0.6 s the scale
    // must be exactly 1, even with the game clock stopped.
    EXPECT_LT(r->effectImage->transform().localScale().x, 0.1f) << "the banner sweeps open";
    engine::Time::SetTimeScale(0);  // a screen's motion runs on real time
    world.Advance(0.6);
    EXPECT_EQ(r->effectImage->transform().localScale().x, 1.0f);
}

INSTANTIATE_TEST_SUITE_P(Sides, ShowRoleSideTest,
                         ::testing::Values(SideCase{"Seeker", Team::Seeker, 0}, SideCase{"Hider", Team::Hider, 1}),
                         [](const auto& info) { return std::string(info.param.what); });

TEST_F(ShowRoleTest, WithoutARecordNothingOfTheLastRevealStaysAndItStillClosesOnTime) {
    R::Args seeker;
    seeker.seeker = Data()->GetSeekerCharacterData(0);
    R* r = OpenWith(seeker);
    world.Advance(r->timeShow + 0.1);
    // The later counts of 1 and 2 assume exactly one close so far, so the test stops here if that
    // does not hold.
    ASSERT_EQ(closed, 1);

    GUIController::Ins()->ShowGUI(R::kName);  // no parameter list at all
    world.Step();
    EXPECT_TRUE(r->gameObject()->activeSelf());
    EXPECT_EQ(r->roleNameText->text(), "");
    EXPECT_FALSE(r->roleAvatarImage->gameObject()->activeSelf());
    EXPECT_EQ(r->effectImage->color(), R::kNeutralBanner);
    // With the frame stepped above, this ends about 0.083 s before the closing time, and the next
    // 0.2 s ends about 0.117 s after it. The close is thus pinned to that short span.
    world.Advance(r->timeShow - 0.1);
    EXPECT_EQ(closed, 1);
    world.Advance(0.2);
    EXPECT_EQ(closed, 2);
    EXPECT_FALSE(r->gameObject()->activeSelf());
}

// The reveal stays timeShow seconds of real time, even with the game slowed, and its close starts play once.
TEST_F(ShowRoleTest, PlayStartsOnceWhenTheRevealCloses) {
    // If the reveal ran on game time, half speed would double its stay and it would still be open
    // at the checks after the close.
    engine::Time::SetTimeScale(0.5f);
    // Goes through the game instead of OpenWith, so the role, the reveal and the start of play are
    // tested as one chain.
    Game()->StartPlayWithSeekerRole(1);
    world.Step();
    R* r = Reveal();
    ASSERT_TRUE(r->gameObject()->activeSelf());
    world.Advance(r->timeShow - 0.1);
    EXPECT_FALSE(Game()->IsPlaying);
    EXPECT_TRUE(r->gameObject()->activeSelf());
    world.Advance(0.2);
    EXPECT_TRUE(Game()->IsPlaying);
    EXPECT_FALSE(r->gameObject()->activeSelf());
    EXPECT_EQ(TimesAsked(GUINamesTarnwick::GamePlay), 1u);

    // Closed again, or opened and closed for a picture: play is already on and starts no second time.
    GUIController::Ins()->HideGUI(R::kName);
    R::Args again;
    again.seeker = Data()->GetSeekerCharacterData(1);
    OpenWith(again);
    world.Advance(r->timeShow + 0.1);
    // The three closes are the timed one, the HideGUI call on a reveal already closed, and the
    // timed one after reopening. A close event can therefore come without a visible reveal, and
    // whatever starts play must tolerate repeats.
    EXPECT_EQ(closed, 3);
    EXPECT_EQ(TimesAsked(GUINamesTarnwick::GamePlay), 1u);
}

}  // namespace

namespace {

// The reveal's own length, in literal seconds of real time (the game clock stopped): a wrong default
// in the screen's field fails here, unlike a test that reads the field back.
TEST_F(ShowRoleTest, TheRevealClosesAfterTwoSecondsOfRealTime) {
    engine::Time::SetTimeScale(0.0f);
    R::Args args;
    args.team = Team::Hider;
    args.weapon = Data()->GetWeaponData(1);
    R* r = OpenWith(args);
    ASSERT_NE(r, nullptr);
    // Together with the frame already stepped, this makes 1.9 s in all; the next 0.2 s brings it
    // to 2.1 s, so a stay of two seconds ends between the two sets of checks.
    world.Advance(1.9 - 1.0 / 60.0);  // OpenWith stepped one frame
    EXPECT_TRUE(r->isOpenning);
    EXPECT_TRUE(r->gameObject()->activeSelf());
    EXPECT_EQ(closed, 0);
    world.Advance(0.2);
    EXPECT_FALSE(r->isOpenning);
    EXPECT_EQ(closed, 1);
}

}  // namespace
