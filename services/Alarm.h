#pragma once
#include <chrono>
#include <string>
#include <vector>

#include "engine/core/StaticSlot.h"

// The registry of scheduled reminders: each has the smallest free identifier,
// the registry lives in the key-value store ("Alarm", rewritten after every
// change) and callers address reminders by a text key ("ALARM_" + key holds
// its identifier). Loads itself on first use; a damaged stored registry reads
// as empty (one log line) and duplicate identifiers are dropped on load.
class Alarm {
public:
    using TimePoint = std::chrono::system_clock::time_point;
    struct Entry {
        int index = 0;      // the identifier, also the one handed to the notification service
        std::string title;
        std::string msg;
        TimePoint date;     // when it fires (a UTC instant)
        std::string key;    // the caller's key it was registered under; empty when unknown
    };
    static constexpr const char* PREFIX = "ALARM_";
    static constexpr const char* kStoreKey = "Alarm";

    // Registers when `alarmTime` lies in the future; otherwise does nothing.
    static void Register(const std::string& key, const std::string& title, const std::string& message,
                         TimePoint alarmTime, bool isSoundEnabled);
    // Unregisters `key`, then registers a reminder `intervalHours` from now.
    static void Register(const std::string& key, const std::string& title, const std::string& message,
                         double intervalHours, bool isSoundEnabled);
    static int RegisterInternal(const std::string& title, const std::string& message, TimePoint date,
                                bool isSoundEnabled, const std::string& key = "");
    // Cancels the reminder registered under `key` (when it still is: an entry
    // now holding that identifier under another key is left alone).
    static void Unregister(const std::string& key);
    static void UnregisterInternal(int index);
    // Cancels everything, empties the registry and deletes every key record.
    static void AllUnregister();

    static int AlarmCount();
    static const std::vector<Entry>& entrys();
    // Forgets the loaded registry (the next use loads it again), for a restart.
    static void Reload();

private:
    struct State {
        bool loaded = false;
        std::vector<Entry> entrys;
    };
    static inline engine::StaticSlot<State> state_;
    static State& Loaded();
    static void Save();
};
