#pragma once
#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>

#include "tests/support/TestWorld.h"

// A test world that may switch the process's time zone; the zone in force
// before the test comes back at teardown.
class TimeZoneFixture : public testing_support::WorldTest {
protected:
    TimeZoneFixture() {
        if (const char* tz = std::getenv("TZ")) saved_ = tz;
    }
    ~TimeZoneFixture() override {
        if (saved_)
            setenv("TZ", saved_->c_str(), 1);
        else
            unsetenv("TZ");
        tzset();
    }
    // POSIX zone strings ("JST-9"), so no zone database is needed.
    static void UseZone(const char* tz) {
        setenv("TZ", tz, 1);
        tzset();
    }

private:
    std::optional<std::string> saved_;
};
