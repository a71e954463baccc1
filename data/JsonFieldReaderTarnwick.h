#pragma once
#include <glm/vec3.hpp>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "data/CatalogIssueTarnwick.h"
#include "game/EnumsTarnwick.h"

// Reads the members of one JSON object into record fields, reporting every
// missing, mistyped, out-of-range or unknown member as an issue. A field that
// cannot be read keeps its value. The object and the issue list must outlive it.
class JsonFieldReaderTarnwick {
public:
    JsonFieldReaderTarnwick(const nlohmann::json& object, std::string path, std::string field,
                            std::vector<CatalogIssueTarnwick>& issues);

    // False when the value is not a JSON object (reported).
    bool IsObject() const { return isObject_; }

    void String(const char* name, std::string& out, bool allowEmpty = false);
    void OptionalString(const char* name, std::string& out);
    void Bool(const char* name, bool& out);
    void Int(const char* name, int& out, int min, int max);
    void Float(const char* name, float& out, float min, float max);
    void Vec3(const char* name, glm::vec3& out);
    void IntList(const char* name, std::vector<int>& out, int min, int max);
    void StringList(const char* name, std::vector<std::string>& out, bool allowEmpty = false);
    template <class E>
    void Enum(const char* name, E& out) {
        std::string text;
        const auto* v = Member(name, "a string naming a value");
        if (!v || !ReadString(*v, name, text)) return;
        if (auto e = EnumFromName<E>(text))
            out = *e;
        else
            Report(name, "\"" + text + "\" is not a value name");
    }
    // The array member (reported when absent or not an array).
    const nlohmann::json* Array(const char* name);
    // The member, if present; not reported when absent.
    const nlohmann::json* Find(const char* name);

    // Reports the members that no read asked for.
    void RejectUnknown();

    std::string FieldOf(const std::string& name) const { return field_.empty() ? name : field_ + "." + name; }
    const std::string& path() const { return path_; }
    std::vector<CatalogIssueTarnwick>& issues() { return issues_; }
    void Report(const std::string& name, const std::string& reason);

private:
    const nlohmann::json* Member(const char* name, const char* expected);
    bool ReadString(const nlohmann::json& v, const std::string& name, std::string& out);

    const nlohmann::json& object_;
    std::string path_;
    std::string field_;
    std::vector<CatalogIssueTarnwick>& issues_;
    std::set<std::string> seen_;
    bool isObject_;
};
