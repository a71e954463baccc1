// Statics::ResetAll really returns each process-wide slot to its start: each
// case leaves a slot in a non-default state, the reset runs, the slot reads
// as it did at start.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <ostream>
#include <string>

#include "data/DataManagerTarnwick.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Statics.h"
#include "engine/input/InputSystem.h"
#include "engine/render/RenderScene.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/VirtualCamera.h"
#include "engine/storage/KeyValueStore.h"
#include "engine/storage/MemoryKeyValueStore.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Screen.h"
#include "foundation/Singleton.h"

namespace {

// A type of its own, so that its singleton slot is shared with no component of the game.
struct ProbeSingleton : FerroExtension::Common::Singleton<ProbeSingleton> {};

// The static is built by the first call, here the isDefault() at the top of the test body, so it
// exists by the time the reset under test runs. Each call returns the same event.
engine::StaticEvent<int>& ProbeEvent() {
    static engine::StaticEvent<int> e;
    return e;
}

// What a case may need: an engine for objects, and what to free after the check.
struct Context {
    // Borrowed from the fixture's engine_, and not to be used once TearDown has reset that.
    engine::Engine* engine;
    // Run last to first in TearDown, while the engine still lives.
    std::vector<std::function<void()>> cleanup;
};

// One slot under test. isDefault must read the slot afresh on each call, since it is asked before
// dirty, after dirty and after the reset.
struct ResetCase {
    const char* name;
    std::function<void(Context&)> dirty;  // leaves the slot in a non-default state
    std::function<bool()> isDefault;
    // gtest finds this by argument-dependent lookup and prints the case's name instead of the raw
    // bytes of the struct.
    friend void PrintTo(const ResetCase& c, std::ostream* os) { *os << c.name; }
};

class StaticsResetTest : public ::testing::TestWithParam<ResetCase> {
protected:
    // engine_ is built with the fixture, so it is already alive when this reset clears what
    // earlier tests of the process left behind.
    void SetUp() override {
        engine::Statics::ResetAll();
        // Comes after ResetAll, so that no reset of the Debug switches can undo it.
        engine::Debug::SetEcho(false);
    }
    // The order matters: the objects held by cleanup go first, as one of them was built on the
    // engine, then the engine, and last a reset for whatever their destruction did to the slots.
    void TearDown() override {
        for (auto it = ctx.cleanup.rbegin(); it != ctx.cleanup.rend(); ++it) (*it)();
        ctx.cleanup.clear();
        engine_.reset();
        engine::Statics::ResetAll();
    }
    std::unique_ptr<engine::Engine> engine_ = std::make_unique<engine::Engine>();
    // Reads engine_ in its initialiser, so it must stay declared after it: members are initialised
    // in order of declaration.
    Context ctx{engine_.get(), {}};
};

}  // namespace

// The check before dirty catches a slot that was never clean, the one after it a case that changes
// nothing and would pass without any reset.
TEST_P(StaticsResetTest, ResetAllReturnsTheSlotToItsStart) {
    const ResetCase& c = GetParam();
    ASSERT_TRUE(c.isDefault()) << "starts at its default";
    c.dirty(ctx);
    ASSERT_FALSE(c.isDefault()) << "the case must change the slot";
    // Runs before cleanup, while the objects made by the case are still held, so it is the reset
    // that must empty the slot and not a destructor.
    engine::Statics::ResetAll();
    EXPECT_TRUE(c.isDefault());
}

// The last lambda makes the case names part of the test names, so they must be unique and hold
// only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Slots, StaticsResetTest,
    ::testing::Values(
        ResetCase{"render_settings", [](Context&) { engine::RenderSettings::Current().skyTop = {1, 0, 0}; },
                  [] { return engine::RenderSettings::Current().skyTop == engine::RenderSettings{}.skyTop; }},
        ResetCase{"render_screen_size", [](Context&) { engine::RenderScene::SetScreenSize(64, 48); },
                  [] { return engine::RenderScene::screenWidth() == 1280 && engine::RenderScene::screenHeight() == 720; }},
        ResetCase{"ui_screen", [](Context&) { engine::Screen::SetResolution(64, 48); },
                  [] { return engine::Screen::width() == 1280 && engine::Screen::height() == 720; }},
        ResetCase{"key_value_store",
                  [](Context&) { engine::KeyValueStore::Install(std::make_unique<engine::MemoryKeyValueStore>()); },
                  [] { return engine::KeyValueStore::Current() == nullptr; }},
        ResetCase{"static_event", [](Context&) { ProbeEvent().Add([](int) {}); },
                  [] { return ProbeEvent().empty(); }},
        ResetCase{"log_switches", [](Context&) { engine::Debug::SetEnabled(false); },
                  [] { return engine::Debug::enabled(); }},
        ResetCase{"input_slot",
                  [](Context& c) {
                      auto input = std::make_shared<engine::InputSystem>(nullptr);
                      // The empty lambda is there for its capture, which keeps the system alive
                      // after dirty returns. It is a shared_ptr because std::function needs a
                      // copyable callable.
                      c.cleanup.push_back([input] {});
                  },
                  [] { return engine::InputSystem::Current() == nullptr; }},
        ResetCase{"audio_slot",
                  [](Context& c) {
                      auto audio = std::make_shared<engine::AudioSystem>(
                          *c.engine, std::make_unique<engine::NullAudioBackend>());
                      c.cleanup.push_back([audio] {});
                  },
                  [] { return engine::AudioSystem::Current() == nullptr; }},
        ResetCase{"singleton_slot",
                  [](Context& c) {
                      engine::GameObject::Create("probe")->AddComponent<ProbeSingleton>();
                      (void)c;
                  },
                  [] { return ProbeSingleton::Ins() == nullptr; }},
        ResetCase{"event_system",
                  [](Context&) { engine::GameObject::Create("events")->AddComponent<engine::EventSystem>(); },
                  [] { return engine::EventSystem::current() == nullptr; }},
        ResetCase{"canvases", [](Context&) { engine::GameObject::Create("canvas")->AddComponent<engine::Canvas>(); },
                  [] { return engine::Canvas::ActiveRootCanvases().empty(); }},
        ResetCase{"virtual_cameras",
                  [](Context&) { engine::GameObject::Create("setup")->AddComponent<engine::VirtualCamera>(); },
                  [] { return engine::VirtualCamera::Live() == nullptr; }}),
    [](const auto& info) { return std::string(info.param.name); });
