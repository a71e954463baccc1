/*
 * Checks where rectangles end up on screen, from anchors and canvas scaling through to the layout
 * groups. Tests place rectangles in canvas units, run Canvas::UpdateAllLayouts, then compare world
 * corners in pixels. The fixture's 1280 x 720 screen at scale 2 is 640 x 360 units, so expected
 * pixel figures are twice the unit ones. Corners run bottom-left, top-left, top-right,
 * bottom-right, as indices 0 to 3.
 */
#include <gtest/gtest.h>

#include <glm/glm.hpp>

#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "tests/engine/ui/UiFixture.h"

using namespace engine;

namespace {

// Compares x and y only; z is ignored.
void ExpectNear(glm::vec3 a, glm::vec2 b) {
    EXPECT_NEAR(a.x, b.x, 1e-3f);
    EXPECT_NEAR(a.y, b.y, 1e-3f);
}

struct AnchorCase {
    const char* name;
    // `size` is added to the span between the anchors, so it is the full size only where the
    // anchors coincide. StretchWithMargins has -20 on a 640-unit span, giving 620 units centred:
    // 10 to 630, or 20 to 1260 px.
    glm::vec2 anchorMin, anchorMax, pivot, pos, size;
    glm::vec2 bottomLeft, topRight;  // screen pixels under the 2x canvas
};

class AnchorLayout : public UiTest, public ::testing::WithParamInterface<AnchorCase> {};

TEST_P(AnchorLayout, WorldCornersUnderScaledCanvas) {
    const AnchorCase c = GetParam();
    RectTransform* rt = Rect("r", c.anchorMin, c.anchorMax, c.pivot, c.pos, c.size);
    Canvas::UpdateAllLayouts();
    // Every expected corner assumes this scale, so a wrong one is reported by itself.
    EXPECT_FLOAT_EQ(canvas->scaleFactor(), 2.0f);
    glm::vec3 corners[4];
    rt->GetWorldCorners(corners);
    ExpectNear(corners[0], c.bottomLeft);
    ExpectNear(corners[2], c.topRight);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, AnchorLayout,
    ::testing::Values(
        AnchorCase{"Centre", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 50}, {540, 310}, {740, 410}},
        AnchorCase{"TopRightInset", {1, 1}, {1, 1}, {1, 1}, {-10, -10}, {100, 50}, {1060, 600}, {1260, 700}},
        AnchorCase{"BottomLeftPivot", {0, 0}, {0, 0}, {0, 0}, {5, 5}, {10, 10}, {10, 10}, {30, 30}},
        AnchorCase{"StretchWithMargins", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-20, -20}, {20, 20}, {1260, 700}},
        AnchorCase{"StretchTopBand", {0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 40}, {0, 640}, {1280, 720}}),
    [](const ::testing::TestParamInfo<AnchorCase>& i) { return std::string(i.param.name); });

// The width ratio is 540 / 1080 = 0.5 and the height ratio 1. Halfway between them the scaler
// blends by powers, 0.5^0.5 * 1^0.5 = 0.707, where a plain average would give 0.75.
TEST_F(UiTest, ScalerMatchesWidthOrHeight) {
    CanvasScaler s;
    s.referenceResolution = {1080, 1920};
    s.matchWidthOrHeight = 0;
    EXPECT_NEAR(s.ScaleFor({540, 1920}), 0.5f, 1e-5f);
    s.matchWidthOrHeight = 1;
    EXPECT_NEAR(s.ScaleFor({540, 1920}), 1.0f, 1e-5f);
    s.matchWidthOrHeight = 0.5f;
    EXPECT_NEAR(s.ScaleFor({540, 1920}), std::sqrt(0.5f), 1e-5f);
}

// Anchor and pivot are both the bottom-right corner, so the corner must follow the screen edge
// from x = 1280 to 1920 while the anchored position stays zero.
TEST_F(UiTest, ResizingTheScreenKeepsAnchoredPlaces) {
    RectTransform* rt = Rect("corner", {1, 0}, {1, 0}, {1, 0}, {0, 0}, {50, 50});
    Canvas::UpdateAllLayouts();
    Screen::SetResolution(1920, 1080);
    Canvas::UpdateAllLayouts();
    glm::vec3 c[4];
    rt->GetWorldCorners(c);
    ExpectNear(c[3], {1920, 0});  // still in the bottom-right corner
    EXPECT_EQ(rt->anchoredPosition(), glm::vec2(0));
}

// Anchors and pivot are all at the centre, so local and anchored positions are the same numbers.
// They are read back with no layout pass in between.
TEST_F(UiTest, MovingTheTransformMovesTheAnchoredPosition) {
    RectTransform* rt = Rect("r", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {10, 20}, {10, 10});
    rt->transform().SetLocalPosition({30, 20, 5});
    EXPECT_EQ(rt->anchoredPosition(), glm::vec2(30, 20));
    EXPECT_EQ(rt->anchoredPosition3D().z, 5);
}

// The bar is 400 x 40 px. Turned by 90 degrees it reaches 200 px above and below the centre but
// only 20 px to each side, so an unturned test would get both points the wrong way round.
TEST_F(UiTest, RotatedRectangleHitTestsInItsOwnFrame) {
    RectTransform* rt = Rect("bar", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 20});
    rt->transform().SetLocalEulerAngles({0, 0, 90});
    Canvas::UpdateAllLayouts();
    EXPECT_TRUE(rt->ContainsScreenPoint({640, 360 + 150}));   // along the turned length
    EXPECT_FALSE(rt->ContainsScreenPoint({640 + 150, 360}));  // outside its thin side
}

// The group overrides the children's centred anchors. If the hidden child still took its place,
// `b` would start at 250 px instead of 130.
TEST_F(UiTest, HorizontalGroupRowsChildrenWithSpacing) {
    RectTransform* row = Rect("row", {0, 0}, {0, 0}, {0, 0}, {0, 0}, {300, 40});
    auto* group = row->gameObject()->AddComponent<HorizontalLayoutGroup>();
    group->spacing = 10;
    group->padding.left = 5;
    RectTransform* a = Rect("a", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {50, 40}, &row->transform());
    RectTransform* hidden = Rect("h", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {50, 40}, &row->transform());
    RectTransform* b = Rect("b", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {70, 40}, &row->transform());
    hidden->gameObject()->SetActive(false);  // inactive children take no place
    Canvas::UpdateAllLayouts();
    glm::vec3 ca[4], cb[4];
    a->GetWorldCorners(ca);
    b->GetWorldCorners(cb);
    EXPECT_NEAR(ca[0].x, 10, 1e-3f);            // padding 5 units = 10 px
    EXPECT_NEAR(cb[0].x, 10 + 100 + 20, 1e-3f);  // after a (50) and the spacing (10)
    EXPECT_NEAR(cb[2].x - cb[0].x, 140, 1e-3f);
}

// The 210 units less one spacing of 10 leave 200, shared as 100 for each child. The width comes
// from the column, replacing the children's own 10.
TEST_F(UiTest, VerticalGroupExpandsControlledChildren) {
    RectTransform* col = Rect("col", {0, 0}, {0, 0}, {0, 0}, {0, 0}, {100, 210});
    auto* group = col->gameObject()->AddComponent<VerticalLayoutGroup>();
    group->spacing = 10;
    group->childControlHeight = group->childForceExpandHeight = group->childControlWidth = true;
    RectTransform* a = Rect("a", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {10, 10}, &col->transform());
    RectTransform* b = Rect("b", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {10, 10}, &col->transform());
    Canvas::UpdateAllLayouts();
    EXPECT_EQ(a->size(), glm::vec2(100, 100));
    glm::vec3 ca[4], cb[4];
    a->GetWorldCorners(ca);
    b->GetWorldCorners(cb);
    EXPECT_NEAR(ca[1].y, 420, 1e-3f);  // first child at the top
    EXPECT_NEAR(cb[0].y, 0, 1e-3f);
}

// With three columns the fourth cell wraps to the second row. The grid's top is at 600 px and a
// row with its spacing takes 60 units, or 120 px, so that cell's top is at 480. Cells take the
// grid's cell size in place of their own 1 x 1.
TEST_F(UiTest, GridFillsRowsFromTheTopLeft) {
    RectTransform* grid = Rect("grid", {0, 0}, {0, 0}, {0, 0}, {0, 0}, {300, 300});
    auto* g = grid->gameObject()->AddComponent<GridLayoutGroup>();
    g->cellSize = {100, 50};
    g->spacing = {0, 10};
    g->constraint = GridLayoutGroup::Constraint::FixedColumnCount;
    g->constraintCount = 3;
    std::vector<RectTransform*> cells;
    for (int i = 0; i < 4; ++i)
        cells.push_back(Rect("c", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {1, 1}, &grid->transform()));
    Canvas::UpdateAllLayouts();
    glm::vec3 c[4];
    cells[3]->GetWorldCorners(c);
    ExpectNear(c[1], {0, 600 - 120});  // second row, first column: below 50 + 10 units
    EXPECT_EQ(cells[3]->size(), glm::vec2(100, 50));
}

}  // namespace
