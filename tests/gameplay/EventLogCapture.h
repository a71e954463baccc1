#pragma once
#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/services/EventLog.h"
#include "services/LogEventManager.h"

namespace gameplay_test {

// The main scene's analytics sent to an event log of the test's own (a file
// in the temporary folder, one per process and `tag`), read back by name.
class EventLogCapture {
public:
    explicit EventLogCapture(const std::string& tag)
        : path_(std::filesystem::temp_directory_path() /
                ("tarnwick-" + tag + "-" + std::to_string(::getpid()) + ".jsonl")) {}
    ~EventLogCapture() { Remove(); }

    // Removes the file; after the world is gone, so nothing writes it again.
    void Remove() { std::filesystem::remove(path_); }

    // Points the scene's LogEventManager (which must exist) at a fresh file.
    void Install() {
        Remove();
        LogEventManager::Ins()->sink = std::make_unique<engine::EventLog>(engine::EventLog::Options{path_.string(), "t"});
    }
    // The events' names as written so far, in order.
    std::vector<std::string> Names() const {
        std::vector<std::string> out;
        for (const auto& line : engine::EventLog::ReadFile(path_.string()).lines)
            out.push_back(nlohmann::json::parse(line)["name"]);
        return out;
    }

private:
    std::filesystem::path path_;
};

}  // namespace gameplay_test
