/*
 * Turns each paid impression into one immediate event and adds its revenue to a sum kept per ad
 * format. SendEventThreshold sends that sum when it reaches kThreshold or when CheckConditionDay
 * reports a new day since the stored time, then resets both. Sum and time live in PlayerPrefs
 * under keys ending in the format's name, so they carry over between runs.
 */
#include "services/AnalyticsRevenueAds.h"

#include "engine/core/WallClock.h"
#include "engine/storage/PlayerPrefs.h"
#include "services/LogEventManager.h"
#include "services/ServiceClockTarnwick.h"

namespace {

constexpr const char* kSender = "AnalyticsRevenueAds";

// The value is passed separately because the threshold event reports the sum, while the other
// fields describe the impression that triggered it.
engine::EventLog::Params Parameters(const ImpressionData& data, double value) {
    return {{"ad_platform", std::string("applovin")}, {"ad_source", data.NetworkName},
            {"ad_unit_name", data.AdUnitIdentifier},  {"currency", std::string("USD")},
            {"value", value},                          {"placement", data.Placement},
            {"country_code", data.CountryCode},        {"ad_format", data.AdFormat}};
}

void Send(const std::string& name, const engine::EventLog::Params& params) {
    // Without a LogEventManager the event is dropped.
    if (auto* log = LogEventManager::Ins()) log->SendNow(kSender, name, params);
}

}  // namespace

void AnalyticsRevenueAds::SendEvent(const ImpressionData& data, AdFormat type) {
    SendEventRealtime(data, type);
    SendEventThreshold(data, type);
}

void AnalyticsRevenueAds::SendEventRealtime(const ImpressionData& data, AdFormat) {
    Send("ad_impression_vantle", Parameters(data, data.Revenue));
}

void AnalyticsRevenueAds::SendEventThreshold(const ImpressionData& data, AdFormat type) {
    // A cached 2.4 plus 0.7 gives 3.1 and is sent; 1.0 plus 0.2 gives 1.2 and on the same day is
    // only stored.
    const double sum = GetRevenueCache(type) + data.Revenue;
    const bool newDay = CheckConditionDay(GetTimeLogin(type), 1);
    if (sum < kThreshold && !newDay) {
        SetRevenueCache(type, sum);
        return;
    }
    Send("ad_impression_threshold", Parameters(data, sum));
    SetRevenueCache(type, 0.0);
    SetTimeLogin(type, NowText());
}

double AnalyticsRevenueAds::GetRevenueCache(AdFormat type) {
    // The format name is part of the key, as in "revenueAdbanner", so renaming a format would
    // orphan its stored sum.
    return static_cast<double>(engine::PlayerPrefs::GetFloat(std::string("revenueAd") + AdFormatName(type), 0.0f));
}

void AnalyticsRevenueAds::SetRevenueCache(AdFormat type, double value) {
    engine::PlayerPrefs::SetFloat(std::string("revenueAd") + AdFormatName(type), static_cast<float>(value));
}

std::string AnalyticsRevenueAds::GetTimeLogin(AdFormat type) {
    return engine::PlayerPrefs::GetString(std::string("time_login_check_rev") + AdFormatName(type), NowText());
}

void AnalyticsRevenueAds::SetTimeLogin(AdFormat type, const std::string& value) {
    engine::PlayerPrefs::SetString(std::string("time_login_check_rev") + AdFormatName(type), value);
}

std::string AnalyticsRevenueAds::NowText() { return ServiceClockTarnwick::ToIsoUtc(engine::WallClock::Now()); }

bool AnalyticsRevenueAds::CheckConditionDay(const std::string& stringTimeCheck, int maxDays) {
    if (stringTimeCheck.empty()) return false;
    const auto stored = ServiceClockTarnwick::FromIsoUtc(stringTimeCheck);
    if (!stored) return true;
    // Counting from local midnight makes this a calendar test: stored at 22:00 and checked at
    // 00:30, it sees 24.5 hours, about 1.02 days, and passes for maxDays 1, though only 2.5 hours
    // went by.
    const auto midnight = ServiceClockTarnwick::LocalMidnightOf(*stored);
    const double days =
        std::chrono::duration<double>(engine::WallClock::Now() - midnight).count() / 86400.0;
    return days >= maxDays;
}
