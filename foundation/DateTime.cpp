/*
 * Converts between civil dates, system time and ticks counted from year 1, taking zone offsets
 * from the C library. FromSystemTime builds the UTC reading first and shifts it to local only when
 * asked. The way back is harder, because ToUniversalTime knows only the local reading, so
 * LocalOffsetAtLocal first has mktime find the instant. Constructed and converted results pass
 * through Clamp, which holds them between 0 and kMaxTicks.
 */
#include "foundation/DateTime.h"

#include <ctime>

#include "engine/core/WallClock.h"

namespace FerroExtension::Common {
namespace {
using namespace std::chrono;

constexpr sys_days kFirstDay = sys_days{year{1} / January / 1};

Ticks Clamp(Ticks t) { return t < Ticks{0} ? Ticks{0} : (t > DateTime::kMaxTicks ? DateTime::kMaxTicks : t); }

// Local wall-clock ticks -> offset from UTC, through mktime (which applies the zone's rules).
Ticks LocalOffsetAtLocal(Ticks localTicks) {
    // Floor, not truncation, keeps readings before 1970 in the right second: half a second before
    // the epoch gives -1, not 0.
    const auto secs = floor<seconds>(localTicks - DateTime::kUnixEpochTicks).count();
    const sys_days day = floor<days>(sys_seconds{seconds{secs}});
    const year_month_day ymd{day};
    const auto tod = sys_seconds{seconds{secs}} - day;
    std::tm tm{};
    tm.tm_year = static_cast<int>(ymd.year()) - 1900;
    tm.tm_mon = static_cast<int>(static_cast<unsigned>(ymd.month())) - 1;
    tm.tm_mday = static_cast<int>(static_cast<unsigned>(ymd.day()));
    const hh_mm_ss<seconds> hms{duration_cast<seconds>(tod)};
    tm.tm_hour = static_cast<int>(hms.hours().count());
    tm.tm_min = static_cast<int>(hms.minutes().count());
    tm.tm_sec = static_cast<int>(hms.seconds().count());
    // A negative value leaves it to mktime to decide whether daylight saving applies to this
    // reading.
    tm.tm_isdst = -1;
    const std::time_t utc = std::mktime(&tm);
    // On mktime's error value the offset falls back to zero, so the caller takes the local reading
    // as UTC.
    if (utc == static_cast<std::time_t>(-1)) return Ticks{0};
    return DateTime::LocalOffsetAtUtc(DateTime::kUnixEpochTicks + seconds{utc});
}
}  // namespace

Ticks DateTime::LocalOffsetAtUtc(Ticks utcTicks) {
    const std::time_t t = static_cast<std::time_t>(floor<seconds>(utcTicks - kUnixEpochTicks).count());
    std::tm tm{};
    if (!localtime_r(&t, &tm)) return Ticks{0};
    return seconds{tm.tm_gmtoff};
}

DateTime DateTime::FromCivil(int y, unsigned mo, unsigned d, int h, int mi, int s, DateTimeKind kind) {
    // A day past the month's end rolls over instead of failing: 2023, 2, 30 becomes 1 February
    // plus 29 days, 2 March.
    const sys_days day{year{y} / month{mo} / std::chrono::day{d}};
    return {Clamp(day - kFirstDay + hours{h} + minutes{mi} + seconds{s}), kind};
}

DateTime DateTime::FromSystemTime(system_clock::time_point utc, DateTimeKind kind) {
    DateTime u{Clamp(kUnixEpochTicks + duration_cast<Ticks>(utc.time_since_epoch())), DateTimeKind::Utc};
    // Unspecified keeps the UTC reading and changes only the label.
    return kind == DateTimeKind::Local ? u.ToLocalTime() : DateTime{u.ticks, kind};
}

DateTime DateTime::Now() { return FromSystemTime(engine::WallClock::Now(), DateTimeKind::Local); }
DateTime DateTime::UtcNow() { return FromSystemTime(engine::WallClock::Now(), DateTimeKind::Utc); }

DateTime DateTime::ToUniversalTime() const {
    if (kind == DateTimeKind::Utc) return *this;
    return {Clamp(ticks - LocalOffsetAtLocal(ticks)), DateTimeKind::Utc};
}

DateTime DateTime::ToLocalTime() const {
    if (kind == DateTimeKind::Local) return *this;
    return {Clamp(ticks + LocalOffsetAtUtc(ticks)), DateTimeKind::Local};
}

year_month_day DateTime::Date() const { return year_month_day{kFirstDay + floor<days>(ticks)}; }

hh_mm_ss<Ticks> DateTime::TimeOfDay() const { return hh_mm_ss<Ticks>{ticks - floor<days>(ticks)}; }

}  // namespace FerroExtension::Common
