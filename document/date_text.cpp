/*
 * Formats dates as mm/dd/yyyy; TodayText feeds DateText from the local clock.
 */
#include "document/date_text.h"

#include <ctime>

#include <fmt/format.h>

namespace zarvenna {

std::string DateText(int year, int month, int day) {
  return fmt::format("{:02}/{:02}/{:04}", month, day, year);
}

std::string TodayText() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  // tm counts years from 1900 and months from 0, so both are shifted.
  return DateText(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday);
}

}  // namespace zarvenna
