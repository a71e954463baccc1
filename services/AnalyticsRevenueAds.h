#pragma once
#include <string>

#include "services/AdFormat.h"
#include "services/ImpressionData.h"

// Ad revenue to analytics: every paid impression at once, and per format a sum
// sent as a threshold event at 3 US dollars or on the first impression of a
// new calendar day. Sums and times persist in the key-value store.
class AnalyticsRevenueAds {
public:
    static constexpr double kThreshold = 3.0;

    static void SendEvent(const ImpressionData& data, AdFormat type);
    static void SendEventRealtime(const ImpressionData& data, AdFormat type);
    static void SendEventThreshold(const ImpressionData& data, AdFormat type);

    static double GetRevenueCache(AdFormat type);
    static void SetRevenueCache(AdFormat type, double value);
    // The time of the last threshold event: ISO 8601 in UTC ("2027-01-04T17:36:23Z"),
    // the current time when none is stored.
    static std::string GetTimeLogin(AdFormat type);
    static void SetTimeLogin(AdFormat type, const std::string& value);
    // True once `maxDays` days have passed from the local midnight that began the
    // day of the stored instant; false for an empty text, true for one that
    // cannot be read (so the next impression sends its sum at once).
    static bool CheckConditionDay(const std::string& stringTimeCheck, int maxDays);
    // The wall clock's present, in the stored form.
    static std::string NowText();
};
