// Arbitrary bytes as the holidays file of the data folder, read as the option range window reads it,
// and the SQ dates and countdown texts of the contract months seen from an arbitrary day.
#include <fuzzer/FuzzedDataProvider.h>

#include "fuzz_inputs.h"
#include "optionrange/sq_calendar.h"
#include "platform/dates.h"

using namespace deriza;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzedDataProvider in(data, size);
  Date today{in.ConsumeIntegralInRange(1901, 2099), in.ConsumeIntegralInRange(1, 12),
             in.ConsumeIntegralInRange(1, 31)};
  while (!IsValidDate(today.Year, today.Month, today.Day)) --today.Day;
  const bool present = in.ConsumeBool();
  const std::string bytes = in.ConsumeRemainingBytesAsString();

  const fuzz::InputFolder folder("fuzz_holidays");
  if (present) folder.Write("holidays", bytes);
  const auto holidays = ReadHolidays(folder / "holidays");
  FUZZ_CHECK(holidays.has_value() == present);
  if (!holidays) return 0;
  FUZZ_CHECK(holidays->size() <= static_cast<size_t>(HolidayCapacity));
  for (const HolidayEntry& h : *holidays)
    FUZZ_CHECK(h == HolidayEntry{} || IsValidDate(2000, h.Month, h.Day));

  // Each SQ date is the second Friday of its month or the Thursday before it, after today or on it.
  const SQSchedule schedule = ContractMonths(today, *holidays);
  for (int k = 0; k < 3; ++k) {
    const Date& sq = schedule.Dates[static_cast<size_t>(k)];
    FUZZ_CHECK(sq.Day >= 7 && sq.Day <= 14 && (Weekday(sq) == 6 || Weekday(sq) == 5));
    const int days = DaysBetween(today, sq);
    FUZZ_CHECK(days >= 0 && days < 120);
    FUZZ_CHECK(fuzz::IsUtf8(SQCountdownText(k, days, schedule.CurrentIsThisMonth) + SQTooltipText(sq)));
  }
  return 0;
}
