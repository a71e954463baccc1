#include "foundation/DateTimeExtension.h"

bool DateTimeExtension::IsDayAfter(const FerroExtension::Common::DateTime& current,
                                   const FerroExtension::Common::DateTime& compare) {
    // year_month_day orders by year, then month, then day.
    return compare.Date() < current.Date();
}
