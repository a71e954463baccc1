/*
 * Tries ScreenLayoutCheck on small screens built by hand and on a layout read from JSON. The
 * fixture makes a canvas root named Tiny, Node, Label and Press hang widgets under it, and Run
 * lets one frame pass before the root is checked. The table-driven test empties the root, builds
 * one case and expects either no problem or exactly one, with its rule and path. The other two
 * tests look at what the rules work on: the pixel rectangles Collect takes from live objects, and
 * the widgets, size and unit FromJson fills in.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"
#include "engine/ui/Text.h"
#include "tests/support/ScreenLayoutCheck.h"
#include "tests/support/TestWorld.h"

namespace {

using testing_support::ScreenLayoutCheck;
using Problems = std::vector<ScreenLayoutCheck::Problem>;

// A tiny screen on the 1920 x 1080 reference, shown on 1280 x 720: each case
// adds widgets to it, anchored at the centre (positions are of their centres).
class ScreenLayoutCheckTest : public testing_support::WorldTest {
public:
    void SetUp() override {
        engine::Screen::SetResolution(1280, 720);
        root = world.NewObject("Tiny");
        root->AddComponent<engine::RectTransform>();
        root->AddComponent<engine::Canvas>();
        auto* scaler = root->AddComponent<engine::CanvasScaler>();
        scaler->referenceResolution = {1920, 1080};
        // At 1280 x 720 the width and the height both scale by 2/3, so the result is 2/3 whatever
        // the balance between them.
        scaler->matchWidthOrHeight = 0.5f;
    }

    // Without a parent the node hangs directly under the root. It is public, like the other
    // helpers, because the lambdas in the case table call it through a reference to the fixture.
    engine::GameObject* Node(const std::string& name, glm::vec2 pos, glm::vec2 size, engine::GameObject* parent = nullptr) {
        auto* g = engine::GameObject::Create(name, &(parent ? parent : root)->transform());
        auto* rt = g->AddComponent<engine::RectTransform>();
        rt->SetSizeDelta(size);
        rt->SetAnchoredPosition(pos);
        return g;
    }
    engine::Text* Label(const std::string& name, const std::string& text, glm::vec2 pos, glm::vec2 size,
                        engine::GameObject* parent = nullptr) {
        auto* t = Node(name, pos, size, parent)->AddComponent<engine::Text>();
        t->SetText(text);
        t->SetFontSize(40);
        t->SetAlignment(engine::TextAnchor::MiddleCenter);
        // Takes no touches, so a case about text does not also bring in the rules for touchable
        // widgets.
        t->raycastTarget = false;
        return t;
    }
    engine::Button* Press(const std::string& name, glm::vec2 pos, glm::vec2 size) {
        auto* g = Node(name, pos, size);
        g->AddComponent<engine::Image>();
        return g->AddComponent<engine::Button>();
    }

    Problems Run() {
        // The frame lets the canvas lay out widgets that were only just added.
        world.Step(1);
        return ScreenLayoutCheck::Check(*root);
    }

    engine::GameObject* root = nullptr;
};

// One row of the table. The rule and the path are either both null or both set, and the path
// starts at the root's name, as in Tiny/Name.
struct Case {
    const char* label;
    std::function<void(ScreenLayoutCheckTest&)> build;
    const char* rule;  // null: no problem
    const char* path;  // the object the problem names
};

TEST_F(ScreenLayoutCheckTest, EachRuleCatchesItsFaultAndNamesTheObject) {
    const std::vector<Case> cases = {
        {"a sound screen", [](ScreenLayoutCheckTest& t) {
             t.Label("Title", "Hide and seek", {0, 300}, {900, 80});
             t.Label("Subtitle", "level 3", {0, 200}, {900, 80});
             t.Press("Play", {-300, -300}, {400, 140});
             t.Press("Shop", {300, -300}, {400, 140});
             // Touching edges are no overlap; an inactive offender is not on the screen.
             t.Press("Left", {-150, 0}, {300, 100});
             // Left covers x from -300 to 0 and Right from 0 to 300, so they share only the line x
             // = 0.
             t.Press("Right", {150, 0}, {300, 100});
             // The reference screen ends at x = 960, so this button would count as off the screen
             // if it were active.
             t.Press("Hidden", {2000, 0}, {300, 100})->gameObject()->SetActive(false);
             // Under a mask only what shows counts: a pager's next page lies past the edge, hidden.
             auto* pager = t.Node("Pager", {0, -420}, {600, 120});
             pager->AddComponent<engine::RectMask2D>();
             // The page covers x from 600 to 1200, while the mask ends at 300 and the screen at
             // 960. Without the mask its button would be reported.
             auto* next = t.Node("NextPage", {900, 0}, {600, 120}, pager);
             next->AddComponent<engine::Image>();
             next->AddComponent<engine::Button>();
             // A picture that takes no touches may bleed off the screen.
             auto* bg = t.Node("Backdrop", {0, 0}, {2600, 1400})->AddComponent<engine::Image>();
             // The picture sticks out by 340 units on the left and right and by 160 above and
             // below. Turning touches off is what makes that acceptable; the Blocker case below
             // leaves them on.
             bg->raycastTarget = false;
         }, nullptr, nullptr},
        {"a text too long for its rectangle", [](ScreenLayoutCheckTest& t) {
             // Overflow keeps the text on one line, so it is the width of 200 that fails here; the
             // next case wraps and fails by its height.
             t.Label("Name", "Grey Wraith of the Old House", {0, 0}, {200, 60})->horizontalOverflow =
                 engine::Text::HorizontalWrap::Overflow;
         }, ScreenLayoutCheck::kTextOutside, "Tiny/Name"},
        {"wrapped lines taller than the rectangle", [](ScreenLayoutCheckTest& t) {
             // Two lines at font size 40 already need more than the 50 units of height.
             t.Label("Story", "one two three four five six seven eight nine ten", {0, 0}, {220, 50});
         }, ScreenLayoutCheck::kTextOutside, "Tiny/Story"},
        {"a button past the right edge", [](ScreenLayoutCheckTest& t) { t.Press("Close", {900, 400}, {200, 200}); },
         ScreenLayoutCheck::kOffScreen, "Tiny/Close"},
        {"a touch-taking picture past the bottom", [](ScreenLayoutCheckTest& t) {
             // The lower edge is at -500 - 100 = -600, past the screen's -540.
             t.Node("Blocker", {0, -500}, {300, 200})->AddComponent<engine::Image>();
         }, ScreenLayoutCheck::kOffScreen, "Tiny/Blocker"},
        {"two buttons on top of each other", [](ScreenLayoutCheckTest& t) {
             // Buy reaches to x = 150 and y = 60, and Watch starts at x = -50 and y = -20, so they
             // share 200 x 80 units. The pair is reported once, under the first button.
             t.Press("Buy", {0, 0}, {300, 120});
             t.Press("Watch", {100, 40}, {300, 120});
         }, ScreenLayoutCheck::kButtonsOverlap, "Tiny/Buy"},
        {"two texts on top of each other", [](ScreenLayoutCheckTest& t) {
             t.Label("Coins", "12345", {0, 0}, {400, 80});
             // The holder draws nothing itself. It puts the second text under another parent, so
             // the rule has to compare texts across the whole screen and not just siblings.
             auto* holder = t.Node("Bar", {0, 10}, {400, 80});
             t.Label("Keys", "3 keys", {0, 0}, {400, 80}, holder);
         }, ScreenLayoutCheck::kTextsOverlap, "Tiny/Coins"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // Walks a copy of the child list, because destroying a child changes the original. The
        // children go at once, so none is left when the next case is built.
        for (engine::Transform* child : std::vector<engine::Transform*>(root->transform().children()))
            engine::DestroyImmediate(child->gameObject());
        c.build(*this);
        const Problems problems = Run();
        if (!c.rule) {
            EXPECT_TRUE(problems.empty()) << ScreenLayoutCheck::Describe(problems);
            continue;
        }
        // Exactly one problem is wanted, so a case that also trips a second rule fails. The ASSERT
        // guards the access to the first entry below.
        ASSERT_EQ(problems.size(), 1u) << ScreenLayoutCheck::Describe(problems);
        EXPECT_EQ(problems[0].rule, c.rule);
        EXPECT_EQ(problems[0].path, c.path);
    }
}

TEST_F(ScreenLayoutCheckTest, WidgetsCollectedInTheirScreenPixels) {
    auto* title = Label("Title", "Win", {0, 270}, {600, 120});
    Press("Next", {0, -270}, {480, 150});
    world.Step(1);
    const auto widgets = ScreenLayoutCheck::Collect(*root);
    ASSERT_EQ(widgets.size(), 2u);
    // The widgets are told apart by kind, so the test does not depend on the order Collect returns
    // them in.
    const auto& text = widgets[0].kind == ScreenLayoutCheck::Kind::Text ? widgets[0] : widgets[1];
    const auto& button = widgets[0].kind == ScreenLayoutCheck::Kind::Button ? widgets[0] : widgets[1];
    // 1280 / 1920 = 720 / 1080: two thirds of a pixel per canvas unit, centred.
    EXPECT_NEAR(button.rect.x, 640 - 160, 0.5);
    // Measured from the bottom: the centre at 360, less 270 x 2/3 = 180, less half of the height
    // 150 x 2/3 = 100, which gives 130.
    EXPECT_NEAR(button.rect.y, 360 - 180 - 50, 0.5);
    EXPECT_NEAR(button.rect.z, 320, 0.5);
    EXPECT_TRUE(button.touchable);
    EXPECT_EQ(text.path, "Tiny/Title");
    EXPECT_EQ(text.text, "Win");
    EXPECT_FALSE(text.touchable);
    // The glyph rectangle covers the drawn letters, not the text's whole area, and is read only
    // once this flag is known to be set.
    ASSERT_TRUE(text.hasGlyphs);
    EXPECT_GT(text.glyphs.z, 10);
    EXPECT_NEAR(text.glyphs.x + text.glyphs.z / 2, 640, 2) << "centred glyphs";
    // The tolerance is wider than for x because the letters of Win have no descenders, so their
    // middle need not be the middle of the line.
    EXPECT_NEAR(text.glyphs.y + text.glyphs.w / 2, 360 + 180, 6);
    (void)title;
}

// No live screen is needed here. The button ends at 1200 + 200 = 1400 on a screen 1280 wide, and
// the glyphs end at 2 + 150 = 152 in a rectangle 100 wide, so each widget breaks one rule.
TEST(ScreenLayoutCheckJson, ReadsTheLayoutFileAndRefusesOthers) {
    std::vector<ScreenLayoutCheck::Widget> widgets;
    glm::vec2 size;
    float unit = 0;
    std::string why;
    ASSERT_TRUE(ScreenLayoutCheck::FromJson(R"({"screen": "S", "width": 1280, "height": 720, "unit": 0.667,
        "widgets": [{"path": "S/A", "kind": "Button", "touchable": true, "rect": [1200, 10, 200, 50]},
                    {"path": "S/T", "kind": "Text", "touchable": false, "rect": [0, 0, 100, 40],
                     "glyphs": [2, 2, 150, 30], "text": "hello", "colour": [1, 0, 0, 1]}]})",
                                            widgets, size, unit, why))
        << why;
    ASSERT_EQ(widgets.size(), 2u);
    EXPECT_EQ(size, glm::vec2(1280, 720));
    EXPECT_EQ(widgets[1].text, "hello");
    EXPECT_EQ(widgets[1].colour, glm::vec4(1, 0, 0, 1));
    const auto problems = ScreenLayoutCheck::Check(widgets, size, unit);
    ASSERT_EQ(problems.size(), 2u) << ScreenLayoutCheck::Describe(problems);
    EXPECT_EQ(problems[0].path, "S/A");
    EXPECT_EQ(problems[0].rule, ScreenLayoutCheck::kOffScreen);
    EXPECT_EQ(problems[1].path, "S/T");
    EXPECT_EQ(problems[1].rule, ScreenLayoutCheck::kTextOutside);

    // Three kinds of refusal: text that is not JSON, an object without a widget list, and a widget
    // of a kind that is not known.
    for (const char* bad : {"not json", R"({"width": 1, "height": 1, "unit": 1})",
                            R"({"width": 1, "height": 1, "unit": 1, "widgets": [{"path": "x", "kind": "Slider",
                                "touchable": true, "rect": [0, 0, 1, 1]}]})"}) {
        EXPECT_FALSE(ScreenLayoutCheck::FromJson(bad, widgets, size, unit, why)) << bad;
        EXPECT_FALSE(why.empty());
    }
}

}  // namespace
