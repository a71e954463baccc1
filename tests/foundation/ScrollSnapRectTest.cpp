/*
 * Checks a horizontal pager that sizes its pages to the view, places them side by side and moves
 * the container to show one of them. Build puts together a canvas, a view, the pages and a row of
 * markers, then steps one frame so that the pager's Start lays them out. The tests then change the
 * page or the window size and read back positions in canvas units. Page i sits at i times the page
 * width, and the container moves by the same amount the other way.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"
#include "foundation/ScrollSnapRect.h"
#include "tests/support/TestWorld.h"

using FerroExtension::UI::ScrollSnapRect;

namespace {

// A pager stretched over a root canvas, built and started in one frame, as a
// screen template builds it: `pages` pages and `markers` page markers.
class ScrollSnapRectTest : public testing_support::WorldTest {
protected:
    // The resolution is set before a canvas is built, since the expected widths follow from 1280
    // pixels.
    void SetUp() override { engine::Screen::SetResolution(1280, 720); }
    ScrollSnapRect* Build(int pages, int markers, glm::vec2 reference = {0, 0}) {
        auto* root = world.NewObject("Canvas");
        root->AddComponent<engine::RectTransform>();
        root->AddComponent<engine::Canvas>();
        // Without a reference there is no scaler, and one canvas unit is one pixel.
        if (reference.x > 0) root->AddComponent<engine::CanvasScaler>()->referenceResolution = reference;
        auto* view = Stretched("View", root->transform());
        auto* content = Stretched("Content", view->transform());
        for (int i = 0; i < pages; ++i) Stretched("Page", content->transform());
        auto* row = Stretched("Markers", root->transform());
        for (int i = 0; i < markers; ++i) {
            auto* m = world.NewObject("Marker", &row->transform())->AddComponent<engine::RectTransform>();
            m->SetSizeDelta({16, 16});
            m->gameObject()->AddComponent<engine::Image>();
        }
        auto* pager = view->gameObject()->AddComponent<ScrollSnapRect>();
        // The container and markers must be assigned before the step below, because Start works on
        // them.
        pager->container = content;
        pager->pageMarkers = row;
        world.Step(1);  // its Start
        return pager;
    }
    engine::RectTransform* Stretched(const char* name, engine::Transform& parent) {
        auto* rt = world.NewObject(name, &parent)->AddComponent<engine::RectTransform>();
        // Anchors at the parent's corners with no size delta make the rectangle take its parent's
        // size, so a screen width passes down from the canvas to the view.
        rt->SetAnchors({0, 0}, {1, 1});
        rt->SetSizeDelta({0, 0});
        return rt;
    }
    static engine::RectTransform* PageRect(ScrollSnapRect* pager, int i) {
        return pager->container->transform().children()[i]->gameObject()->GetComponent<engine::RectTransform>();
    }
};

TEST_F(ScrollSnapRectTest, PagesAreAsWideAsTheScreenFromTheFirstFrame) {
    struct Case {
        const char* name;
        glm::vec2 reference;  // none: one unit per pixel
        float width;          // canvas units
    };
    // The width in units is the 1280 pixels divided by the scale: a 640 x 360 reference scales by
    // 2 and gives 640 units, and 2560 x 1440 scales by 0.5 and gives 2560.
    const Case cases[] = {{"unscaled", {0, 0}, 1280}, {"scaled 2x", {640, 360}, 640}, {"scaled 0.5x", {2560, 1440}, 2560}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScrollSnapRect* pager = Build(3, 3, c.reference);
        ASSERT_EQ(pager->PageCount(), 3);
        EXPECT_FLOAT_EQ(PageRect(pager, 0)->size().x, c.width);
        EXPECT_FLOAT_EQ(PageRect(pager, 2)->anchoredPosition().x, 2 * c.width);
        pager->SetPage(1, false);
        EXPECT_FLOAT_EQ(pager->container->anchoredPosition().x, -c.width);
    }
}

// On page 2 the container stands at -2560 before the resize. Keeping that offset with pages of
// 1000 would show the wrong place, so it has to be worked out again as -2 * 1000.
TEST_F(ScrollSnapRectTest, AWindowResizeLaysThePagesOutAgainOnTheSamePage) {
    ScrollSnapRect* pager = Build(3, 3);
    pager->SetPage(2, false);
    engine::Screen::SetResolution(1000, 600);
    world.Step(1);
    EXPECT_FLOAT_EQ(PageRect(pager, 0)->size().x, 1000);
    EXPECT_FLOAT_EQ(PageRect(pager, 1)->anchoredPosition().x, 1000);
    EXPECT_FLOAT_EQ(PageRect(pager, 1)->size().x, 1000);
    EXPECT_EQ(pager->CurrentPage(), 2);
    EXPECT_FLOAT_EQ(pager->container->anchoredPosition().x, -2000);
    pager->SetPage(0);
    // SetPage without a second argument slides instead of jumping, so time has to pass before the
    // container reaches page 0.
    world.Advance(1.5);
    EXPECT_FLOAT_EQ(pager->container->anchoredPosition().x, 0);
}

// A row with too few markers is filled up and one with too many has the rest hidden: one marker
// for three pages becomes three, and four markers for two pages leave two showing.
TEST_F(ScrollSnapRectTest, OneMarkerShowsPerPage) {
    struct Case {
        int pages, markers;
    };
    for (const Case c : {Case{3, 1}, Case{5, 2}, Case{2, 4}, Case{3, 3}}) {
        SCOPED_TRACE(testing::Message() << c.pages << " pages, " << c.markers << " markers");
        ScrollSnapRect* pager = Build(c.pages, c.markers);
        pager->SetPage(1, false);
        int shown = 0;
        int i = 0;
        for (engine::Transform* m : pager->pageMarkers->transform().children()) {
            if (!m->gameObject()->activeSelf()) {
                // Hidden markers advance the index too, so that i stays the child's place in the
                // row and 1 still means the current page.
                ++i;
                continue;
            }
            ++shown;
            const auto* image = m->gameObject()->GetComponent<engine::Image>();
            ASSERT_NE(image, nullptr);
            EXPECT_EQ(image->color(), i == 1 ? pager->selectedMarkerColor : pager->unselectedMarkerColor);
            // Markers added by the pager must have the same size as the one built here.
            EXPECT_EQ(m->gameObject()->GetComponent<engine::RectTransform>()->sizeDelta(), glm::vec2(16, 16));
            ++i;
        }
        EXPECT_EQ(shown, c.pages);
    }
}

}  // namespace
