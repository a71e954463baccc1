/*
 * Gives service tests a world, a folder of their own and a fixed starting time, with helpers that
 * create services and read back what was logged. MakeAnalytics writes to LogPath, and Events and
 * Names parse that same file, so a test must flush the sink before it calls them.
 */
#pragma once
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/WallClock.h"
#include "engine/services/EventLog.h"
#include "services/LogEventManager.h"
#include "services/RemoteConfigManager.h"
#include "tests/support/TestWorld.h"

// A test world with a temporary folder, the wall clock set (and following the
// frames) and helpers to make the services and read their event log.
class ServicesTest : public testing_support::WorldTest {
protected:
    // Set while the test object is built, when the current test is already known, so SetUp can use
    // it.
    std::filesystem::path dir = std::filesystem::temp_directory_path() /
                                ("tarnwick-svc-" + std::to_string(::getpid()) + "-" +
                                 ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // 2027-01-04 12:00:00 UTC.
    static std::chrono::system_clock::time_point Noon() {
        // The calendar date alone gives midnight UTC; twelve hours are added to it.
        return std::chrono::sys_days{std::chrono::January / 4 / 2027} + std::chrono::hours(12);
    }
    void SetUp() override {
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        engine::WallClock::Set(Noon());
        engine::WallClock::FollowFrames(true);
    }
    void TearDown() override {
        // The wall clock is shared by the whole process, so a fixed time left in place would reach
        // later tests.
        engine::WallClock::UseSystem();
        std::filesystem::remove_all(dir);
    }
    std::string LogPath() const { return (dir / "analytics" / "events.jsonl").string(); }
    LogEventManager* MakeAnalytics() {
        auto* m = world.NewObject("LogEventManager")->AddComponent<LogEventManager>();
        m->sink = std::make_unique<engine::EventLog>(engine::EventLog::Options{LogPath(), "test-run"});
        return m;
    }
    // A remote configuration whose fetch fails (no source): complete after 6 s with the defaults.
    RemoteConfigManager* MakeConfig() {
        auto* m = world.NewObject("RemoteConfigManager")->AddComponent<RemoteConfigManager>();
        m->service = std::make_unique<engine::RemoteConfigSource>(engine::RemoteConfigSource::Options{});
        return m;
    }
    std::vector<nlohmann::json> Events() const {
        std::vector<nlohmann::json> out;
        for (const auto& line : engine::EventLog::ReadFile(LogPath()).lines) out.push_back(nlohmann::json::parse(line));
        return out;
    }
    std::vector<std::string> Names() const {
        std::vector<std::string> out;
        for (const auto& e : Events()) out.push_back(e["name"]);
        return out;
    }
};
