/*
 * Reads named members of a JSON object into typed variables and reports what does not fit. The
 * public readers fetch a value through Member or Find, check it, and assign the output only after
 * the checks pass. Find notes each name asked for, and RejectUnknown compares these notes with the
 * object, so it must come after the last read. Each and Object make a child reader for nested
 * objects, which has its own notes but adds to the same problem list.
 */
#include "data/JsonFieldReaderTarnwick.h"

#include <charconv>
#include <cmath>
#include <nlohmann/json.hpp>

using nlohmann::json;

namespace {

std::string Indexed(const std::string& name, std::size_t i) { return name + "[" + std::to_string(i) + "]"; }

std::string Entries(std::size_t n) { return std::to_string(n) + (n == 1 ? " entry" : " entries"); }

// NaN and infinity fail whatever the bounds. With 0..5 and loExcluded, 0 fails and 5 passes.
bool Within(double d, JsonFieldReaderTarnwick::Bounds b) {
    return std::isfinite(d) && d <= b.hi && (b.loExcluded ? d > b.lo : d >= b.lo);
}

// An integral double past what 64-bit integers hold: an integer written with
// more digits than they take (the parser keeps those as doubles).
bool IsHugeInteger(double d) { return std::isfinite(d) && std::floor(d) == d && std::fabs(d) >= 9.2e18; }

}  // namespace

// Keeps references to object and problems but its own path texts. A value of another type is
// reported once, here; afterwards Find and Member return null, so the reads on this reader stay
// silent.
JsonFieldReaderTarnwick::JsonFieldReaderTarnwick(const json& object, std::string path, std::string field,
                                                 Problems& problems)
    : object_(object), path_(std::move(path)), field_(std::move(field)), problems_(problems), isObject_(object.is_object()) {
    if (!isObject_) problems_.push_back({path_, field_, field_.empty() ? "must hold a JSON object" : "must be an object"});
}

void JsonFieldReaderTarnwick::Report(const std::string& name, const std::string& reason) {
    // The name "Title" in a reader for "cards[2]" gives the field "cards[2].Title".
    problems_.push_back({path_, FieldOf(name), reason});
}

std::string JsonFieldReaderTarnwick::FormatNumber(double value) {
    // The size limit keeps the cast within long long: 600.0 gives "600", while 0.01 and 1e300 go
    // on to to_chars.
    if (std::isfinite(value) && std::floor(value) == value && std::fabs(value) < 1e15)
        return std::to_string(static_cast<long long>(value));
    char text[32];
    const auto end = std::to_chars(text, text + sizeof text, value).ptr;
    return std::string(text, end);
}

std::string JsonFieldReaderTarnwick::OutsideReason(const std::string& value, Bounds bounds) {
    // The value 0 with bounds 0..5 and loExcluded gives "0 is outside 0..5 (0 excluded)".
    std::string reason = value + " is outside " + FormatNumber(bounds.lo) + ".." + FormatNumber(bounds.hi);
    if (bounds.loExcluded) reason += " (" + FormatNumber(bounds.lo) + " excluded)";
    return reason;
}

std::optional<std::size_t> JsonFieldReaderTarnwick::Utf8Length(std::string_view text) {
    std::size_t count = 0;
    // count rises once per character while i moves by its bytes: 0xC3 announces length 2 and 0xA9
    // is a valid following byte, so i rises by 2 and count by 1.
    for (std::size_t i = 0; i < text.size(); ++count) {
        const auto lead = static_cast<unsigned char>(text[i]);
        const std::size_t length = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xE ? 3 : (lead >> 3) == 0x1E ? 4 : 0;
        // Length 0 marks a byte that cannot start a character. The second test catches a character
        // cut off by the end of the text and keeps the loop below in range.
        if (length == 0 || i + length > text.size()) return std::nullopt;
        for (std::size_t k = 1; k < length; ++k)
            if ((static_cast<unsigned char>(text[i + k]) >> 6) != 0x2) return std::nullopt;
        i += length;
    }
    return count;
}

const json* JsonFieldReaderTarnwick::Find(const char* name) {
    if (!isObject_) return nullptr;
    // Noted even when the value later proves to be of the wrong type, so that it is not reported
    // as unknown too.
    seen_.insert(name);
    auto it = object_.find(name);
    return it == object_.end() ? nullptr : &*it;
}

const json* JsonFieldReaderTarnwick::Member(const char* name, const char* expected, Need need) {
    if (!isObject_) return nullptr;
    const json* v = Find(name);
    if (!v && need == Need::Required) Report(name, std::string("is missing (expected ") + expected + ")");
    return v;
}

bool JsonFieldReaderTarnwick::ReadText(const json& v, const std::string& name, bool allowEmpty, std::string& out) {
    if (!v.is_string()) {
        Report(name, "must be a string");
        return false;
    }
    const auto& text = v.get_ref<const std::string&>();
    if (!allowEmpty && text.empty()) {
        Report(name, "must not be empty");
        return false;
    }
    const auto length = Utf8Length(text);
    if (!length) {
        Report(name, "is not UTF-8 text");
        return false;
    }
    // The limit counts characters, not bytes, so 64 two-byte characters still pass.
    if (*length > kMaxTextLength) {
        Report(name, std::to_string(*length) + " characters long, more than " + std::to_string(kMaxTextLength));
        return false;
    }
    out = text;
    return true;
}

void JsonFieldReaderTarnwick::String(const char* name, std::string& out, Need need) {
    if (const json* v = Member(name, "a string", need)) ReadText(*v, name, false, out);
}

void JsonFieldReaderTarnwick::OptionalString(const char* name, std::string& out) {
    if (const json* v = Find(name)) ReadText(*v, name, true, out);
}

void JsonFieldReaderTarnwick::Bool(const char* name, bool& out, Need need) {
    const json* v = Member(name, "true or false", need);
    if (!v) return;
    if (!v->is_boolean()) {
        Report(name, "must be true or false");
        return;
    }
    out = v->get<bool>();
}

std::optional<long long> JsonFieldReaderTarnwick::IntegerIn(const json& v, const std::string& name, long long min,
                                                             long long max) {
    // Used for the message only; the comparisons below stay in integers, so no digits are lost.
    const Bounds bounds{static_cast<double>(min), static_cast<double>(max)};
    if (v.is_number_unsigned()) {
        // Non-negative integers come as unsigned: compared as such, never wrapped.
        const auto n = v.get<std::uint64_t>();
        // A negative min is not compared: cast to unsigned it would be huge and refuse everything.
        // A value such as 18446744073709551615 is above any max, so it is refused before the cast
        // below could change it.
        if ((min > 0 && n < static_cast<std::uint64_t>(min)) || max < 0 || n > static_cast<std::uint64_t>(max)) {
            Report(name, OutsideReason(std::to_string(n), bounds));
            return std::nullopt;
        }
        return static_cast<long long>(n);
    }
    // Also true for unsigned values, but the branch above has dealt with those.
    if (v.is_number_integer()) {
        const auto n = v.get<std::int64_t>();
        if (n < min || n > max) {
            Report(name, OutsideReason(std::to_string(n), bounds));
            return std::nullopt;
        }
        return n;
    }
    // 99999999999999999999 was parsed as a double and gets the range message, shown as 1e+20; 3.0
    // gets the message below.
    if (v.is_number_float() && IsHugeInteger(v.get<double>())) {
        Report(name, OutsideReason(FormatNumber(v.get<double>()), bounds));
        return std::nullopt;
    }
    Report(name, "must be an integer");
    return std::nullopt;
}

void JsonFieldReaderTarnwick::Int(const char* name, int& out, int min, int max) {
    const json* v = Member(name, "an integer", Need::Required);
    if (!v) return;
    // The bounds are ints, so a value within them fits the cast.
    if (auto n = IntegerIn(*v, name, min, max)) out = static_cast<int>(*n);
}

std::optional<float> JsonFieldReaderTarnwick::NumberIn(const json& v, const std::string& name, Bounds bounds) {
    if (!v.is_number()) {
        Report(name, "must be a number");
        return std::nullopt;
    }
    const double d = v.get<double>();
    // Bounds wider than a float would let a finite double become infinite.
    if (!Within(d, bounds) || std::fabs(d) > std::numeric_limits<float>::max()) {
        // An integer is printed by dump, digit for digit; as a double it could be rounded.
        Report(name, OutsideReason(v.is_number_float() ? FormatNumber(d) : v.dump(), bounds));
        return std::nullopt;
    }
    return static_cast<float>(d);
}

void JsonFieldReaderTarnwick::Float(const char* name, float& out, Bounds bounds, Need need) {
    const json* v = Member(name, "a number", need);
    if (!v) return;
    if (auto f = NumberIn(*v, name, bounds)) out = *f;
}

void JsonFieldReaderTarnwick::Vec3(const char* name, glm::vec3& out, Bounds bounds, Need need) {
    const json* v = Member(name, "[x, y, z]", need);
    if (!v) return;
    if (!v->is_array() || v->size() != 3) {
        Report(name, "must be an array of 3 numbers");
        return;
    }
    // Works on a copy and goes on after a bad element, so each bad element gets its own problem
    // while out changes only if all three are good.
    glm::vec3 read = out;
    bool ok = true;
    for (std::size_t i = 0; i < 3; ++i) {
        if (auto f = NumberIn((*v)[i], Indexed(name, i), bounds))
            read[static_cast<int>(i)] = *f;
        else
            ok = false;
    }
    if (ok) out = read;
}

const json* JsonFieldReaderTarnwick::Array(const char* name, Need need) {
    const json* v = Member(name, "an array", need);
    if (v && !v->is_array()) {
        Report(name, "must be an array");
        return nullptr;
    }
    return v;
}

void JsonFieldReaderTarnwick::IntList(const char* name, std::vector<int>& out, int min, int max) {
    const json* a = Array(name);
    if (!a) return;
    std::vector<int> values;
    for (std::size_t i = 0; i < a->size(); ++i) {
        const auto n = IntegerIn((*a)[i], Indexed(name, i), min, max);
        // Unlike Vec3, stops at the first bad element and leaves out as it was. An empty array is
        // accepted and empties out.
        if (!n) return;
        values.push_back(static_cast<int>(*n));
    }
    out = std::move(values);
}

void JsonFieldReaderTarnwick::StringList(const char* name, std::vector<std::string>& out) {
    const json* a = Array(name);
    if (!a) return;
    std::vector<std::string> values;
    for (std::size_t i = 0; i < a->size(); ++i) {
        std::string text;
        if (!ReadText((*a)[i], Indexed(name, i), false, text)) return;
        values.push_back(std::move(text));
    }
    out = std::move(values);
}

std::optional<std::size_t> JsonFieldReaderTarnwick::Choice(const char* name, std::span<const std::string_view> names,
                                                           Need need) {
    std::string allowed;
    // Three names a, b and c give "a", "b" or "c" with the quotes.
    for (std::size_t i = 0; i < names.size(); ++i)
        allowed += (i == 0 ? "" : i + 1 == names.size() ? " or " : ", ") + ("\"" + std::string(names[i]) + "\"");
    const json* v = Member(name, allowed.c_str(), need);
    if (!v) return std::nullopt;
    if (v->is_string()) {
        const auto& text = v->get_ref<const std::string&>();
        // Enum casts this index to the enum value, so the order of names must follow the enum's
        // values.
        for (std::size_t i = 0; i < names.size(); ++i)
            if (names[i] == text) return i;
        // The wrong name is echoed only when it is short, readable text.
        if (Utf8Length(text).value_or(kMaxTextLength + 1) <= kMaxTextLength) {
            Report(name, "must be " + allowed + ", got \"" + text + "\"");
            return std::nullopt;
        }
    }
    Report(name, "must be " + allowed);
    return std::nullopt;
}

void JsonFieldReaderTarnwick::Each(const char* name, const ReadElement& read, Need need, std::size_t minimum,
                                   std::size_t maximum) {
    const json* a = Array(name, need);
    if (!a) return;
    // No return here: a list that is too short is still read, so faults in its elements are
    // reported as well.
    if (a->size() < minimum) Report(name, "must have at least " + Entries(minimum));
    if (a->size() > maximum) {
        Report(name, "must have at most " + Entries(maximum));
        return;
    }
    for (std::size_t i = 0; i < a->size(); ++i) {
        // The child itself reports an element that is not an object. Its unknown members are
        // reported only if the callback calls RejectUnknown on it.
        JsonFieldReaderTarnwick element((*a)[i], path_, FieldOf(Indexed(name, i)), problems_);
        if (element.IsObject()) read(element, i);
    }
}

bool JsonFieldReaderTarnwick::Object(const char* name, const std::function<void(JsonFieldReaderTarnwick&)>& read,
                                     Need need) {
    const json* v = Member(name, "an object", need);
    if (!v) return false;
    JsonFieldReaderTarnwick member(*v, path_, FieldOf(name), problems_);
    if (!member.IsObject()) return false;
    // The result tells that the callback ran, not that it found no fault.
    read(member);
    return true;
}

void JsonFieldReaderTarnwick::RejectUnknown() {
    if (!isObject_) return;
    // A misspelt optional field is caught here; its own read takes it for absent and says nothing.
    for (auto it = object_.begin(); it != object_.end(); ++it)
        if (!seen_.count(it.key())) Report(it.key(), "unknown field");
}
