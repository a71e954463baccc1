#include "foundation/JsonDateTime.h"

#include <nlohmann/json.hpp>

#include <cstdint>

namespace FerroExtension::Common {
namespace {
constexpr std::uint64_t kTicksMask = (std::uint64_t{1} << 62) - 1;
constexpr std::int64_t kWrap = std::int64_t{1} << 62;
// No zone is a day away from UTC: a local date late on the last day, west of
// UTC, packs an instant up to a day past the largest date, while a wrapped
// negative instant (early on the first day, east of UTC) packs to just under 2^62.
constexpr std::int64_t kLargestPackedInstant = DateTime::kMaxTicks.count() + 864'000'000'000;
}  // namespace

JsonDateTime::JsonDateTime(const DateTime& date) {
    std::int64_t ticks = date.ticks.count();
    std::uint64_t kind = static_cast<std::uint64_t>(date.kind);
    if (date.kind == DateTimeKind::Local) {
        ticks -= DateTime::LocalOffsetAtUtc(date.ToUniversalTime().ticks).count();
        if (ticks < 0) ticks += kWrap;
    }
    value = static_cast<std::int64_t>((static_cast<std::uint64_t>(ticks) & kTicksMask) | (kind << 62));
}

JsonDateTime::operator DateTime() const {
    const auto bits = static_cast<std::uint64_t>(value);
    std::int64_t ticks = static_cast<std::int64_t>(bits & kTicksMask);
    const unsigned kind = static_cast<unsigned>(bits >> 62);
    if (kind & 2u) {  // local: the ticks are the UTC instant
        if (ticks > kLargestPackedInstant) ticks -= kWrap;
        const Ticks utc{ticks};
        Ticks local = utc + DateTime::LocalOffsetAtUtc(utc);
        if (local < Ticks{0}) local = Ticks{0};
        if (local > DateTime::kMaxTicks) local = DateTime::kMaxTicks;
        return {local, DateTimeKind::Local};
    }
    if (ticks > DateTime::kMaxTicks.count()) ticks = DateTime::kMaxTicks.count();
    return {Ticks{ticks}, kind == 1 ? DateTimeKind::Utc : DateTimeKind::Unspecified};
}

std::string JsonDateTime::ToJson() const { return "{\"value\":" + std::to_string(value) + "}"; }

std::optional<JsonDateTime> JsonDateTime::FromJson(std::string_view text) {
    const nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
    if (!j.is_object()) return std::nullopt;
    JsonDateTime d;
    auto it = j.find("value");
    if (it == j.end()) return d;
    if (it->is_number_unsigned()) {
        if (it->get<std::uint64_t>() > static_cast<std::uint64_t>(INT64_MAX)) return std::nullopt;
        d.value = static_cast<std::int64_t>(it->get<std::uint64_t>());
    } else if (it->is_number_integer()) {
        d.value = it->get<std::int64_t>();
    } else {
        return std::nullopt;
    }
    return d;
}

}  // namespace FerroExtension::Common
