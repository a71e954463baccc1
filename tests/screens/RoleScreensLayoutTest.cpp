/*
 * Shows the team selection and the role reveal through the GUI controller and measures the result
 * in screen pixels at four resolutions. BoxOf turns a widget into a named rectangle, ExpectApart
 * holds a set of them against the area they belong in and against one another, and ExpectFits
 * compares a text with its own rectangle. The order matters: the resolution is set before a screen
 * is shown, time runs until its animation is over, and the layouts are updated before measuring. A
 * second suite puts pictures of known size into character data and compares the size each screen
 * gives them.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "data/CharacterDataTarnwick.h"
#include "data/ListWeaponDataTarnwick.h"
#include "data/WeaponDataTarnwick.h"
#include "engine/core/Resources.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"
#include "engine/ui/Text.h"
#include "screens/SelectTeamGUITarnwick.h"
#include "screens/SelectTeamItemController.h"
#include "screens/ShowRoleGUITarnwick.h"
#include "tests/gameplay/GameWorldFixture.h"

namespace {

using FerroExtension::GUI::GUIController;

// The name travels with the rectangle so that a failure can say which widget is at fault.
struct Box {
    std::string name;
    glm::vec4 b;  // x, y, w, h in screen pixels
};

// The component's object must have a RectTransform, since the result of the lookup is used
// unchecked.
Box BoxOf(const engine::Component* c) {
    return {c->gameObject()->name(), c->gameObject()->GetComponent<engine::RectTransform>()->ScreenBounds()};
}

// Half a pixel of slack for rounding.
bool Inside(const Box& inner, const glm::vec4& outer) {
    const glm::vec4& b = inner.b;
    return b.x >= outer.x - 0.5f && b.y >= outer.y - 0.5f && b.x + b.z <= outer.x + outer.z + 0.5f &&
           b.y + b.w <= outer.y + outer.w + 0.5f;
}
// The shared width is the smaller right edge less the larger left edge: 0 to 100 and 80 to 180
// share 20, and a gap comes out negative. Both directions must exceed half a pixel, so edges that
// touch or are rounded into each other pass.
bool Overlap(const Box& a, const Box& b) {
    const float w = std::min(a.b.x + a.b.z, b.b.x + b.b.z) - std::max(a.b.x, b.b.x);
    const float h = std::min(a.b.y + a.b.w, b.b.y + b.b.w) - std::max(a.b.y, b.b.y);
    return w > 0.5f && h > 0.5f;
}
// With a single box only the area is tested. A card and its own contents must not go into one
// list, because a child always overlaps what it lies on.
void ExpectApart(const std::vector<Box>& boxes, const glm::vec4& within) {
    for (std::size_t i = 0; i < boxes.size(); ++i) {
        EXPECT_TRUE(Inside(boxes[i], within)) << boxes[i].name << " leaves its area";
        for (std::size_t j = i + 1; j < boxes.size(); ++j)
            EXPECT_FALSE(Overlap(boxes[i], boxes[j])) << boxes[i].name << " overlaps " << boxes[j].name;
    }
}
// The text fits its rectangle on one line.
void ExpectFits(engine::Text* text) {
    const float width = text->gameObject()->GetComponent<engine::RectTransform>()->rect().width;
    EXPECT_LE(text->preferredWidth(), width) << "\"" << text->text() << "\" is wider than " << text->gameObject()->name();
}

struct Resolution {
    int w, h;
};
class RoleScreensLayoutTest : public gameplay_test::GameWorldTest, public ::testing::WithParamInterface<Resolution> {
protected:
    void SetUp() override {
        GameWorldTest::SetUp();
        // A fatal failure in the base SetUp returns only from that function, so without this check
        // the level would be loaded on a world that is not ready.
        if (HasFatalFailure()) return;
        LoadLevelRecord(2);
        engine::Screen::SetResolution(GetParam().w, GetParam().h);
    }
    glm::vec4 ScreenRect() const { return {0, 0, static_cast<float>(GetParam().w), static_cast<float>(GetParam().h)}; }
};

TEST_P(RoleScreensLayoutTest, TeamSelectionFitsTheScreenWithNothingOverlapping) {
    GUIController::Ins()->ShowGUI(SelectTeamGUITarnwick::kName);
    auto* s = dynamic_cast<SelectTeamGUITarnwick*>(GUIController::Ins()->GetGUI(SelectTeamGUITarnwick::kName));
    ASSERT_NE(s, nullptr);
    // The wait is built from the screen's own delay, so a longer delay does not leave the test
    // measuring half-grown widgets.
    world.Advance(s->timeDelayShowNothanks + 0.7);  // everything grown in
    engine::Canvas::UpdateAllLayouts();
    std::vector<Box> boxes{BoxOf(s->randomRoleButton)};
    boxes.push_back({"Title", s->transform().Find("Title")->gameObject()->GetComponent<engine::RectTransform>()->ScreenBounds()});
    for (SelectTeamItemController* item : s->items) {
        boxes.push_back(BoxOf(item));
        const Box card = BoxOf(item);
        // The icon and the name are held against their card, while the cards themselves go into
        // the list held against the screen.
        ExpectApart({BoxOf(item->icon), BoxOf(item->nameText)}, card.b);
    }
    ExpectApart(boxes, ScreenRect());
    ExpectFits(s->transform().Find("Title")->gameObject()->GetComponent<engine::Text>());
    ExpectFits(s->randomRoleButton->transform().Find("Label")->gameObject()->GetComponent<engine::Text>());
    // Every name the catalog can put on a choice fits it.
    SelectTeamItemController* item = s->items[0];
    // The first choice is reused for every name, so the check does not depend on which characters
    // or weapons the screen happened to offer.
    for (const auto& c : Data()->GetListSeekerCharacterData()) {
        item->nameText->SetText(c->DisplayName);
        ExpectFits(item->nameText);
    }
    for (const auto& w : Data()->GetListWeaponData()->listWeapon) {
        item->nameText->SetText(w->DisplayName);
        ExpectFits(item->nameText);
    }
}

TEST_P(RoleScreensLayoutTest, TheRoleRevealFitsTheScreenWithNothingOverlapping) {
    std::vector<ShowRoleGUITarnwick::Args> reveals;
    // Each reveal carries one record and a null for the other: a seeker comes with a character, a
    // hider with a weapon.
    for (const auto& c : Data()->GetListSeekerCharacterData()) reveals.push_back({Team::Seeker, c, nullptr});
    for (const auto& w : Data()->GetListWeaponData()->listWeapon) reveals.push_back({Team::Hider, nullptr, w});
    for (const auto& args : reveals) {
        GUIController::Ins()->ShowGUI(ShowRoleGUITarnwick::kName, args.Write());
        auto* r = dynamic_cast<ShowRoleGUITarnwick*>(GUIController::Ins()->GetGUI(ShowRoleGUITarnwick::kName));
        ASSERT_NE(r, nullptr);
        world.Advance(0.7);  // the banner has swept open
        engine::Canvas::UpdateAllLayouts();
        // All reveals run in one test, so the trace tells which name was showing when a check
        // failed.
        SCOPED_TRACE(r->roleNameText->text());
        const Box banner = BoxOf(r->effectImage);
        ExpectApart({banner}, ScreenRect());
        ExpectApart({BoxOf(r->roleAvatarImage), BoxOf(r->roleNameText)}, banner.b);
        // The picture's feet stand clear of the name below them, not on its letters.
        const float unit = r->gameObject()->GetComponent<engine::Canvas>()->scaleFactor();
        const Box picture = BoxOf(r->roleAvatarImage), name = BoxOf(r->roleNameText);
        // The y axis points up: the name's top is its y plus its height, and the picture's bottom
        // is its y.
        EXPECT_GE(picture.b.y - (name.b.y + name.b.w), 20.0f * unit);
        ExpectFits(r->roleNameText);
        // The same screen serves the next reveal, so this one is given its full showing time to
        // close first.
        world.Advance(r->timeShow);  // closed
    }
}

INSTANTIATE_TEST_SUITE_P(Screens, RoleScreensLayoutTest,
                         ::testing::Values(Resolution{1280, 720}, Resolution{1920, 1080}, Resolution{2340, 1080},
                                           Resolution{1024, 768}),
                         [](const auto& info) {
                             // Test names may hold only letters, digits and underscores, so the
                             // two numbers are joined by an x, as in 1280x720.
                             return std::to_string(info.param.w) + "x" + std::to_string(info.param.h);
                         });

// Pictures show at their own size, shrunk to fit their place when larger, keeping their proportions.
struct PictureCase {
    // Also becomes the end of the test's name, so it must be unique and free of spaces.
    const char* what;
    int w, h;
};
class PictureFitTest : public gameplay_test::GameWorldTest, public ::testing::WithParamInterface<PictureCase> {};

TEST_P(PictureFitTest, APictureKeepsItsOwnSizeUnlessItIsTooLarge) {
    const PictureCase& c = GetParam();
    // The texture is registered under Pictures/, while the record below names it without the
    // folder. It has to be there before a screen asks for it.
    engine::Resources::Register<engine::Texture2D>("Pictures/fit_probe", std::make_shared<engine::Texture2D>(c.w, c.h));
    // Works on a copy, so the catalog's own record keeps its picture.
    auto seeker = std::make_shared<CharacterDataTarnwick>(*Data()->GetSeekerCharacterData(0));
    seeker->FullBodyAvatar = "fit_probe";
    // All four entries are the probe, so the first choice shows it whichever of them it gets.
    Data()->ghostCharacterDatas.assign(4, seeker);
    auto expected = [&](glm::vec2 fit) {
        // The smallest of the three factors wins, and the 1 keeps small pictures from being
        // enlarged. In a place of 500 x 500, for instance, 1000 x 500 is halved to 500 x 250 and
        // 64 x 96 stays as it is.
        const float k = std::min({1.0f, fit.x / c.w, fit.y / c.h});
        return glm::vec2(c.w * k, c.h * k);
    };
    GUIController::Ins()->ShowGUI(SelectTeamGUITarnwick::kName);
    auto* s = dynamic_cast<SelectTeamGUITarnwick*>(GUIController::Ins()->GetGUI(SelectTeamGUITarnwick::kName));
    const auto* icon = s->items[0]->icon->gameObject()->GetComponent<engine::RectTransform>();
    const glm::vec2 want = expected(s->items[0]->iconFit);
    // sizeDelta is compared in the units iconFit is given in, so the screen's scale does not
    // enter.
    EXPECT_NEAR(icon->sizeDelta().x, want.x, 0.01f);
    EXPECT_NEAR(icon->sizeDelta().y, want.y, 0.01f);

    // The reveal gets the record directly through its arguments and has a fit of its own, so the
    // expected size is worked out again.
    GUIController::Ins()->ShowGUI(ShowRoleGUITarnwick::kName, ShowRoleGUITarnwick::Args{Team::Seeker, seeker, nullptr}.Write());
    auto* r = dynamic_cast<ShowRoleGUITarnwick*>(GUIController::Ins()->GetGUI(ShowRoleGUITarnwick::kName));
    const auto* avatar = r->roleAvatarImage->gameObject()->GetComponent<engine::RectTransform>();
    const glm::vec2 wantAvatar = expected(r->avatarFit);
    EXPECT_NEAR(avatar->sizeDelta().x, wantAvatar.x, 0.01f);
    EXPECT_NEAR(avatar->sizeDelta().y, wantAvatar.y, 0.01f);
}

// The shapes differ on purpose: 2:3, twice as wide as tall, and four times as tall as wide, so
// that either the width or the height can be the limit.
INSTANTIATE_TEST_SUITE_P(Sizes, PictureFitTest,
                         ::testing::Values(PictureCase{"Small", 64, 96}, PictureCase{"Wide", 1000, 500},
                                           PictureCase{"Tall", 200, 800}),
                         [](const auto& info) { return std::string(info.param.what); });

}  // namespace
