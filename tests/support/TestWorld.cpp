/*
 * Brackets one test's engine: the constructor counts live objects and coroutine frames before it
 * builds anything, and the destructor counts again once all is released. In between, Step and
 * Advance move the engine on in whole frames. The audio system and store committer are built on
 * the engine, so they come after it and go before it.
 */
#include "tests/support/TestWorld.h"

#include <cstdlib>

#include "engine/audio/AudioSystem.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/core/Coroutine.h"
#include "engine/core/Object.h"
#include "engine/core/Statics.h"
#include "engine/storage/KeyValueStore.h"
#include "engine/storage/MemoryKeyValueStore.h"
#include "engine/storage/StoreAutoCommit.h"

namespace testing_support {

TestWorld::TestWorld(std::uint32_t seed)
    : objectsBefore_(engine::Object::LiveCount()), framesBefore_(engine::Coroutine::LiveFrames()) {
    engine::Statics::ResetAll();
    engine::Debug::ResetForTests();
    engine::Debug::SetEcho(std::getenv("TARNWICK_TEST_LOG") != nullptr);
    capture_ = std::make_unique<engine::Debug::Capture>();
    engine::EngineOptions o;
    o.seed = seed;
    engine_ = std::make_unique<engine::Engine>(std::move(o));
    engine::KeyValueStore::Install(std::make_unique<engine::MemoryKeyValueStore>());
    storeCommit_ = std::make_unique<engine::StoreAutoCommit>(*engine_);
    audio_ = std::make_unique<engine::AudioSystem>(*engine_, std::make_unique<engine::NullAudioBackend>());
}

TestWorld::~TestWorld() {
    // Objects first, so that sources leave the audio system while it exists.
    engine_->Shutdown();
    audio_.reset();
    storeCommit_.reset();
    engine_.reset();
    engine::Statics::ResetAll();
    capture_.reset();
    engine::Debug::ResetForTests();
    // Counted only now, so nothing the engine or statics still held shows up as a leak; comparing
    // with the starting counts keeps earlier leftovers from failing this test.
    const std::size_t objects = engine::Object::LiveCount();
    const std::size_t frames = engine::Coroutine::LiveFrames();
    if (objects != objectsBefore_)
        ADD_FAILURE() << "leak check: " << objects - objectsBefore_ << " object(s) outlived the test world";
    if (frames != framesBefore_)
        ADD_FAILURE() << "leak check: " << frames - framesBefore_ << " coroutine frame(s) outlived the test world";
}

void TestWorld::Step(long frames) { engine_->RunFrames(frames); }

void TestWorld::Advance(double seconds) {
    // The small slack absorbs rounding in the summed frame times: a clock at 0.9999999999 ends
    // Advance(1.0) from 0 without an extra frame.
    const double end = engine_->time().unscaledTime + seconds - 1e-9;
    while (engine_->time().unscaledTime < end) engine_->Frame();
}

}  // namespace testing_support
