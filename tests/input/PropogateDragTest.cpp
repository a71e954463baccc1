/*
 * Checks how a drag is handed on to one of two lists, chosen by its direction, and to a paged
 * scroller. Probe lists stand in for the real ones and write each event they take into one shared
 * log, so the string shows both who got an event and in what order. Drag sends the four drag
 * callbacks straight to the component under test, with no event system or stepped frame involved.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RectTransform.h"
#include "foundation/ScrollSnapRect.h"
#include "input/PropogateDrag.h"
#include "tests/support/TestWorld.h"

namespace {

// A stand-in list that writes each event it takes into a shared log.
class ProbeList : public engine::Behaviour, public engine::IPointerEventHandler {
public:
    // Has to be set before the first event, since Note writes through it without a check.
    std::string* log = nullptr;
    char name = '?';
    unsigned HandledEvents() const override { return kBeginDrag | kDrag | kEndDrag | kInitializePotentialDrag; }
    void OnInitializePotentialDrag(engine::PointerEventData&) override { Note("init"); }
    void OnBeginDrag(engine::PointerEventData&) override { Note("begin"); }
    void OnDrag(engine::PointerEventData&) override { Note("drag"); }
    void OnEndDrag(engine::PointerEventData&) override { Note("end"); }

private:
    // An entry looks like "H:begin ". The name is made a string first, because adding a char to a
    // literal would only move the pointer.
    void Note(const char* what) { *log += std::string(1, name) + ":" + what + " "; }
};

class PropogateDragTest : public testing_support::WorldTest {
protected:
    void SetUp() override {
        // The three probes share one object, so only the pointer given to the component decides
        // which of them is called.
        auto* go = world.NewObject("Lists");
        horizontal = go->AddComponent<ProbeList>();
        vertical = go->AddComponent<ProbeList>();
        other = go->AddComponent<ProbeList>();
        horizontal->log = vertical->log = other->log = &log;
        horizontal->name = 'H';
        vertical->name = 'V';
        other->name = 'O';
        auto* pages = world.NewObject("Pages");
        pages->AddComponent<engine::RectTransform>();
        snap = world.NewObject("Snap")->AddComponent<FerroExtension::UI::ScrollSnapRect>();
        snap->container = pages->GetComponent<engine::RectTransform>();
        propagate = world.NewObject("Propagate")->AddComponent<PropogateDrag>();
        propagate->horizontalScrollView = horizontal;
        propagate->verticalScrollView = vertical;
        propagate->scrollSnapRect = snap;
    }
    // One whole drag from the origin to `to`, with a potential-drag first.
    void Drag(glm::vec2 to) {
        engine::PointerEventData e;
        e.pressPosition = {0, 0};
        e.position = to;
        // The press was at the origin, so the whole motion is also the delta of this one event.
        e.delta = to;
        propagate->OnInitializePotentialDrag(e);
        propagate->OnBeginDrag(e);
        // Read between begin and end, because the scroller is no longer dragging once the drag is
        // over.
        snapDraggedAtBegin = snap->isDragging();
        propagate->OnDrag(e);
        propagate->OnEndDrag(e);
    }
    ProbeList *horizontal = nullptr, *vertical = nullptr, *other = nullptr;
    FerroExtension::UI::ScrollSnapRect* snap = nullptr;
    PropogateDrag* propagate = nullptr;
    std::string log;
    bool snapDraggedAtBegin = false;
};

// The order of the cases matters, as the mode carries over from one drag to the next: the first
// init goes to V because the component starts out vertical. Sizes are compared without sign, so
// (-30, 29) is sideways, and (20, -20) is a tie that goes to the vertical list.
TEST_F(PropogateDragTest, TheLargerPartOfTheMotionPicksTheList) {
    struct Case {
        const char* name;
        glm::vec2 to;
        bool horizontal;
        const char* log;  // the potential-drag goes to the list of the mode before this drag
    } cases[] = {
        {"Sideways", {30, 5}, true, "V:init H:begin H:drag H:end "},
        {"SidewaysAgain", {-30, 29}, true, "H:init H:begin H:drag H:end "},
        {"Upwards", {5, 30}, false, "H:init V:begin V:drag V:end "},
        {"ATieScrollsVertically", {20, -20}, false, "V:init V:begin V:drag V:end "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        log.clear();
        Drag(c.to);
        EXPECT_EQ(propagate->isDragHorizontal, c.horizontal);
        EXPECT_EQ(snapDraggedAtBegin, c.horizontal);  // the paged scroller only sees sideways drags
        EXPECT_FALSE(snap->isDragging());
        EXPECT_EQ(log, c.log);
    }
}

TEST_F(PropogateDragTest, SetVerticalScrollReplacesTheVerticalList) {
    propagate->SetVerticalScroll(other);
    // The init reaches O as well, since a fresh component is in vertical mode.
    Drag({0, 40});
    EXPECT_EQ(log, "O:init O:begin O:drag O:end ");
}

TEST_F(PropogateDragTest, MissingListsAreSkipped) {
    propagate->horizontalScrollView = nullptr;
    propagate->verticalScrollView = nullptr;
    propagate->scrollSnapRect = nullptr;
    // The two drags take both branches with null targets, and the second one's init also meets the
    // missing horizontal list.
    Drag({40, 0});
    Drag({0, 40});
    EXPECT_EQ(log, "");
}

}  // namespace
