/*
 * Checks when a Handle still reaches its object and when it reads as null. Handles are made from
 * pointers, from ids and by casts, then read again after the target is destroyed, its slot reused
 * or its generation raised. A handle of the wrong type must be refused with one log line, while an
 * id whose object is gone reads as null without one.
 */
#include <gtest/gtest.h>

#include "engine/core/Handle.h"
#include "tests/support/TestWorld.h"

using namespace engine;
using testing_support::WorldTest;

namespace {
struct Marker : Behaviour {};
struct OtherMarker : Behaviour {};

class HandleTest : public WorldTest {
protected:
    // Members are built in declaration order, so go has to stay above marker, whose initialiser
    // uses it.
    GameObject* go = world.NewObject("go");
    Marker* marker = go->AddComponent<Marker>();
};
}  // namespace

TEST_F(HandleTest, ReadsAsNullOnceTheTargetIsDestroyed) {
    Handle<GameObject> object(go);
    Handle<Marker> component(marker);
    ASSERT_EQ(object.Get(), go);
    ASSERT_EQ(component.Get(), marker);
    Destroy(go);
    EXPECT_EQ(object.Get(), go) << "deferred: still there until the frame ends";
    world.Step();
    // Destroying the object takes its components with it, so the component handle goes null
    // although only go was passed to Destroy.
    EXPECT_EQ(object.Get(), nullptr);
    EXPECT_EQ(component.Get(), nullptr);
    EXPECT_FALSE(object);
}

TEST_F(HandleTest, AStaleHandleStaysNullWhenItsSlotIsReused) {
    Handle<GameObject> stale(go);
    DestroyImmediate(go);
    // The freed slots go to the next objects; the old handle must not see them.
    GameObject* next = world.NewObject("next");
    next->AddComponent<Marker>();
    EXPECT_EQ(stale.Get(), nullptr);
    // The old id is tried as well as the old handle: going through FromId again must not reach the
    // object that now has the slot.
    EXPECT_EQ(Handle<GameObject>::FromId(stale.objectId()).Get(), nullptr);
    EXPECT_NE(Handle<GameObject>(next).objectId(), stale.objectId());
}

TEST_F(HandleTest, ABumpedGenerationRetiresEarlierHandles) {
    Handle<Marker> before(marker);
    // The marker stays alive here; raising its generation is enough to cut off handles made
    // earlier, and the two handles differ although both came from the same pointer.
    marker->BumpGeneration();
    Handle<Marker> after(marker);
    EXPECT_EQ(before.Get(), nullptr);
    EXPECT_EQ(after.Get(), marker);
    EXPECT_FALSE(before == after);
}

TEST_F(HandleTest, EqualityFollowsTheTarget) {
    EXPECT_TRUE(Handle<GameObject>(go) == Handle<GameObject>(go));
    EXPECT_FALSE(Handle<GameObject>(go) == Handle<GameObject>(world.NewObject()));
    EXPECT_TRUE(Handle<GameObject>() == Handle<GameObject>(nullptr));
    EXPECT_EQ(Handle<GameObject>().Get(), nullptr);
}

TEST_F(HandleTest, AnUpcastNamesTheSameTarget) {
    Handle<Marker> m(marker);
    // Going up to a base type is an implicit conversion, while going back down needs HandleCast,
    // which checks the real type of the target.
    Handle<Behaviour> b = m;
    Handle<Object> o = b;
    EXPECT_EQ(b.Get(), marker);
    EXPECT_EQ(o.Get(), marker);
    EXPECT_EQ(HandleCast<Marker>(o).Get(), marker) << "back down to its own type";
    EXPECT_FALSE(world.log().Contains("cannot name"));
}

// A handle never names an object of another type: the id or the cast is refused
// with an error line, and the handle reads as null.
struct WrongTypeCase {
    const char* name;
    // A plain function pointer, so the lambdas in the table cannot capture. The table is built
    // before a fixture exists, and the objects are therefore passed in as arguments.
    Handle<OtherMarker> (*make)(GameObject* go, Marker* marker);
    const char* found;  // the type the error line names
};

class HandleTypeTest : public HandleTest, public ::testing::WithParamInterface<WrongTypeCase> {};

TEST_P(HandleTypeTest, AHandleOfAnotherTypeIsRefused) {
    const WrongTypeCase& c = GetParam();
    Handle<OtherMarker> h = c.make(go, marker);
    EXPECT_EQ(h.Get(), nullptr);
    EXPECT_FALSE(h);
    // Counted after Get and the bool test, so reading a refused handle must not log a second line.
    EXPECT_EQ(world.log().Count("cannot name"), 1u);
    EXPECT_TRUE(world.log().Contains(c.found)) << "names what it found";
    EXPECT_TRUE(world.log().Contains("OtherMarker")) << "names what was wanted";
}

// Two cases go through an id and two through a cast. Marker and OtherMarker both derive from
// Behaviour, but neither derives from the other, so a shared base is not enough to pass the type
// check.
INSTANTIATE_TEST_SUITE_P(
    Sources, HandleTypeTest,
    ::testing::Values(
        WrongTypeCase{"id_of_a_game_object",
                      [](GameObject* g, Marker*) { return Handle<OtherMarker>::FromId(g->objectId()); },
                      "engine::GameObject"},
        WrongTypeCase{"id_of_a_sibling_type",
                      [](GameObject*, Marker* m) { return Handle<OtherMarker>::FromId(m->objectId()); }, "Marker"},
        WrongTypeCase{"cast_from_a_base_handle",
                      [](GameObject*, Marker* m) { return HandleCast<OtherMarker>(Handle<Behaviour>(m)); },
                      "Marker"},
        WrongTypeCase{"cast_from_an_object_handle",
                      [](GameObject* g, Marker*) { return HandleCast<OtherMarker>(Handle<Object>(g)); },
                      "engine::GameObject"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(HandleTest, AnIdOfAGoneObjectIsNotATypeError) {
    // The id is copied first because marker dangles once DestroyImmediate has run.
    const ObjectId id = marker->objectId();
    DestroyImmediate(go);
    EXPECT_EQ(Handle<OtherMarker>::FromId(id).Get(), nullptr);
    EXPECT_FALSE(world.log().Contains("cannot name")) << "nothing there to be of a wrong type";
}
