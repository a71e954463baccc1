#pragma once
#include <vector>

#include "services/Alarm.h"

// The thin layer between the registry and the notification service of the
// running app (the alarm manager's); without an alarm manager it does nothing.
class AlarmAndroid {
public:
    static void Register(int index, const std::string& title, const std::string& message, Alarm::TimePoint date,
                         bool isSoundEnabled);
    static void Unregister(const std::vector<Alarm::Entry>& entries, int index);
    static void AllUnregister(const std::vector<Alarm::Entry>& entries);
};
