#pragma once
#include <cstddef>
#include <functional>
#include <glm/vec3.hpp>
#include <limits>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "data/ContentProblemTarnwick.h"
#include "game/vocabulary/EnumsTarnwick.h"

// The one field reader of the content: reads the members of one JSON object
// into record fields, for level files and catalog records alike, and reports
// every missing, mistyped, out-of-range or unknown member as a problem (file,
// field path, reason). A field that cannot be read keeps its value. Numbers
// are checked against the field's bounds before they are narrowed, so no value
// wraps or overflows; texts are counted in characters (UTF-8 code points).
// The object and the problem list must outlive the reader.
class JsonFieldReaderTarnwick {
public:
    using Problems = std::vector<ContentProblemTarnwick>;
    enum class Need { Required, Optional };
    // The allowed values of a number field: lo..hi, or above lo up to hi when
    // loExcluded. Messages print the bounds as the rules write them.
    struct Bounds {
        double lo;
        double hi;
        bool loExcluded = false;
    };
    // Characters of a name or a reference to an asset.
    static constexpr std::size_t kMaxTextLength = 64;

    // `field` is the object's own path in the file ("" for the document).
    JsonFieldReaderTarnwick(const nlohmann::json& object, std::string path, std::string field, Problems& problems);

    // False when the value is not a JSON object (reported).
    bool IsObject() const { return isObject_; }

    // A text of 1 to kMaxTextLength characters.
    void String(const char* name, std::string& out, Need need = Need::Required);
    // A text of 0 to kMaxTextLength characters; absent is not a problem.
    void OptionalString(const char* name, std::string& out);
    void Bool(const char* name, bool& out, Need need = Need::Required);
    void Int(const char* name, int& out, int min, int max);
    void Float(const char* name, float& out, Bounds bounds, Need need = Need::Required);
    // [x, y, z], each within bounds.
    void Vec3(const char* name, glm::vec3& out, Bounds bounds, Need need = Need::Required);
    void IntList(const char* name, std::vector<int>& out, int min, int max);
    // Texts as String reads them.
    void StringList(const char* name, std::vector<std::string>& out);
    // A value's name, as EnumsTarnwick spells it.
    template <class E>
    void Enum(const char* name, E& out, Need need = Need::Required) {
        const auto& names = EnumNames<E>::names;
        if (auto i = Choice(name, std::span<const std::string_view>(names.data(), names.size()), need))
            out = static_cast<E>(*i);
    }

    // The array member (reported when absent and required, or not an array).
    const nlohmann::json* Array(const char* name, Need need = Need::Required);
    // Calls read(element reader, index) for each element of the array member
    // that is an object (any other element is reported). A list shorter than
    // `minimum` is reported; one longer than `maximum` is reported and not read.
    using ReadElement = std::function<void(JsonFieldReaderTarnwick&, std::size_t)>;
    void Each(const char* name, const ReadElement& read, Need need = Need::Required, std::size_t minimum = 0,
              std::size_t maximum = std::numeric_limits<std::size_t>::max());
    // Calls read(member reader) when the member is an object; false when it is
    // absent or is not one (reported when required, or present but not an object).
    bool Object(const char* name, const std::function<void(JsonFieldReaderTarnwick&)>& read, Need need = Need::Required);
    // The member, if present; not reported when absent.
    const nlohmann::json* Find(const char* name);

    // Reports the members that no read asked for.
    void RejectUnknown();

    std::string FieldOf(const std::string& name) const { return field_.empty() ? name : field_ + "." + name; }
    const std::string& path() const { return path_; }
    Problems& problems() { return problems_; }
    void Report(const std::string& name, const std::string& reason);

    // The one wording of a value outside its bounds: "1e+300 is outside 0.01..600";
    // `value` is the number as the file gives it.
    static std::string OutsideReason(const std::string& value, Bounds bounds);
    // A number as people write it: integers in full below 1e15, else the
    // shortest text that reads back as the same double ("0.01", "1e+300").
    static std::string FormatNumber(double value);
    // Code points of UTF-8 text; nullopt when the bytes are not UTF-8.
    static std::optional<std::size_t> Utf8Length(std::string_view text);

private:
    const nlohmann::json* Member(const char* name, const char* expected, Need need);
    bool ReadText(const nlohmann::json& v, const std::string& name, bool allowEmpty, std::string& out);
    std::optional<long long> IntegerIn(const nlohmann::json& v, const std::string& name, long long min, long long max);
    std::optional<float> NumberIn(const nlohmann::json& v, const std::string& name, Bounds bounds);
    std::optional<std::size_t> Choice(const char* name, std::span<const std::string_view> names, Need need);

    const nlohmann::json& object_;
    std::string path_;
    std::string field_;
    Problems& problems_;
    std::set<std::string> seen_;
    bool isObject_;
};
