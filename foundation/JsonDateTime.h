#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "foundation/DateTime.h"

namespace FerroExtension::Common {

// A date in its packed 64-bit form: bits 0-61 the ticks, bits 62-63 the kind
// (0 unspecified, 1 UTC, 2 local). A local date is packed as its UTC instant
// (negative results wrap by 2^62) and unpacked into the reader's local time,
// so the instant survives a change of time zone.
struct JsonDateTime {
    std::int64_t value = 0;

    JsonDateTime() = default;
    JsonDateTime(const DateTime& date);  // NOLINT: converts implicitly, like the stored form it stands for
    operator DateTime() const;           // NOLINT

    // {"value":N} with no spaces.
    std::string ToJson() const;
    // Null when the text is not a JSON object or `value` is not an integer; a
    // missing `value` reads as 0.
    static std::optional<JsonDateTime> FromJson(std::string_view text);
};

}  // namespace FerroExtension::Common
