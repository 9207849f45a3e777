/*
 * Does the calendar arithmetic by turning a Date into a day count of std::chrono and back, so
 * month lengths and leap years come from the library. Apart from IsValidDate, the functions don't
 * check their input and expect a real date.
 */
#include "platform/dates.h"

#include <chrono>
#include <cstdio>
#include <ctime>

namespace deriza {
namespace {
std::chrono::sys_days ToDays(const Date& d) {
  return std::chrono::sys_days{std::chrono::year{d.Year} / std::chrono::month{static_cast<unsigned>(d.Month)} /
                               std::chrono::day{static_cast<unsigned>(d.Day)}};
}
Date FromDays(std::chrono::sys_days days) {
  const std::chrono::year_month_day ymd{days};
  return {static_cast<int>(ymd.year()), static_cast<int>(static_cast<unsigned>(ymd.month())),
          static_cast<int>(static_cast<unsigned>(ymd.day()))};
}
}  // namespace

bool IsValidDate(int year, int month, int day) {
  // The range test comes before the conversions: chrono keeps month and day in a byte, so a larger
  // number might turn into a valid one. ok() then settles cases such as 2/30.
  if (month < 1 || month > 12 || day < 1 || day > 31) return false;
  return std::chrono::year_month_day{std::chrono::year{year}, std::chrono::month{static_cast<unsigned>(month)},
                                     std::chrono::day{static_cast<unsigned>(day)}}
      .ok();
}

int Weekday(const Date& date) {
  // c_encoding counts from Sunday as 0; adding 1 gives the 1 to 7 that callers use as a table
  // index.
  return static_cast<int>(std::chrono::weekday{ToDays(date)}.c_encoding()) + 1;
}

int DaysBetween(const Date& from, const Date& to) { return static_cast<int>((ToDays(to) - ToDays(from)).count()); }

Date AddDays(const Date& date, int days) { return FromDays(ToDays(date) + std::chrono::days{days}); }

std::string DateText(const Date& date) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%04d/%02d/%02d", date.Year, date.Month, date.Day);
  return buf;
}

Date SystemClock::Today() const {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday};
}

}  // namespace deriza
