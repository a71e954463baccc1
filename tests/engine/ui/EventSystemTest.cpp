/*
 * Feeds made-up pointer events to the UI event system and checks which object is hit and which
 * handlers run. The HitTest fixture puts two buttons on the canvas and has their click handlers
 * append names to one shared list, so a test can check both who was clicked and in what order.
 * Pointer positions are screen pixels, while rectangles are given in canvas units, two pixels each
 * on the 1280 x 720 screen. A recording component and a slider then cover events that go on after
 * the press.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/Slider.h"
#include "tests/engine/ui/UiFixture.h"

using namespace engine;

namespace {

// Two overlapping buttons at the centre; `top` is drawn later, so it is hit first.
class HitTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        bottom = MakeButton("bottom", {0, 0});
        top = MakeButton("top", {20, 0});
        bottom->onClick.Add([this] { clicks.push_back("bottom"); });
        top->onClick.Add([this] { clicks.push_back("top"); });
    }
    // The Image is what a hit test finds: with it disabled, the hit falls through to whatever lies
    // below. At two pixels per unit the button is 200 px square, so `bottom` spans x 540 to 740
    // and `top`, 20 units to the right, 580 to 780.
    Button* MakeButton(const char* name, glm::vec2 pos) {
        RectTransform* rt = Rect(name, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, pos, {100, 100});
        rt->gameObject()->AddComponent<Image>();
        return rt->gameObject()->AddComponent<Button>();
    }
    const glm::vec2 centre{640, 360};
    Button* bottom = nullptr;
    Button* top = nullptr;
    std::vector<std::string> clicks;
};

TEST_F(HitTest, TheTopmostControlTakesTheClick) {
    Tap(centre);
    EXPECT_EQ(clicks, std::vector<std::string>{"top"});
    Tap({640 - 90, 360});  // only the bottom button is there
    EXPECT_EQ(clicks, (std::vector<std::string>{"top", "bottom"}));
}

// The overlay's anchors stretch it over the whole canvas, so it would take every tap if its image
// were still a raycast target.
TEST_F(HitTest, NonTargetsAndInactiveObjectsDoNotBlock) {
    RectTransform* overlay = Rect("overlay", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    overlay->gameObject()->AddComponent<Image>()->raycastTarget = false;
    top->gameObject()->SetActive(false);
    Tap(centre);
    EXPECT_EQ(clicks, std::vector<std::string>{"bottom"});
}

// The tap must not fall through to `bottom`, which also lies under the centre; an empty list rules
// out both buttons.
TEST_F(HitTest, AControlThatIsNotInteractableBlocksButDoesNotClick) {
    top->SetInteractable(false);
    Tap(centre);
    EXPECT_TRUE(clicks.empty());
    EXPECT_EQ(top->gameObject()->GetComponent<Image>()->tint(), top->colors.disabledColor);
}

TEST_F(HitTest, ReleasingOffTheButtonIsNoClick) {
    events->OnPointer(0, PointerPhase::Began, centre);
    EXPECT_TRUE(top->isPressed());
    events->OnPointer(0, PointerPhase::Ended, {10, 10});
    EXPECT_TRUE(clicks.empty());
    EXPECT_FALSE(top->isPressed());
}

TEST_F(HitTest, AFingerOnAButtonIsOverTheUi) {
    events->OnPointer(3, PointerPhase::Began, centre);
    // This finger is down where there is no graphic, so it counts as active without being over the
    // UI.
    events->OnPointer(4, PointerPhase::Began, {10, 700});
    EXPECT_TRUE(events->IsPointerOverGameObject(3));
    EXPECT_FALSE(events->IsPointerOverGameObject(4));
    EXPECT_FALSE(events->IsPointerOverGameObject(9));  // never seen
    EXPECT_EQ(events->ActiveFingers(), (std::vector<int>{3, 4}));
}

// At two pixels per unit the mask covers 0 to 100 px on both axes and its child 0 to 400. The
// point at 150 would therefore hit the child if the mask did not clip it, and neither button
// reaches that far left.
TEST_F(HitTest, MaskClipsHitTestingOfItsChildren) {
    RectTransform* view = Rect("view", {0, 0}, {0, 0}, {0, 0}, {0, 0}, {50, 50});
    view->gameObject()->AddComponent<RectMask2D>();
    RectTransform* inner = Rect("inner", {0, 0}, {0, 0}, {0, 0}, {0, 0}, {200, 200}, &view->transform());
    inner->gameObject()->AddComponent<Image>();
    EXPECT_NE(events->RaycastTop({50, 50}), nullptr);
    EXPECT_EQ(events->RaycastTop({150, 150}), nullptr);  // inside the child, outside the mask
}

// Hit tests keep the layout while nothing that shapes it changes, and see
// every such change at once, within the same frame.
TEST_F(HitTest, HitTestsKeepTheLayoutUntilSomethingChangesIt) {
    RectTransform* panel = Rect("panel", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {10, 10});
    RectTransform* inPanel = Rect("inPanel", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}, &panel->transform());
    inPanel->gameObject()->AddComponent<Image>();
    Image* topImage = top->gameObject()->GetComponent<Image>();
    struct Case {
        const char* what;
        std::function<void()> change;
        glm::vec2 at;
        const char* hit;  // the object hit there afterwards
    };
    const glm::vec2 at{645, 360};  // on the panel's image, both buttons and off the panel's edge
    // The cases build on each other, so their order matters: each starts from the state the
    // previous one left. In the last one the scale drops to 1, the panel spans x 315 to 325 and
    // `top` 290 to 390, so x = 310 misses the panel and hits `top`.
    const Case cases[] = {
        {"nothing", [] {}, at, "inPanel"},
        {"the panel shrinks to nothing", [&] { panel->SetSizeDelta({0, 0}); }, at, "top"},
        {"the top button moves away", [&] { top->transform().SetLocalPosition({2000, 0, 0}); }, at, "bottom"},
        {"it comes back by its rectangle", [&] { top->GetComponent<RectTransform>()->SetAnchoredPosition({20, 0}); }, at, "top"},
        {"its image is disabled", [&] { topImage->SetEnabled(false); }, at, "bottom"},
        {"and enabled again", [&] { topImage->SetEnabled(true); }, at, "top"},
        {"the bottom button is put last", [&] { bottom->transform().SetAsLastSibling(); }, at, "bottom"},
        {"it is deactivated", [&] { bottom->gameObject()->SetActive(false); }, at, "top"},
        {"the panel grows again", [&] { panel->SetSizeDelta({10, 10}); }, at, "inPanel"},
        {"the screen halves: everything at half the scale", [] { Screen::SetResolution(640, 360); }, {310, 180}, "top"},
    };
    // Lays everything out once, so that the "nothing" case starts from a layout that can hold.
    events->RaycastTop(at);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.change();
        // Must be asked before the next hit test, which lays out again and would hide that the
        // change had dropped the layout.
        EXPECT_EQ(Canvas::LayoutHolds(), std::string(c.what) == "nothing");
        GameObject* hit = events->RaycastTop(c.at);
        ASSERT_NE(hit, nullptr);
        EXPECT_EQ(hit->name(), c.hit);
        EXPECT_TRUE(Canvas::LayoutHolds());  // laid out once, and kept for the next hit test
    }
}

// Records the drag events it receives.
class DragProbe : public Behaviour, public IPointerEventHandler {
public:
    unsigned HandledEvents() const override { return kBeginDrag | kDrag | kEndDrag; }
    void OnBeginDrag(PointerEventData&) override { log.push_back("begin"); }
    // The delta is cut to whole pixels to keep the log text exact.
    void OnDrag(PointerEventData& e) override { log.push_back("drag " + std::to_string(int(e.delta.x))); }
    void OnEndDrag(PointerEventData&) override { log.push_back("end"); }
    std::vector<std::string> log;
};

// The probe sits on the canvas object, not on the pressed button. The first move past the
// threshold yields both "begin" and "drag", and the delta counts from the previous event: 30 - 5 =
// 25. The release at x = 670 is still on `top`, so only the drag can have cancelled the click.
TEST_F(HitTest, DragAfterTheThresholdGoesToTheDragHandlerAndCancelsTheClick) {
    auto* probe = canvas->gameObject()->AddComponent<DragProbe>();
    events->OnPointer(0, PointerPhase::Began, centre);
    events->OnPointer(0, PointerPhase::Moved, centre + glm::vec2(5, 0));  // under the threshold
    EXPECT_TRUE(probe->log.empty());
    events->OnPointer(0, PointerPhase::Moved, centre + glm::vec2(30, 0));
    events->OnPointer(0, PointerPhase::Ended, centre + glm::vec2(30, 0));
    EXPECT_EQ(probe->log, (std::vector<std::string>{"begin", "drag 25", "end"}));
    EXPECT_TRUE(clicks.empty());
    EXPECT_FALSE(top->isPressed());
}

TEST_F(UiTest, SliderFollowsThePointerAndMovesItsFill) {
    RectTransform* rt = Rect("slider", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 20});
    rt->gameObject()->AddComponent<Image>();
    RectTransform* fill = Rect("fill", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}, &rt->transform());
    auto* slider = rt->gameObject()->AddComponent<Slider>();
    slider->fillRect = fill;
    slider->maxValue = 10;
    slider->wholeNumbers = true;
    // Starts at a value the slider cannot report here, so a listener that never ran shows up.
    float heard = -1;
    slider->onValueChanged.Add([&](float v) { heard = v; });
    events->OnPointer(0, PointerPhase::Began, {640 + 100, 360});  // three quarters across (400 px wide)
    EXPECT_EQ(slider->value(), 8);  // 7.5 rounded
    EXPECT_EQ(heard, 8);
    // The fill follows the rounded value, 8 / 10, not the pointer's 0.75.
    EXPECT_NEAR(fill->anchorMax().x, 0.8f, 1e-5f);
    // A value beyond the maximum is clamped, not refused.
    slider->SetValue(42);
    EXPECT_EQ(slider->value(), 10);
}

}  // namespace
