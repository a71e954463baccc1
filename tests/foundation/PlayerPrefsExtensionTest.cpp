/*
 * Checks how booleans and dates are kept in PlayerPrefs, how calendar days are compared, and how a
 * bare JSON array is read into typed values. The storage tests write through one layer and read
 * through the other, so they pin the stored form as well as the round trip. They share the
 * fixture's world, whose log shows whether bad input was reported or passed over silently. The
 * fixture also puts back the time zone that a test may switch.
 */
#include "foundation/PlayerPrefsExtension.h"

#include <gtest/gtest.h>

#include <functional>

#include "engine/storage/PlayerPrefs.h"
#include "foundation/DateTimeExtension.h"
#include "foundation/JsonHelper.h"
#include "tests/foundation/TimeZoneFixture.h"

using engine::PlayerPrefs;
using FerroExtension::Common::DateTime;
using FerroExtension::Common::DateTimeKind;
using FerroExtension::Common::PlayerPrefsExtension;

namespace {

using PlayerPrefsExtensionTest = TimeZoneFixture;

TEST_F(PlayerPrefsExtensionTest, BoolsAreOneAndZeroAndOnlyOneReadsTrue) {
    PlayerPrefsExtension::SetBool("on", true);
    PlayerPrefsExtension::SetBool("off", false);
    // Reading with a default of -1 tells a stored 0 apart from a key that was never written.
    EXPECT_EQ(PlayerPrefs::GetInt("on", -1), 1);
    EXPECT_EQ(PlayerPrefs::GetInt("off", -1), 0);

    struct Case {
        const char* label;
        std::function<void()> store;
        bool defaultValue;
        bool expected;
    };
    // A stored 2 or -1 gives false even with a default of true, so the default is used for a
    // missing value and not for an odd one. The float case would read true if 1.0f were taken as
    // the integer 1.
    const Case cases[] = {
        {"one", [] { PlayerPrefs::SetInt("b", 1); }, false, true},
        {"zero", [] { PlayerPrefs::SetInt("b", 0); }, true, false},
        {"two", [] { PlayerPrefs::SetInt("b", 2); }, true, false},
        {"minus_one", [] { PlayerPrefs::SetInt("b", -1); }, true, false},
        {"absent_true", [] {}, true, true},
        {"absent_false", [] {}, false, false},
        {"float_reads_default", [] { PlayerPrefs::SetFloat("b", 1.0f); }, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        // The rows share one key, so it is deleted first; otherwise the absent rows would read
        // what the row before them stored.
        PlayerPrefs::DeleteKey("b");
        c.store();
        EXPECT_EQ(PlayerPrefsExtension::GetBool("b", c.defaultValue), c.expected);
    }
}

TEST_F(PlayerPrefsExtensionTest, DatesRoundTripAsTheirJsonText) {
    UseZone("UTC0");
    const DateTime utc = DateTime::FromCivil(2000, 1, 1, 0, 0, 0, DateTimeKind::Utc);
    PlayerPrefsExtension::SetDateTime("d", utc);
    // The number is 2^62 plus 630822816000000000, the count of 100 ns ticks from year 1 to
    // 2000-01-01. Changing this text would make dates already saved by players unreadable.
    EXPECT_EQ(PlayerPrefs::GetString("d"), "{\"value\":5242508834427387904}");
    EXPECT_EQ(PlayerPrefsExtension::GetDateTime("d", {}), utc);
}

TEST_F(PlayerPrefsExtensionTest, AbsentEmptyOrDamagedDatesGiveTheDefault) {
    const DateTime fallback = DateTime::FromCivil(2020, 2, 29, 12, 0, 0, DateTimeKind::Local);
    EXPECT_EQ(PlayerPrefsExtension::GetDateTime("absent", fallback), fallback);
    PlayerPrefs::SetString("empty", "");
    EXPECT_EQ(PlayerPrefsExtension::GetDateTime("empty", fallback), fallback);
    EXPECT_FALSE(world.log().Contains("empty"));

    PlayerPrefs::SetString("damaged", "not a date");
    EXPECT_EQ(PlayerPrefsExtension::GetDateTime("damaged", fallback), fallback);
    EXPECT_EQ(world.log().Count("Stored date under damaged is not readable"), 1u);
}

TEST_F(PlayerPrefsExtensionTest, IsDayAfterComparesCalendarDatesOnly) {
    struct Case {
        DateTime current, compare;
        bool expected;
    };
    // The first pair is two seconds apart but crosses midnight, so it is true; the third is 22
    // hours apart within one date, so it is false.
    const Case cases[] = {
        {DateTime::FromCivil(2024, 3, 2, 0, 0, 1), DateTime::FromCivil(2024, 3, 1, 23, 59, 59), true},
        {DateTime::FromCivil(2024, 3, 1, 0, 0, 0), DateTime::FromCivil(2024, 3, 1, 23, 59, 59), false},
        {DateTime::FromCivil(2024, 3, 1, 23, 0, 0), DateTime::FromCivil(2024, 3, 1, 1, 0, 0), false},
        {DateTime::FromCivil(2024, 1, 1), DateTime::FromCivil(2023, 12, 31), true},
        {DateTime::FromCivil(2024, 2, 1), DateTime::FromCivil(2024, 1, 31), true},
        {DateTime::FromCivil(2023, 12, 31), DateTime::FromCivil(2024, 1, 1), false},
    };
    for (const auto& c : cases) EXPECT_EQ(DateTimeExtension::IsDayAfter(c.current, c.compare), c.expected);
}

struct Item {
    int id = 0;
    std::string name;
};
void from_json(const nlohmann::json& j, Item& i) {
    j.at("id").get_to(i.id);
    j.at("name").get_to(i.name);
}

TEST_F(PlayerPrefsExtensionTest, GetJsonArrayReadsABareArray) {
    EXPECT_EQ(JsonHelper::Wrap("[1]"), "{ \"array\": [1]}");
    const auto items = JsonHelper::getJsonArray<Item>(R"([{"id":1,"name":"hat"},{"id":2,"name":"pet"}])");
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(items[1].id, 2);
    EXPECT_EQ(items[1].name, "pet");
    EXPECT_TRUE(JsonHelper::getJsonArray<int>("[]").empty());
    // The three inputs fail at different stages: parsing, finding an array, and converting an
    // element, where from_json throws because id is a string. Each gives an empty list and one log
    // line, while the valid empty array above logs nothing.
    for (const char* bad : {"not json", "{\"id\":1}", "[{\"id\":\"x\"}]"}) {
        SCOPED_TRACE(bad);
        EXPECT_TRUE(JsonHelper::getJsonArray<Item>(bad).empty());
    }
    EXPECT_EQ(world.log().Count("JsonHelper: not a JSON array"), 3u);
}

}  // namespace
