#pragma once
#include "foundation/DateTime.h"

// Compares calendar dates (year, then month, then day); the time of day and
// the kinds are ignored.
class DateTimeExtension {
public:
    // True exactly when compare's date is earlier than current's.
    static bool IsDayAfter(const FerroExtension::Common::DateTime& current,
                           const FerroExtension::Common::DateTime& compare);
};
