// Dates as the album and group files store them: "mm/dd/yyyy".
#pragma once

#include <string>

namespace zarvenna {

// Two-digit month, two-digit day and four-digit year, separated by "/".
// REQUIRES: 1 <= month <= 12, 1 <= day <= 31, 0 <= year <= 9999.
std::string DateText(int year, int month, int day);

// DateText of today's date in the local time zone.
std::string TodayText();

}  // namespace zarvenna
