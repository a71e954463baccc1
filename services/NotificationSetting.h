#pragma once
#include <string>
#include <vector>

// One daily reminder: its text and its local time of day.
struct NotificationSetting {
    std::string NotificationString;
    int Hour = 0;    // 0..23, local time
    int Minute = 0;  // 0..59
};

// The daily reminders, in the order they are numbered (even: framed by stars, odd: by alarm clocks).
struct ListNotificationSetting {
    std::vector<NotificationSetting> settings;
};
