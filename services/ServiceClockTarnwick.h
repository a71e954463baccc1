#pragma once
#include <chrono>
#include <optional>
#include <string>

// Dates of the services: UTC instants inside, in one fixed stored form; local
// time only for a local time of day or a calendar day. The zone rules are the
// C library's (TZ).
class ServiceClockTarnwick {
public:
    using TimePoint = std::chrono::system_clock::time_point;

    // ISO 8601 in UTC to the whole second: "2027-01-04T17:36:23Z".
    static std::string ToIsoUtc(TimePoint t);
    // Exactly that form (no other is accepted); nullopt otherwise.
    static std::optional<TimePoint> FromIsoUtc(const std::string& text);
    // The instant of local midnight that began the local calendar day of `t`.
    static TimePoint LocalMidnightOf(TimePoint t);
    // `hour`:`minute`:00 local time on the local calendar date of `t` plus `days`
    // days. A time skipped by a change to summer time is moved on by the
    // length of the skip; a time that occurs twice is its first occurrence.
    static TimePoint LocalTimeOnDay(TimePoint t, int days, int hour, int minute);
};
