#include "optionrange/sq_calendar.h"

#include <gtest/gtest.h>

#include <fstream>

#include "platform/text.h"

namespace deriza {
namespace {

std::vector<HolidayEntry> Entries(std::initializer_list<std::string_view> texts) {
  std::vector<HolidayEntry> out;
  for (auto t : texts) out.push_back(ParseHolidayEntry(t));
  return out;
}

TEST(SQDate, SecondFridayByFirstWeekdayAndHolidayShift) {
  struct Case {
    int Year, Month;
    std::vector<HolidayEntry> Holidays;
    Date Expected;
  } cases[] = {
      {2021, 1, {}, {2021, 1, 8}},    // month starting on a Friday
      {2021, 5, {}, {2021, 5, 14}},   // month starting on a Saturday
      {2021, 8, {}, {2021, 8, 13}},   // month starting on a Sunday
      {2021, 9, {}, {2021, 9, 10}},   // month starting on a Wednesday
      {2021, 1, Entries({"5/3", "1/8"}), {2021, 1, 7}},
      // The shifted date is not compared again, whichever order the entries have.
      {2021, 1, Entries({"1/8", "1/7"}), {2021, 1, 7}},
      {2021, 1, Entries({"1/7", "1/8"}), {2021, 1, 7}},
      // An entry for the same day of another month, or an invalid one, moves nothing.
      {2021, 1, Entries({"2/8", "8/1", "1/8x", "", "13/8"}), {2021, 1, 8}},
      {2022, 2, Entries({"02/11"}), {2022, 2, 10}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(SQDate(c.Year, c.Month, c.Holidays), c.Expected) << c.Year << "/" << c.Month;
}

TEST(ContractMonths, RollsOnTheSQDayAndOverTheYearEnd) {
  const auto holidays = Entries({"1/1", "1/14", "2/11"});
  struct Case {
    Date Today;
    bool ThisMonth;
    std::array<Date, 3> Dates;
  } cases[] = {
      {{2021, 1, 7}, true, {{{2021, 1, 8}, {2021, 2, 12}, {2021, 3, 12}}}},    // the day before SQ
      {{2021, 1, 8}, false, {{{2021, 2, 12}, {2021, 3, 12}, {2021, 4, 9}}}},   // the SQ day itself
      {{2021, 1, 31}, false, {{{2021, 2, 12}, {2021, 3, 12}, {2021, 4, 9}}}},
      // November before its SQ: the January of the next year starts on a Saturday, 1/14 shifts it.
      {{2021, 11, 1}, true, {{{2021, 11, 12}, {2021, 12, 10}, {2022, 1, 13}}}},
      // December on its SQ day: January to March of the next year.
      {{2021, 12, 10}, false, {{{2022, 1, 13}, {2022, 2, 10}, {2022, 3, 11}}}},
      {{2021, 12, 31}, false, {{{2022, 1, 13}, {2022, 2, 10}, {2022, 3, 11}}}},
  };
  for (const Case& c : cases) {
    const SQSchedule s = ContractMonths(c.Today, holidays);
    EXPECT_EQ(s.CurrentIsThisMonth, c.ThisMonth) << DateText(c.Today);
    EXPECT_EQ(s.Dates, c.Dates) << DateText(c.Today);
  }
}

TEST(SQTexts, BlanksDaysAndTooltip) {
  struct Case {
    int Index, Days;
    bool ThisMonth;
    std::string Expected;
  } cases[] = {
      {0, 1, true, "当限SQまで残り      1日です。"},
      {0, 9, true, "当限SQまで残り      9日です。"},
      {0, 10, true, "当限SQまで残り     10日です。"},
      {0, 5, false, "当限SQまで残り     5日です。"},
      {0, 35, false, "当限SQまで残り     35日です。"},
      {1, 63, false, "翌限月SQまで残り   63日です。"},
      {2, 91, true, "翌々限月SQまで残り 91日です。"},
  };
  for (const Case& c : cases) EXPECT_EQ(SQCountdownText(c.Index, c.Days, c.ThisMonth), c.Expected);
  // Prefix and blanks fill 19 columns in every label.
  for (int i = 0; i < 3; ++i) EXPECT_EQ(DisplayColumns(SQCountdownText(i, 35, false)), 19 + 2 + 8) << i;
  EXPECT_EQ(SQTooltipText({2022, 1, 7}), "SQ日は2022/01/07です。");
}

class HolidaysFile : public ::testing::Test {
 protected:
  std::filesystem::path Write(const std::string& utf8) {
    const auto path = std::filesystem::path(testing::TempDir()) / "holidays";
    std::ofstream(path, std::ios::binary) << Utf8ToCp932(utf8);
    return path;
  }
};

TEST_F(HolidaysFile, ReadsItemsInOrderUpToThirty) {
  std::vector<HolidayItem> notDates;
  auto entries = ReadHolidays(Write("1/1,1/2\r\n 5/3 ,２/11\r\n2/29,,4/31\r\n"), nullptr, &notDates);
  ASSERT_TRUE(entries);
  EXPECT_EQ(*entries, (std::vector<HolidayEntry>{{1, 1}, {1, 2}, {5, 3}, {}, {2, 29}, {}, {}}));
  // The items that count for nothing, by their place among the items.
  EXPECT_EQ(notDates, (std::vector<HolidayItem>{{4, "２/11"}, {6, ""}, {7, "4/31"}}));

  std::string many;
  for (int d = 1; d <= 31; ++d) many += "1/" + std::to_string(d) + "\r\n";
  notDates.clear();
  entries = ReadHolidays(Write(many + "abc\r\n"), nullptr, &notDates);
  ASSERT_TRUE(entries);
  ASSERT_EQ(entries->size(), 30u);
  EXPECT_EQ(entries->back(), (HolidayEntry{1, 30}));
  EXPECT_TRUE(notDates.empty());  // past the thirtieth item nothing is read

  entries = ReadHolidays(Write(""));
  ASSERT_TRUE(entries);
  EXPECT_TRUE(entries->empty());
  EXPECT_EQ(ContractMonths({2021, 1, 1}, *entries).Dates[0], (Date{2021, 1, 8}));

  EXPECT_FALSE(ReadHolidays(std::filesystem::path(testing::TempDir()) / "no-such-holidays"));
}

}  // namespace
}  // namespace deriza
