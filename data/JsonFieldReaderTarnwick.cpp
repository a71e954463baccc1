#include "data/JsonFieldReaderTarnwick.h"

#include <cmath>
#include <nlohmann/json.hpp>

using nlohmann::json;

JsonFieldReaderTarnwick::JsonFieldReaderTarnwick(const json& object, std::string path, std::string field,
                                                 std::vector<CatalogIssueTarnwick>& issues)
    : object_(object), path_(std::move(path)), field_(std::move(field)), issues_(issues), isObject_(object.is_object()) {
    if (!isObject_) issues_.push_back({path_, field_, "must be a JSON object"});
}

void JsonFieldReaderTarnwick::Report(const std::string& name, const std::string& reason) {
    issues_.push_back({path_, FieldOf(name), reason});
}

const json* JsonFieldReaderTarnwick::Find(const char* name) {
    if (!isObject_) return nullptr;
    seen_.insert(name);
    auto it = object_.find(name);
    return it == object_.end() ? nullptr : &*it;
}

const json* JsonFieldReaderTarnwick::Member(const char* name, const char* expected) {
    if (!isObject_) return nullptr;
    const json* v = Find(name);
    if (!v) Report(name, std::string("missing (expected ") + expected + ")");
    return v;
}

bool JsonFieldReaderTarnwick::ReadString(const json& v, const std::string& name, std::string& out) {
    if (!v.is_string()) {
        Report(name, "must be a string");
        return false;
    }
    out = v.get<std::string>();
    return true;
}

void JsonFieldReaderTarnwick::String(const char* name, std::string& out, bool allowEmpty) {
    const json* v = Member(name, "a string");
    std::string text;
    if (!v || !ReadString(*v, name, text)) return;
    if (!allowEmpty && text.empty()) {
        Report(name, "must not be empty");
        return;
    }
    out = std::move(text);
}

void JsonFieldReaderTarnwick::OptionalString(const char* name, std::string& out) {
    if (const json* v = Find(name)) ReadString(*v, name, out);
}

void JsonFieldReaderTarnwick::Bool(const char* name, bool& out) {
    const json* v = Member(name, "true or false");
    if (!v) return;
    if (!v->is_boolean()) {
        Report(name, "must be true or false");
        return;
    }
    out = v->get<bool>();
}

void JsonFieldReaderTarnwick::Int(const char* name, int& out, int min, int max) {
    const json* v = Member(name, "an integer");
    if (!v) return;
    if (!v->is_number_integer()) {
        Report(name, "must be an integer");
        return;
    }
    const auto n = v->get<long long>();
    if (n < min || n > max) {
        Report(name, std::to_string(n) + " is outside " + std::to_string(min) + ".." + std::to_string(max));
        return;
    }
    out = static_cast<int>(n);
}

void JsonFieldReaderTarnwick::Float(const char* name, float& out, float min, float max) {
    const json* v = Member(name, "a number");
    if (!v) return;
    if (!v->is_number()) {
        Report(name, "must be a number");
        return;
    }
    const double d = v->get<double>();
    if (!std::isfinite(d) || d < min || d > max) {
        Report(name, json(d).dump() + " is outside " + json(min).dump() + ".." + json(max).dump());
        return;
    }
    out = static_cast<float>(d);
}

void JsonFieldReaderTarnwick::Vec3(const char* name, glm::vec3& out) {
    const json* v = Member(name, "[x, y, z]");
    if (!v) return;
    if (!v->is_array() || v->size() != 3 || !(*v)[0].is_number() || !(*v)[1].is_number() || !(*v)[2].is_number()) {
        Report(name, "must be an array of three numbers");
        return;
    }
    out = {(*v)[0].get<float>(), (*v)[1].get<float>(), (*v)[2].get<float>()};
}

const json* JsonFieldReaderTarnwick::Array(const char* name) {
    const json* v = Member(name, "an array");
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
        const json& e = (*a)[i];
        const std::string at = std::string(name) + "[" + std::to_string(i) + "]";
        if (!e.is_number_integer() || e.get<long long>() < min || e.get<long long>() > max) {
            Report(at, "must be an integer in " + std::to_string(min) + ".." + std::to_string(max));
            return;
        }
        values.push_back(e.get<int>());
    }
    out = std::move(values);
}

void JsonFieldReaderTarnwick::StringList(const char* name, std::vector<std::string>& out, bool allowEmpty) {
    const json* a = Array(name);
    if (!a) return;
    std::vector<std::string> values;
    for (std::size_t i = 0; i < a->size(); ++i) {
        const std::string at = std::string(name) + "[" + std::to_string(i) + "]";
        std::string text;
        if (!ReadString((*a)[i], at, text)) return;
        if (!allowEmpty && text.empty()) {
            Report(at, "must not be empty");
            return;
        }
        values.push_back(std::move(text));
    }
    out = std::move(values);
}

void JsonFieldReaderTarnwick::RejectUnknown() {
    if (!isObject_) return;
    for (auto it = object_.begin(); it != object_.end(); ++it)
        if (!seen_.count(it.key())) Report(it.key(), "unknown field");
}
