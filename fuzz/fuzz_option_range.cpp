// The option range window's whole load over a data folder of arbitrary files (Driver, holidays, the
// daily calendar, the daily and weekly files of the Nikkei 225 average), on an arbitrary day, then the
// manual recalculation from an arbitrary typed text. Each file comes as raw bytes, so that any value
// reaches the arithmetic, or built from the input as a plausible calendar and price history, so that
// the levels, the trend score and the trend mark run over full histories.
#include <fuzzer/FuzzedDataProvider.h>

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "fuzz_inputs.h"
#include "marketdata/bar_store.h"
#include "optionrange/frm225option.h"
#include "platform/files.h"
#include "trendscore/trend_score.h"

using namespace deriza;

namespace {

// 300 bar dates counting up from an arbitrary day in steps of one to a few days.
std::string BuiltCalendar(FuzzedDataProvider& in) {
  fuzz::Steps steps(in.ConsumeIntegral<uint64_t>());
  long date = in.ConsumeIntegralInRange(0, 991231);
  std::string text;
  for (int i = 1; i <= BarCapacity; ++i) {
    text += std::to_string(date) + (i % 10 == 0 ? "\r\n" : ",");
    date += steps.Next(1, 4);
  }
  return text;
}

void CheckTexts(const frm225option& w) {
  for (const auto* labels : {&w.Label1, &w.Label2, &w.Label3})
    for (const Label& label : *labels) FUZZ_CHECK(fuzz::IsUtf8(label.Caption));
  for (const Label& label : w.Label5) FUZZ_CHECK(fuzz::IsUtf8(label.Caption));
  for (const Label& label : w.Label7) FUZZ_CHECK(fuzz::IsUtf8(label.Caption));
  for (const Label& label : w.Label8)
    FUZZ_CHECK(fuzz::IsUtf8(label.Caption) && fuzz::IsUtf8(label.ToolTipText));
  FUZZ_CHECK(fuzz::IsUtf8(w.Label4(0).Caption) && fuzz::IsUtf8(w.Text1.Text));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzedDataProvider in(data, size);
  Date today{in.ConsumeIntegralInRange(1990, 2100), in.ConsumeIntegralInRange(1, 12),
             in.ConsumeIntegralInRange(1, 31)};
  while (!IsValidDate(today.Year, today.Month, today.Day)) --today.Day;
  const auto present = static_cast<uint8_t>(~in.ConsumeIntegral<uint8_t>());  // which files exist
  const auto driverForm = in.ConsumeIntegralInRange(0, 2);
  std::string driverTail = fuzz::Part(in, 16);
  for (char& c : driverTail)
    if (c == '.') c = '_';  // no way up out of the folder
  const std::string holidays = fuzz::Part(in, 512);
  const std::string calendar = fuzz::File(in, BuiltCalendar, 4096);
  const std::string daily = fuzz::File(in, fuzz::BuiltPrices, PriceRecordLength * BarCapacity);
  const std::string weekly = fuzz::File(in, fuzz::BuiltPrices, PriceRecordLength * BarCapacity);
  const std::string typed = in.ConsumeRemainingBytesAsString();

  const fuzz::InputFolder folder("fuzz_option_range");
  // Driver names this folder, with or without its separator, or a name below it: every read stays
  // inside the folder.
  const std::string driver = driverForm == 0   ? folder.DataFolder()
                             : driverForm == 1 ? folder.path().string()
                                               : folder.DataFolder() + driverTail;
  if (present & 1) folder.Write("Driver", Quoted(driver) + "\r\n");
  if (present & 2) folder.Write("holidays", holidays);
  if (present & 4) folder.Write("date.day", calendar);
  if (present & 8) folder.Write(*PriceFilePath({}, Nikkei225Code, PeriodDaily), daily);
  if (present & 16) folder.Write(*PriceFilePath({}, Nikkei225Code, PeriodWeekly), weekly);

  Desktop desktop{Screen::FromPixels(1920, 1080)};
  BarStore s;
  TrendScoreState score;
  const FixedClock clock(today);
  RecordingProgramStarter programs;
  fuzz::CheckedMessages messages;
  frm225option w(desktop, s, score, clock, programs, messages);
  w.ProgramFolder = folder.path();
  w.Show();
  FUZZ_CHECK(messages.Shown <= 1);
  CheckTexts(w);

  w.Text1.Text = typed;
  w.Command1_Click();
  CheckTexts(w);
  w.Command2_Click();
  FUZZ_CHECK(programs.Started.size() == 1);
  return 0;
}
