#pragma once
#include <chrono>
#include <cstdint>

namespace FerroExtension::Common {

// 100 ns, the tick of stored dates.
using Ticks = std::chrono::duration<std::int64_t, std::ratio<1, 10'000'000>>;

enum class DateTimeKind : int { Unspecified = 0, Utc = 1, Local = 2 };

// A date as the game keeps it: a wall-clock reading `ticks` (100 ns since
// 0001-01-01 00:00:00, proleptic Gregorian, range 0001-01-01 to 9999-12-31)
// plus the clock it was read from. For Utc the reading is UTC, for Local it is
// the local time of the process's time zone (TZ) at that instant, for
// Unspecified it belongs to no zone. Conversions between local and UTC use
// the C library's zone rules at the instant concerned.
struct DateTime {
    Ticks ticks{0};
    DateTimeKind kind = DateTimeKind::Unspecified;

    static constexpr Ticks kMaxTicks{3'155'378'975'999'999'999};  // 9999-12-31 23:59:59.9999999
    // Ticks from 0001-01-01 to 1970-01-01.
    static constexpr Ticks kUnixEpochTicks{621'355'968'000'000'000};

    static DateTime FromCivil(int year, unsigned month, unsigned day, int hour = 0, int minute = 0, int second = 0,
                              DateTimeKind kind = DateTimeKind::Unspecified);
    static DateTime FromSystemTime(std::chrono::system_clock::time_point utc, DateTimeKind kind);
    // The wall clock (engine::WallClock) read as local time / as UTC. Keep and
    // compare UtcNow; Now is for showing a date.
    static DateTime Now();
    static DateTime UtcNow();

    // The same instant in UTC / in local time; Unspecified counts as local for
    // ToUniversalTime and as UTC for ToLocalTime, as the platform's dates do.
    DateTime ToUniversalTime() const;
    DateTime ToLocalTime() const;
    // Offset of local time from UTC, at the UTC instant given in ticks.
    static Ticks LocalOffsetAtUtc(Ticks utcTicks);

    std::chrono::year_month_day Date() const;
    std::chrono::hh_mm_ss<Ticks> TimeOfDay() const;

    // Wall-clock difference, whatever the kinds (as the platform's dates subtract).
    friend Ticks operator-(const DateTime& a, const DateTime& b) { return a.ticks - b.ticks; }
    friend bool operator==(const DateTime&, const DateTime&) = default;
};

}  // namespace FerroExtension::Common
