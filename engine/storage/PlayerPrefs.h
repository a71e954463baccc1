#pragma once
#include <string>

namespace engine {

// Stored values on the current store (KeyValueStore::Current). Every method is
// safe with no store installed: reads give the default, writes do nothing.
// A key written with one type and read with another reads as the default.
class PlayerPrefs {
public:
    static int GetInt(const std::string& key, int defaultValue = 0);
    static void SetInt(const std::string& key, int value);
    static float GetFloat(const std::string& key, float defaultValue = 0.0f);
    static void SetFloat(const std::string& key, float value);
    static std::string GetString(const std::string& key, const std::string& defaultValue = "");
    static void SetString(const std::string& key, const std::string& value);
    static bool HasKey(const std::string& key);
    static void DeleteKey(const std::string& key);
    static void DeleteAll();
    // Commits the pending changes now (they are also committed at the end of every frame).
    static void Save();
};

}  // namespace engine
