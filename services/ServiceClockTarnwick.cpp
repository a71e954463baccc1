#include "services/ServiceClockTarnwick.h"

#include <cstdio>
#include <ctime>

namespace {

std::time_t ToTimeT(ServiceClockTarnwick::TimePoint t) {
    return static_cast<std::time_t>(std::chrono::floor<std::chrono::seconds>(t.time_since_epoch()).count());
}

ServiceClockTarnwick::TimePoint FromTimeT(std::time_t t) {
    return ServiceClockTarnwick::TimePoint(std::chrono::seconds(t));
}

long OffsetAt(std::time_t t) {
    std::tm tm{};
    localtime_r(&t, &tm);
    return tm.tm_gmtoff;
}

}  // namespace

std::string ServiceClockTarnwick::ToIsoUtc(TimePoint t) {
    const std::time_t s = ToTimeT(t);
    std::tm tm{};
    gmtime_r(&s, &tm);
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y-%m-%dT%H:%M:%SZ", &tm);
    return buf;
}

std::optional<ServiceClockTarnwick::TimePoint> ServiceClockTarnwick::FromIsoUtc(const std::string& text) {
    if (text.size() != 20) return std::nullopt;
    int y, mo, d, h, mi, s;
    char tail = 0;
    if (std::sscanf(text.c_str(), "%4d-%2d-%2dT%2d:%2d:%2d%c", &y, &mo, &d, &h, &mi, &s, &tail) != 7 || tail != 'Z')
        return std::nullopt;
    for (std::size_t i : {4u, 7u}) if (text[i] != '-') return std::nullopt;
    if (text[10] != 'T' || text[13] != ':' || text[16] != ':') return std::nullopt;
    if (mo < 1 || mo > 12 || d < 1 || d > 31 || h > 23 || mi > 59 || s > 60 || y < 1970) return std::nullopt;
    std::tm tm{};
    tm.tm_year = y - 1900;
    tm.tm_mon = mo - 1;
    tm.tm_mday = d;
    tm.tm_hour = h;
    tm.tm_min = mi;
    tm.tm_sec = s;
    const std::time_t t = timegm(&tm);
    if (tm.tm_mday != d) return std::nullopt;  // 31 February and the like
    return FromTimeT(t);
}

ServiceClockTarnwick::TimePoint ServiceClockTarnwick::LocalMidnightOf(TimePoint t) {
    return LocalTimeOnDay(t, 0, 0, 0);
}

ServiceClockTarnwick::TimePoint ServiceClockTarnwick::LocalTimeOnDay(TimePoint t, int days, int hour, int minute) {
    const std::time_t s = ToTimeT(t);
    std::tm local{};
    localtime_r(&s, &local);
    // The wanted wall-clock reading, first read as if it were UTC.
    std::tm want{};
    want.tm_year = local.tm_year;
    want.tm_mon = local.tm_mon;
    want.tm_mday = local.tm_mday + days;
    want.tm_hour = hour;
    want.tm_min = minute;
    want.tm_sec = 0;
    const std::time_t wall = timegm(&want);  // normalises the date too
    // The zone's offsets around that day: the instant is the wall reading less
    // whichever offset holds at it.
    const long before = OffsetAt(wall - 86400), after = OffsetAt(wall + 86400);
    std::optional<std::time_t> best;
    for (long off : {before, after}) {
        const std::time_t c = wall - off;
        if (OffsetAt(c) == off && (!best || c < *best)) best = c;
    }
    // No instant reads so: the wall time was skipped; it is moved on by the skip.
    return FromTimeT(best ? *best : wall - before);
}
