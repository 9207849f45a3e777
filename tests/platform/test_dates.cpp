/*
 * Pins the calendar arithmetic and the number conversions to fixed results. The date cases sit on
 * month, year and leap-day edges. The number cases sit on ties, out-of-range values and NaN, where
 * a change of rounding or of conversion shows first.
 */
#include <gtest/gtest.h>

#include "platform/dates.h"
#include "platform/numbers.h"

namespace deriza {
namespace {

TEST(Dates, WeekdaysDaysAndTexts) {
  EXPECT_EQ(Weekday({2026, 12, 20}), 1);  // Sunday
  EXPECT_EQ(Weekday({2026, 12, 19}), 7);  // Saturday
  EXPECT_EQ(Weekday({2021, 1, 1}), 6);    // Friday
  EXPECT_EQ(DaysBetween({2026, 12, 21}, {2027, 1, 8}), 18);
  EXPECT_EQ(DaysBetween({2027, 1, 8}, {2026, 12, 21}), -18);
  EXPECT_EQ(AddDays({2024, 2, 28}, 1), (Date{2024, 2, 29}));
  EXPECT_EQ(AddDays({2026, 1, 1}, -1), (Date{2025, 12, 31}));
  EXPECT_EQ(DateText({2027, 1, 8}), "2027/01/08");
  EXPECT_TRUE(IsValidDate(2024, 2, 29));
  EXPECT_FALSE(IsValidDate(2025, 2, 29));
  EXPECT_FALSE(IsValidDate(2025, 13, 1));
  FixedClock clock({2026, 12, 21});
  EXPECT_EQ(clock.Today(), (Date{2026, 12, 21}));
}

TEST(Numbers, HalfToEvenWithDefinedOverflow) {
  const std::pair<double, int> cases[] = {{2.5, 2}, {3.5, 4}, {-2.5, -2}, {2.4999, 2}, {0.5, 0}, {1.5, 2}};
  for (const auto& [in, out] : cases) EXPECT_EQ(CInt16(in), out) << in;
  // Values beyond 16 bits stop at the nearer limit; 40000 would become -25536 if it wrapped.
  EXPECT_EQ(CInt16(40000), 32767);
  EXPECT_EQ(CInt16(-40000), -32768);
  EXPECT_EQ(CInt32(1e12), 2147483647);
  EXPECT_EQ(CInt32(std::nan("")), 0);
  EXPECT_EQ(CInt32(19991231.0f), 19991232);  // a float of 8 digits is already rounded
  // IntPart goes down, not toward zero, so -0.5 gives -1 where a cast would give 0.
  EXPECT_EQ(IntPart(-0.5), -1);
  EXPECT_EQ(IntPart(57.9), 57);
}

}  // namespace
}  // namespace deriza
