#include "optionrange/sq_calendar.h"

#include <charconv>

#include "platform/files.h"
#include "platform/text.h"

namespace deriza {
namespace {

// Day of the month of the second Friday, by the weekday of the first (1 Sunday .. 7 Saturday).
constexpr std::array<int, 8> SecondFridayDay = {0, 13, 12, 11, 10, 9, 8, 14};

struct CountdownForm {
  std::string_view Prefix;
  int Blanks;  // single-byte blanks between prefix and days: prefix and blanks fill 19 columns
};
constexpr std::array<CountdownForm, 3> CountdownForms = {{
    {"当限SQまで残り", 5},
    {"翌限月SQまで残り", 3},
    {"翌々限月SQまで残り", 1},
}};

// A whole number made of digits only; -1 otherwise.
int DigitsValue(std::string_view text) {
  // Four characters at most keep the value far from overflow, and the end check refuses "5a" or
  // the rest of "5/3/1". A minus sign gets through from_chars, so callers must still test the
  // range.
  int value = 0;
  if (text.empty() || text.size() > 4) return -1;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (ec != std::errc{} || end != text.data() + text.size()) return -1;
  return value;
}

void NextMonth(int& year, int& month) {
  if (++month > 12) {
    month = 1;
    ++year;
  }
}

}  // namespace

HolidayEntry ParseHolidayEntry(std::string_view text) {
  text = TrimBlanks(text);
  const auto slash = text.find('/');
  if (slash == std::string_view::npos) return {};
  const int month = DigitsValue(text.substr(0, slash));
  const int day = DigitsValue(text.substr(slash + 1));
  // 2/29 stands for a real day in leap years, so the check uses one.
  if (month < 1 || day < 1 || !IsValidDate(2000, month, day)) return {};
  return {month, day};
}

std::optional<std::vector<HolidayEntry>> ReadHolidays(const std::filesystem::path& path, FileStatus* status,
                                                      std::vector<HolidayItem>* notDates) {
  FieldReader reader = FieldReader::Open(path, TextFileLimit);
  std::vector<HolidayEntry> entries;
  std::string item;
  while (static_cast<int>(entries.size()) < HolidayCapacity && reader.ReadText(item)) {
    entries.push_back(ParseHolidayEntry(item));
    if (notDates && entries.back() == HolidayEntry{})
      notDates->push_back({static_cast<int>(entries.size()), std::move(item)});
  }
  if (status) *status = reader.Status();
  if (!reader) return std::nullopt;
  return entries;
}

Date SQDate(int year, int month, std::span<const HolidayEntry> holidays) {
  // Weekday gives 1 to 7, so slot 0 is never used. A month that starts on a Wednesday (4) has
  // Fridays on the 3rd and the 10th, and slot 4 holds 10.
  const Date friday{year, month, SecondFridayDay[static_cast<size_t>(Weekday({year, month, 1}))]};
  for (const HolidayEntry& h : holidays)
    if (h.Month == friday.Month && h.Day == friday.Day) return AddDays(friday, -1);
  return friday;
}

SQSchedule ContractMonths(const Date& today, std::span<const HolidayEntry> holidays) {
  SQSchedule schedule;
  int year = today.Year, month = today.Month;
  const Date thisMonth = SQDate(year, month, holidays);
  // The comparison is strict: on the SQ day itself the current contract is already next month's.
  schedule.CurrentIsThisMonth = today < thisMonth;
  if (!schedule.CurrentIsThisMonth) NextMonth(year, month);
  for (size_t k = 0; k < schedule.Dates.size(); ++k) {
    if (k > 0) NextMonth(year, month);
    schedule.Dates[k] = SQDate(year, month, holidays);
  }
  return schedule;
}

std::string SQCountdownText(int index, int days, bool currentIsThisMonth) {
  const CountdownForm& form = CountdownForms.at(static_cast<size_t>(index));
  // Row 0 gets one more blank for a one-digit count, so 9 days (6 blanks) end in the same column
  // as 10 days (5 blanks).
  const int blanks = form.Blanks + (index == 0 && currentIsThisMonth && days < 10 ? 1 : 0);
  return std::string(form.Prefix) + std::string(static_cast<size_t>(blanks), ' ') + std::to_string(days) +
         "日です。";
}

std::string SQTooltipText(const Date& sq) { return "SQ日は" + DateText(sq) + "です。"; }

}  // namespace deriza
