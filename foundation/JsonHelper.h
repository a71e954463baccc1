#pragma once
#include <nlohmann/json.hpp>

#include <string>
#include <vector>

// Reads a bare JSON array by wrapping it as the member "array" of an object.
class JsonHelper {
public:
    template <class T>
    struct Wrapper {
        std::vector<T> array;
    };

    // T must be readable by nlohmann::json (a from_json for records). Text
    // that does not read as an array of T gives an empty list and a log line.
    template <class T>
    static std::vector<T> getJsonArray(const std::string& json) {
        Wrapper<T> wrapper;
        const nlohmann::json j = nlohmann::json::parse(Wrap(json), nullptr, false);
        if (j.is_object() && j.contains("array")) {
            try {
                wrapper.array = j.at("array").get<std::vector<T>>();
                return wrapper.array;
            } catch (const nlohmann::json::exception&) {
            }
        }
        LogUnreadable(json);
        return {};
    }

    // "{ \"array\": " + json + "}"
    static std::string Wrap(const std::string& json);

private:
    static void LogUnreadable(const std::string& json);
};
