#pragma once
#include <string>

#include "foundation/DateTime.h"

namespace FerroExtension::Common {

// Booleans and dates over the stored values: a boolean is the integer 1 or 0,
// a date the text of its JsonDateTime.
class PlayerPrefsExtension {
public:
    static void SetBool(const std::string& key, bool value);
    // True exactly when the stored integer is 1 (any other integer reads false).
    static bool GetBool(const std::string& key, bool defaultValue);
    static void SetDateTime(const std::string& key, const DateTime& value);
    // Absent or empty text gives the default; damaged text (not a JSON object
    // with an integer `value`) gives the default too, with a log line.
    static DateTime GetDateTime(const std::string& key, const DateTime& defaultValue);
};

}  // namespace FerroExtension::Common
