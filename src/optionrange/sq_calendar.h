#pragma once
// The SQ calendar of the Nikkei 225 index options: the monthly settlement day (the second Friday,
// one day earlier when that Friday is a listed holiday) and the countdown texts of the option range
// window.
#include <array>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/dates.h"
#include "platform/files.h"

namespace deriza {

// The holidays file holds at most this many month/day items; later items are not read.
inline constexpr int HolidayCapacity = 30;

// One item of the holidays file, a month and day that stand for that day in any year.
// An item that is not a month/day text keeps Month 0 and never equals a date.
struct HolidayEntry {
  int Month = 0;
  int Day = 0;
  friend bool operator==(const HolidayEntry&, const HolidayEntry&) = default;
};

// "5/3", " 12/31 ", "05/03"; anything else gives the entry that matches nothing.
HolidayEntry ParseHolidayEntry(std::string_view text);

// An item of the holidays file that is not a month/day text: its place among the items (from 1) and
// its text.
struct HolidayItem {
  int Number = 0;
  std::string Text;
  friend bool operator==(const HolidayItem&, const HolidayItem&) = default;
};

// The items of a holidays file in file order, at most HolidayCapacity; nothing after them is read.
// Empty when the file cannot be read, `status` (when given) saying why: missing, no file to read (a
// folder, a pipe), or items that run past anything a holidays file holds (TooLarge). The items that
// are not dates, which match nothing, also go into `notDates` when given, for the user to hear which
// of the file's days count for nothing.
std::optional<std::vector<HolidayEntry>> ReadHolidays(const std::filesystem::path& path,
                                                      FileStatus* status = nullptr,
                                                      std::vector<HolidayItem>* notDates = nullptr);

// The SQ date of the contract month (year, month): its second Friday, or the day before when the
// first holiday entry equal to that Friday is found (the shifted date is not compared again).
Date SQDate(int year, int month, std::span<const HolidayEntry> holidays);

// The current contract month and the next two, seen from today.
struct SQSchedule {
  std::array<Date, 3> Dates{};
  bool CurrentIsThisMonth = false;  // today lies before this month's SQ date
};
SQSchedule ContractMonths(const Date& today, std::span<const HolidayEntry> holidays);

// The caption of Label8(index) with `days` left, and the tooltip that names the SQ date.
std::string SQCountdownText(int index, int days, bool currentIsThisMonth);
std::string SQTooltipText(const Date& sq);

}  // namespace deriza
