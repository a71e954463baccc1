/*
 * Pins down the order and timing of lifecycle callbacks. Recorder appends a tagged line to the
 * vector that g_calls points to, and the fixture's Take hands over what has gathered since the
 * last look. Tests create, disable, reparent or destroy objects, step the world by whole frames
 * and compare the exact list. The last part checks that GetComponent keeps up as components come
 * and go.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/Prefab.h"
#include "tests/support/TestWorld.h"

using namespace engine;
using testing_support::WorldTest;

namespace {
// Set only while a LifecycleTest fixture exists; with null, Note records nothing.
std::vector<std::string>* g_calls = nullptr;

// Records every lifecycle callback as "<tag>.<callback>".
class Recorder : public Behaviour {
public:
    std::string tagName = "r";
    int setting = 0;
    // Starts at -1 so that an Awake that never ran can be told from one that saw the default
    // setting of 0.
    int settingSeenInAwake = -1;
    void Awake() override {
        settingSeenInAwake = setting;
        Note("Awake");
    }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void Update() override { Note("Update"); }
    void FixedUpdate() override { Note("FixedUpdate"); }
    void LateUpdate() override { Note("LateUpdate"); }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }

private:
    void Note(const char* what) {
        if (g_calls) g_calls->push_back(tagName + "." + what);
    }
};

class LifecycleTest : public WorldTest {
protected:
    LifecycleTest() { g_calls = &calls; }
    // This runs before calls and the base fixture are destroyed, so callbacks fired during later
    // teardown find null instead of writing to a dead vector.
    ~LifecycleTest() override { g_calls = nullptr; }
    // Empties the record as it returns it, so each expectation covers only the calls made since
    // the previous Take.
    std::vector<std::string> Take() {
        auto out = calls;
        calls.clear();
        return out;
    }
    std::vector<std::string> calls;
};
using Calls = std::vector<std::string>;
}  // namespace

TEST_F(LifecycleTest, FullOrderOfOneBehaviour) {
    auto* go = world.NewObject();
    go->AddComponent<Recorder>();
    EXPECT_EQ(Take(), (Calls{"r.Awake", "r.OnEnable"}));
    world.Step();  // 1/60 s: no fixed step yet
    EXPECT_EQ(Take(), (Calls{"r.Start", "r.Update", "r.LateUpdate"}));
    world.Step();  // 2/60 s: the first 0.02 s step falls due
    EXPECT_EQ(Take(), (Calls{"r.FixedUpdate", "r.Update", "r.LateUpdate"}));
    Destroy(go);
    EXPECT_TRUE(Take().empty()) << "destruction waits for the end of the frame";
    // The third frame brings the time to 0.05 s, past the second fixed step at 0.04 s, hence one
    // FixedUpdate. The object runs this whole frame before OnDisable and OnDestroy come at its
    // end.
    world.Step();
    EXPECT_EQ(Take(), (Calls{"r.FixedUpdate", "r.Update", "r.LateUpdate", "r.OnDisable", "r.OnDestroy"}));
}

TEST_F(LifecycleTest, InactiveObjectWaitsForActivation) {
    auto* go = world.NewObject();
    // Must come before AddComponent: on an active object, Awake and OnEnable would run inside that
    // call.
    go->SetActive(false);
    auto* r = go->AddComponent<Recorder>();
    world.Step();
    EXPECT_TRUE(Take().empty());
    EXPECT_FALSE(r->awoken());
    go->SetActive(true);
    EXPECT_EQ(Take(), (Calls{"r.Awake", "r.OnEnable"}));
    go->SetActive(false);
    go->SetActive(true);
    EXPECT_EQ(Take(), (Calls{"r.OnDisable", "r.OnEnable"})) << "Awake runs once";
}

TEST_F(LifecycleTest, DisabledBehaviourAwakesButDoesNotRun) {
    auto* go = world.NewObject();
    go->SetActive(false);
    auto* r = go->AddComponent<Recorder>();
    // The object is still inactive, so the behaviour is disabled before it can awake; otherwise
    // OnEnable would be recorded too.
    r->SetEnabled(false);
    go->SetActive(true);
    EXPECT_EQ(Take(), (Calls{"r.Awake"}));
    world.Step(3);
    EXPECT_TRUE(Take().empty());
    r->SetEnabled(true);
    EXPECT_EQ(Take(), (Calls{"r.OnEnable"}));
    world.Step();
    // Start was held back through the three disabled frames and now runs ahead of FixedUpdate.
    // This is the fourth frame, 4/60 s or about 0.067 s, so the fixed step at 0.06 s falls due.
    EXPECT_EQ(Take(), (Calls{"r.Start", "r.FixedUpdate", "r.Update", "r.LateUpdate"}));
}

TEST_F(LifecycleTest, ParentDeactivationReachesChildren) {
    auto* parent = world.NewObject("parent");
    auto* child = world.NewObject("child", &parent->transform());
    child->AddComponent<Recorder>()->tagName = "c";
    // Awake and OnEnable already ran inside AddComponent under the default tag "r", before the tag
    // became "c"; this drops them.
    Take();
    parent->SetActive(false);
    EXPECT_FALSE(child->activeInHierarchy());
    // The child's own flag is untouched; only the combined state changes. That is why reactivating
    // the parent is enough to enable the child's behaviour again.
    EXPECT_TRUE(child->activeSelf());
    EXPECT_EQ(Take(), (Calls{"c.OnDisable"}));
    world.Step();
    EXPECT_TRUE(Take().empty());
    parent->SetActive(true);
    EXPECT_EQ(Take(), (Calls{"c.OnEnable"}));
}

TEST_F(LifecycleTest, DestroyingParentDestroysChildrenAndHandlesGoNull) {
    auto* parent = world.NewObject("parent");
    auto* child = world.NewObject("child", &parent->transform());
    Handle<GameObject> hp(parent), hc(child);
    Handle<Recorder> hr(child->AddComponent<Recorder>());
    Destroy(parent);
    EXPECT_TRUE(hp && hc && hr) << "still there until the end of the frame";
    world.Step();
    EXPECT_FALSE(hp);
    EXPECT_FALSE(hc);
    EXPECT_FALSE(hr);
}

TEST_F(LifecycleTest, NeverAwokenBehaviourGetsNoOnDestroy) {
    auto* go = world.NewObject();
    go->SetActive(false);
    go->AddComponent<Recorder>();
    Destroy(go);
    world.Step();
    // OnDestroy pairs with Awake: a behaviour whose object was never active gets neither, and no
    // OnDisable.
    EXPECT_TRUE(Take().empty());
}

TEST_F(LifecycleTest, BehaviourAddedDuringUpdateStartsNextFrame) {
    struct Spawner : Behaviour {
        // Update runs in both frames below, and without this flag a second Recorder would add its
        // own lines to the list.
        bool done = false;
        void Update() override {
            if (done) return;
            done = true;
            gameObject()->AddComponent<Recorder>();
        }
    };
    world.NewObject()->AddComponent<Spawner>();
    world.Step();
    EXPECT_EQ(Take(), (Calls{"r.Awake", "r.OnEnable"})) << "no Update or LateUpdate before Start";
    world.Step();
    EXPECT_EQ(Take(), (Calls{"r.Start", "r.FixedUpdate", "r.Update", "r.LateUpdate"}));
}

TEST_F(LifecycleTest, DestroyingAComponentOnly) {
    auto* go = world.NewObject();
    const Handle<GameObject> object(go);
    auto* r = go->AddComponent<Recorder>();
    world.Step();
    Take();
    // Queries drop the component at once, but its callbacks go on until the frame ends. Code that
    // looks it up and code that is called by it therefore see different states for a while.
    Destroy(r);
    EXPECT_EQ(go->GetComponent<Recorder>(), nullptr) << "a component pending destruction is gone from queries";
    world.Step();
    EXPECT_EQ(Take(), (Calls{"r.FixedUpdate", "r.Update", "r.LateUpdate", "r.OnDisable", "r.OnDestroy"}))
        << "a component pending destruction still runs this frame's callbacks";
    EXPECT_EQ(object.Get(), go) << "the object itself stays";
}

TEST_F(LifecycleTest, TemplateDataIsSetBeforeAwakeAndTemplatesStayDormant) {
    // The builder sets the fields after AddComponent, which works only because a template does not
    // awake. The copy takes over tag "t" and setting 7 before its own Awake, so the record says
    // "t.Awake" and not "r.Awake".
    Prefab* p = PrefabRegistry::Register("Thing", [](GameObject& root) {
        auto* r = root.AddComponent<Recorder>();
        r->tagName = "t";
        r->setting = 7;
    });
    GameObject* templ = p->Template();
    world.Step(2);
    EXPECT_TRUE(Take().empty()) << "a template never runs callbacks";
    EXPECT_FALSE(templ->activeInHierarchy());
    GameObject* copy = Instantiate(templ);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(Take(), (Calls{"t.Awake", "t.OnEnable"}));
    EXPECT_EQ(copy->GetComponent<Recorder>()->settingSeenInAwake, 7);
    EXPECT_EQ(copy->name(), "Thing(Clone)");
}

namespace {
// Components found by type: the answers GetComponent keeps follow every change to the object's parts.
struct Hittable {
    virtual ~Hittable() = default;
};
class Wall : public Component {};
class Target : public Behaviour, public Hittable {};
class Marked : public Target {};

TEST_F(LifecycleTest, GetComponentFollowsPartsAddedAndDestroyed) {
    GameObject* go = world.NewObject("thing");
    // Rows build on one another: each change applies to the object as the previous rows left it,
    // so they cannot be reordered or run alone.
    struct Case {
        const char* what;
        std::function<void()> change;
        bool wall, target, hittable, marked;  // whether each type is found afterwards
    };
    // The row lambdas fill these through references when they run, so they are declared before the
    // table and outlive it.
    Wall* wall = nullptr;
    Target* target = nullptr;
    Marked* marked = nullptr;
    const Case cases[] = {
        {"nothing yet", [] {}, false, false, false, false},
        {"a wall", [&] { wall = go->AddComponent<Wall>(); }, true, false, false, false},
        {"a marked target: found as itself, its base and its interface", [&] { marked = go->AddComponent<Marked>(); }, true, true, true, true},
        {"a plain target after it: the first match stays", [&] { target = go->AddComponent<Target>(); }, true, true, true, true},
        {"the marked target destroyed: the plain one answers", [&] { Destroy(marked); }, true, true, true, false},
        {"the end of the frame removes it", [&] { world.Step(); }, true, true, true, false},
        {"the wall destroyed at once", [&] { Destroy(wall); world.Step(); }, false, true, true, false},
        {"the last target destroyed", [&] { Destroy(target); }, false, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.change();
        for (int twice = 0; twice < 2; ++twice) {  // the kept answer is the same as the first
            EXPECT_EQ(go->GetComponent<Wall>() != nullptr, c.wall);
            EXPECT_EQ(go->GetComponent<Target>() != nullptr, c.target);
            EXPECT_EQ(go->GetComponent<Hittable>() != nullptr, c.hittable);
            EXPECT_EQ(go->GetComponent<Marked>() != nullptr, c.marked);
        }
        if (c.target) {
            // The marked target was added first and wins while it is present; after its
            // destruction the plain one is expected. The marked pointer is not read in those later
            // rows, where it may already dangle.
            Target* expected = c.marked ? marked : target;
            EXPECT_EQ(go->GetComponent<Target>(), expected);
            // Hittable is the second base of Target, so its address can differ from that of the
            // Target itself; the cast makes the adjustment explicit.
            EXPECT_EQ(go->GetComponent<Hittable>(), static_cast<Hittable*>(expected));
        }
    }
}
}  // namespace
