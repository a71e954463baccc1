#include "foundation/JsonDateTime.h"

#include <gtest/gtest.h>

#include "tests/foundation/TimeZoneFixture.h"

using FerroExtension::Common::DateTime;
using FerroExtension::Common::DateTimeKind;
using FerroExtension::Common::JsonDateTime;
using FerroExtension::Common::Ticks;

namespace {

using JsonDateTimeTest = TimeZoneFixture;

constexpr std::int64_t kUtcBit = std::int64_t{1} << 62;
constexpr std::int64_t kTicks2000 = 630'822'816'000'000'000;  // 2000-01-01 00:00:00
constexpr std::int64_t kHour = 36'000'000'000;
constexpr std::int64_t kTicks9999LastHour = 3'155'378'940'000'000'000;  // 9999-12-31 23:00:00

struct PackCase {
    const char* label;
    const char* zone;
    DateTime date;
    std::int64_t packed;
};

TEST_F(JsonDateTimeTest, PacksTicksAndKindExactly) {
    const PackCase cases[] = {
        {"unspecified_first_day", "UTC0", DateTime::FromCivil(1, 1, 1), 0},
        {"unspecified", "JST-9", DateTime::FromCivil(2000, 1, 1), kTicks2000},
        {"utc", "JST-9", DateTime::FromCivil(2000, 1, 1, 0, 0, 0, DateTimeKind::Utc), kTicks2000 | kUtcBit},
        // Local dates are packed as their UTC instant with bit 63 set.
        {"local_ahead_of_utc", "JST-9", DateTime::FromCivil(2000, 1, 1, 9, 0, 0, DateTimeKind::Local),
         static_cast<std::int64_t>(static_cast<std::uint64_t>(kTicks2000) | (std::uint64_t{1} << 63))},
        // Before UTC's first day: the negative ticks wrap by 2^62.
        {"local_first_day_wraps", "JST-9", DateTime::FromCivil(1, 1, 1, 0, 0, 0, DateTimeKind::Local),
         static_cast<std::int64_t>(static_cast<std::uint64_t>(kUtcBit - 9 * kHour) | (std::uint64_t{1} << 63))},
        // After UTC's last day: the instant lies past the largest date and is not a wrapped one.
        {"local_last_day_west_of_utc", "EST5", DateTime::FromCivil(9999, 12, 31, 23, 0, 0, DateTimeKind::Local),
         static_cast<std::int64_t>(static_cast<std::uint64_t>(kTicks9999LastHour + 5 * kHour) |
                                   (std::uint64_t{1} << 63))},
        {"local_last_day_far_west", "AOE12", DateTime::FromCivil(9999, 12, 31, 23, 0, 0, DateTimeKind::Local),
         static_cast<std::int64_t>(static_cast<std::uint64_t>(kTicks9999LastHour + 12 * kHour) |
                                   (std::uint64_t{1} << 63))},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        UseZone(c.zone);
        const JsonDateTime packed = c.date;
        EXPECT_EQ(packed.value, c.packed);
        EXPECT_EQ(packed.ToJson(), "{\"value\":" + std::to_string(c.packed) + "}");
        const DateTime back = packed;
        EXPECT_EQ(back, c.date);
    }
    EXPECT_LT(JsonDateTime(DateTime::FromCivil(2000, 1, 1, 0, 0, 0, DateTimeKind::Local)).value, 0);
}

TEST_F(JsonDateTimeTest, ALocalDateReadInAnotherZoneIsTheSameInstant) {
    UseZone("JST-9");
    const DateTime written = DateTime::FromCivil(2024, 6, 1, 9, 30, 0, DateTimeKind::Local);
    const DateTime writtenUtc = written.ToUniversalTime();
    const std::string text = JsonDateTime(written).ToJson();

    UseZone("EST5EDT,M3.2.0,M11.1.0");  // New York, on summer time in June
    const DateTime read = *JsonDateTime::FromJson(text);
    EXPECT_EQ(read.kind, DateTimeKind::Local);
    EXPECT_EQ(read, DateTime::FromCivil(2024, 5, 31, 20, 30, 0, DateTimeKind::Local));
    EXPECT_EQ(read.ToUniversalTime(), writtenUtc);
}

TEST_F(JsonDateTimeTest, ReadsOnlyJsonObjectsWithAnIntegerValue) {
    const std::pair<const char*, std::optional<std::int64_t>> cases[] = {
        {"{\"value\":42}", 42},
        {"{ \"value\" : -5 }", -5},
        {"{}", 0},
        {"{\"other\":1}", 0},
        {"", std::nullopt},
        {"garbage", std::nullopt},
        {"42", std::nullopt},
        {"[1]", std::nullopt},
        {"{\"value\":\"42\"}", std::nullopt},
        {"{\"value\":1.5}", std::nullopt},
        {"{\"value\":18446744073709551615}", std::nullopt},
        {"{\"value\":1", std::nullopt},
    };
    for (const auto& [text, expected] : cases) {
        SCOPED_TRACE(text);
        auto got = JsonDateTime::FromJson(text);
        ASSERT_EQ(got.has_value(), expected.has_value());
        if (got) {
            EXPECT_EQ(got->value, *expected);
        }
    }
}

}  // namespace
