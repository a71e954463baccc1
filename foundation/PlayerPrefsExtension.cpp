/*
 * Stores booleans and dates through the integer and string calls of PlayerPrefs, and turns them
 * back on reading.
 */
#include "foundation/PlayerPrefsExtension.h"

#include "engine/core/Debug.h"
#include "engine/storage/PlayerPrefs.h"
#include "foundation/JsonDateTime.h"

namespace FerroExtension::Common {

void PlayerPrefsExtension::SetBool(const std::string& key, bool value) { engine::PlayerPrefs::SetInt(key, value ? 1 : 0); }

bool PlayerPrefsExtension::GetBool(const std::string& key, bool defaultValue) {
    // The default passes through the same encoding, so an absent key with default true reads as 1
    // and compares equal to 1.
    return engine::PlayerPrefs::GetInt(key, defaultValue ? 1 : 0) == 1;
}

void PlayerPrefsExtension::SetDateTime(const std::string& key, const DateTime& value) {
    engine::PlayerPrefs::SetString(key, JsonDateTime(value).ToJson());
}

DateTime PlayerPrefsExtension::GetDateTime(const std::string& key, const DateTime& defaultValue) {
    // The empty fallback makes a missing key look like stored empty text, so both return the
    // default without a warning.
    const std::string text = engine::PlayerPrefs::GetString(key, "");
    if (text.empty()) return defaultValue;
    if (auto d = JsonDateTime::FromJson(text)) return *d;
    engine::Debug::LogWarning("Stored date under {} is not readable, using the default: {}", key, text);
    return defaultValue;
}

}  // namespace FerroExtension::Common
