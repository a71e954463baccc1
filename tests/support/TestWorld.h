#pragma once
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

namespace engine {
class AudioSystem;
class StoreAutoCommit;
}

namespace testing_support {

// A fresh engine for one test: virtual clock, seeded random, a fresh in-memory
// key-value store committed at the end of every frame, null audio, log captured
// (and kept off stderr unless TARNWICK_TEST_LOG is set). At teardown every
// object is destroyed, every static is reset, and the test fails if any
// object or coroutine frame outlived the engine.
class TestWorld {
public:
    explicit TestWorld(std::uint32_t seed = 12345);
    ~TestWorld();
    TestWorld(const TestWorld&) = delete;
    TestWorld& operator=(const TestWorld&) = delete;

    engine::Engine& engine() { return *engine_; }
    engine::Debug::Capture& log() { return *capture_; }

    // Runs n frames.
    void Step(long frames = 1);
    // Runs frames until at least this many seconds of real time have passed.
    void Advance(double seconds);

    engine::GameObject* NewObject(const std::string& name = "GameObject", engine::Transform* parent = nullptr) {
        return engine::GameObject::Create(name, parent);
    }

private:
    std::size_t objectsBefore_;
    std::size_t framesBefore_;
    std::unique_ptr<engine::Debug::Capture> capture_;
    std::unique_ptr<engine::Engine> engine_;
    std::unique_ptr<engine::StoreAutoCommit> storeCommit_;
    std::unique_ptr<engine::AudioSystem> audio_;
};

// Base fixture: one TestWorld per test.
class WorldTest : public ::testing::Test {
protected:
    TestWorld world;
};

}  // namespace testing_support
