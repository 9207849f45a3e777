/*
 * Checks the volume and price-channel routines both for the values they compute and for the cells
 * they write. Each test builds a BarStore, either from a short candle list or from generated bars,
 * passes output arrays preset to a marker value, and reads them back. A cell that still holds the
 * marker counts as not written. Results are compared with exact equality, so the 32-bit or 64-bit
 * rounding of intermediate steps is part of what is pinned down. Two tests near the end run one
 * shared table of routines over extreme periods and bar counts.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "indicators/volume_structure.h"

namespace deriza {
namespace {

// A 32-bit float holds this number exactly, so == finds untouched cells. A routine whose true
// result equalled it would look as if it had not written.
constexpr float kUnset = -7777;  // what the caller left in its arrays

struct Candle {
  float o, h, l, c;
  double v;
};

// Bars 1.. of the list, LastBar the last of them.
BarStore StoreOf(const std::vector<Candle>& bars) {
  BarStore s;
  // The counter is raised before it is used, so the first candle lands in bar 1 and cell 0 is not
  // filled from the list.
  int i = 0;
  for (const Candle& b : bars) {
    ++i;
    s.AdjOpen[i] = b.o, s.AdjHigh[i] = b.h, s.AdjLow[i] = b.l, s.AdjClose[i] = b.c, s.Volume[i] = b.v;
  }
  s.LastBar = s.BarCount = float(i);
  s.FirstBar = 1;
  return s;
}

// A full store of varied candles; every range is at least 2 and every volume above 1000.
BarStore Generated(float lastBar, float firstBar) {
  BarStore s;
  // Bars past lastBar and before firstBar are filled too, so a routine that reads outside its bars
  // gets plausible prices rather than blanks. Bar 1 has open 100 + 37 % 23 = 114, close 100 + 53 %
  // 29 = 124, high 124 + 1 + 1 = 126, low 114 - 1 - 1 = 112 and volume 1071.
  for (int i = 1; i <= BarCapacity; ++i) {
    const float o = 100 + i * 37 % 23, c = 100 + i * 53 % 29;
    s.AdjOpen[i] = o, s.AdjClose[i] = c;
    s.AdjHigh[i] = std::max(o, c) + 1 + i % 3;
    s.AdjLow[i] = std::min(o, c) - 1 - i % 2;
    s.Volume[i] = 1000 + i * 71 % 400;
  }
  s.LastBar = lastBar;
  s.FirstBar = firstBar;
  s.BarCount = lastBar - firstBar + 1;
  return s;
}

Line Unset() {
  Line line;
  line.fill(kUnset);
  return line;
}

using Outputs = std::array<std::span<float>, 4>;

// The default is the empty range, so a table row that names fewer ranges than there are outputs
// also demands that the remaining outputs stay untouched.
struct Range {
  int first = 1, last = 0;  // empty: the array keeps every cell
};

// The written cells are exactly first..last.
void ExpectWritten(std::span<const float> out, Range want, const std::string& what) {
  // First, last and count together prove a solid block: 7 to 40 must hold 34 written cells, and a
  // single skipped bar makes the count 33 while both ends still match.
  int first = -1, last = -1, count = 0;
  for (int i = 0; i < int(out.size()); ++i) {
    if (out[i] == kUnset) continue;
    if (first < 0) first = i;
    last = i;
    ++count;
  }
  if (want.first > want.last) {
    EXPECT_EQ(count, 0) << what << ": wrote bars " << first << " to " << last;
  } else {
    EXPECT_EQ(first, want.first) << what;
    EXPECT_EQ(last, want.last) << what;
    EXPECT_EQ(count, want.last - want.first + 1) << what << ": gaps";
  }
}

TEST(VolumeStructure, WritesExactlyItsBars) {
  // The first written bar shows what each window needs. A balance started at bar 1 with period 5
  // waits until bar 4, whose window begins at cell 0. Ratio, surge and shifted reference need a
  // bar before the window and start at 5 + 1 = 6. The two channels count from FirstBar and start
  // at 3 + 5 = 8, while the other routines ignore FirstBar here.
  struct Case {
    const char* name;
    void (*call)(const BarStore&, const Outputs&);
    std::array<Range, 4> written;
  };
  // Period 5, start bar 7, FirstBar 3, LastBar 40.
  const Case cases[] = {
      {"volume balance",
       [](const BarStore& s, const Outputs& o) { CalcVolumeBalance(s, 7, o[0], 5, s.Volume); },
       {{{7, 40}}}},
      {"volume balance from a start whose window reaches before bar 0",
       [](const BarStore& s, const Outputs& o) { CalcVolumeBalance(s, 1, o[0], 5, s.Volume); },
       {{{4, 40}}}},
      {"series balance",
       [](const BarStore& s, const Outputs& o) { CalcSeriesBalance(s, 7, o[0], 5, s.AdjClose); },
       {{{7, 40}}}},
      {"volume ratio",
       [](const BarStore& s, const Outputs& o) { CalcUpDownVolumeRatio(s, 5, o[0]); },
       {{{6, 40}}}},
      {"volume surge", [](const BarStore& s, const Outputs& o) { CalcVolumeSurge(s, 5, o[0]); }, {{{6, 40}}}},
      {"volume per range",
       [](const BarStore& s, const Outputs& o) { CalcVolumePerRange(s, 5, o[0], o[1]); },
       {{{1, 40}, {5, 40}}}},
      {"prior high/low",
       [](const BarStore& s, const Outputs& o) { CalcPriorHighLow(s, 5, o[0], o[1], s.AdjHigh, s.AdjLow); },
       {{{8, 40}, {8, 40}}}},
      {"projected high/low",
       [](const BarStore& s, const Outputs& o) {
         // The projection goes N + 1 bars past LastBar: 40 + 5 + 1 = 46.
         CalcProjectedHighLow(s, 5, o[0], o[1], s.AdjHigh, s.AdjLow);
       },
       {{{8, 46}, {8, 46}}}},
      {"rolling candles",
       [](const BarStore& s, const Outputs& o) { CalcRollingCandles(s, 5, o[0], o[1], o[2], o[3]); },
       {{{5, 40}, {5, 40}, {5, 40}, {5, 40}}}},
      {"average candles",
       [](const BarStore& s, const Outputs& o) { CalcAverageCandles(s, 5, o[0], o[1], o[2], o[3]); },
       {{{5, 40}, {5, 40}, {5, 40}, {5, 40}}}},
      {"shifted reference",
       [](const BarStore& s, const Outputs& o) { CalcShiftedReference(s, 5, o[0], o[1], o[2], o[3], 4); },
       {{{6, 40}, {6, 40}, {6, 40}, {6, 40}}}},
  };
  const BarStore s = Generated(40, 3);
  for (const Case& c : cases) {
    // Fresh arrays for each row, or cells written by the previous routine would count for this
    // one.
    std::array<Line, 4> out{Unset(), Unset(), Unset(), Unset()};
    c.call(s, {out[0], out[1], out[2], out[3]});
    // The parentheses in the label make a std::string first; two plain C strings cannot be added.
    for (int k = 0; k < 4; ++k)
      ExpectWritten(out[k], c.written[k], c.name + (" output " + std::to_string(k)));
  }
}

TEST(VolumeStructure, BalanceOfRisingAgainstFallingCandles) {
  struct Case {
    const char* name;
    std::vector<Candle> bars;
    float n, want;
  };
  // The result is (rising - falling) / total * 100 over the window, so 300 up and 100 down give
  // 200 / 400 * 100 = 50. A candle rises when its own close is above its open; the previous bar
  // plays no part, as the identical candles in the first row show.
  const Case cases[] = {
      {"rising only", {{1, 2, 1, 2, 100}, {1, 2, 1, 2, 200}, {1, 2, 1, 2, 300}}, 3, 100},
      {"open equals close only", {{2, 2, 2, 2, 100}, {2, 2, 2, 2, 200}, {2, 2, 2, 2, 300}}, 3, -100},
      {"300 up, 100 down", {{1, 2, 1, 2, 300}, {2, 2, 1, 1, 100}}, 2, 50},
      {"unchanged counts as falling", {{1, 2, 1, 2, 300}, {2, 2, 2, 2, 100}}, 2, 50},
      {"only the last N bars", {{2, 2, 1, 1, 1e6}, {1, 2, 1, 2, 300}, {2, 2, 1, 1, 100}}, 2, 50},
      {"a third up", {{1, 2, 1, 2, 1}, {2, 2, 1, 1, 2}}, 2, float(-1.0 / 3 * 100)},
  };
  for (const Case& c : cases) {
    const BarStore s = StoreOf(c.bars);
    const int last = int(s.LastBar);
    Line volume = Unset(), series = Unset();
    // N serves as both start bar and period, so the first result already has a full window.
    CalcVolumeBalance(s, c.n, volume, c.n, s.Volume);
    // With the volumes copied into a 32-bit series, the series routine must reach the same balance
    // as the volume routine.
    Series weights{};
    for (int i = 0; i <= last; ++i) weights[i] = float(s.Volume[i]);
    CalcSeriesBalance(s, c.n, series, c.n, weights);
    EXPECT_EQ(volume[last], c.want) << c.name;
    EXPECT_EQ(series[last], c.want) << c.name;
  }
}

TEST(VolumeStructure, VolumeRatioReplacesAnEmptyFallingSide) {
  struct Case {
    const char* name;
    std::vector<float> closes;  // bars 1..
    std::vector<double> volumes;
    float n, want;
  };
  const Case cases[] = {
      {"rises only",
       {10, 11, 12},
       {1, 400, 600},
       2,
       float((1000 + 0.0000005) / (0.000001 + 0.0000005) * 100)},
      {"unchanged only", {10, 10, 10}, {1, 400, 600}, 2, 100},
      {"falls only", {12, 11, 10}, {1, 400, 600}, 2, 0},
      {"300 up, 100 down, 100 unchanged", {10, 11, 10, 10}, {1, 300, 100, 100}, 3, 233.333328f},
      {"the bar before the window only compares",
       {99, 10, 11, 12},
       {1e6, 1, 400, 600},
       2,
       float((1000 + 0.0000005) / (0.000001 + 0.0000005) * 100)},
  };
  for (const Case& c : cases) {
    BarStore s;
    for (std::size_t k = 0; k < c.closes.size(); ++k)
      s.AdjClose[k + 1] = c.closes[k], s.Volume[k + 1] = c.volumes[k];
    s.LastBar = float(c.closes.size());
    Line out = Unset();
    CalcUpDownVolumeRatio(s, c.n, out);
    EXPECT_EQ(out[c.closes.size()], c.want) << c.name;
  }
}

TEST(VolumeStructure, VolumeSurgeDividesByThe32BitAverageOfTheBarsBefore) {
  // Averages of 5 / 3 and 7 / 3 have no exact binary form, so the width they are rounded to shows
  // in the last digit of the quotient.
  const BarStore s =
      StoreOf({{1, 1, 1, 1, 1}, {1, 1, 1, 1, 1}, {1, 1, 1, 1, 3}, {1, 1, 1, 1, 3}, {1, 1, 1, 1, 5}});
  Line out = Unset();
  CalcVolumeSurge(s, 3, out);
  EXPECT_EQ(out[4], 1.80000007f);  // 3 / float(5 / 3); the 64-bit average would give 1.79999995
  EXPECT_EQ(out[5], 2.14285731f);  // 5 / float(7 / 3): bar 1 has left the average
}

TEST(VolumeStructure, VolumePerRangeKeepsFlatBarsAndAveragesThem) {
  const BarStore s = StoreOf({{1, 3, 1, 2, 100}, {2, 2, 2, 2, 50}, {1, 5, 1, 2, 200}});
  Line raw = Unset(), avg = Unset();
  // Preset because bar 2 has no range to divide by. The average at bar 3 is then (50 + 7 + 50) / 3
  // = 35.67.
  raw[2] = 7;
  CalcVolumePerRange(s, 3, raw, avg);
  EXPECT_EQ(raw[1], 50);
  EXPECT_EQ(raw[2], 7);  // high equals low: the caller's value stays and enters the average
  EXPECT_EQ(raw[3], 50);
  EXPECT_EQ(avg[3], 35.6666679f);

  // The first average is taken even when the period reaches past the last bar.
  BarStore shorter = s;
  // Bar 3 keeps its candle in the store but now lies past LastBar, so its raw cell is not
  // computed.
  shorter.LastBar = 2;
  Line raw2 = Unset(), avg2 = Unset();
  raw2[3] = 2;
  CalcVolumePerRange(shorter, 3, raw2, avg2);
  EXPECT_EQ(raw2[3], 2);
  // The average reads whatever the raw array holds: 50 from bar 1, the marker from flat bar 2 and
  // the preset 2, so (50 - 7777 + 2) / 3 = -2575. Callers must therefore fill the raw array before
  // the call.
  EXPECT_EQ(avg2[3], float(double(50 + kUnset + 2) / 3));
  EXPECT_EQ(avg2[4], kUnset);
}

TEST(VolumeStructure, VolumePerRangeDividesByTheUnroundedRange) {
  // 1000 - 0.7434 needs more than 32 bits; rounding the range first gives 123.548851.
  const BarStore s = StoreOf({{1, 1000, 0.7434f, 2, 123457}});
  Line raw = Unset(), avg = Unset();
  CalcVolumePerRange(s, 1, raw, avg);
  EXPECT_EQ(raw[1], 123.548843f);
  // With a period of 1 the average is the bar's own value and must not lose a digit on the way.
  EXPECT_EQ(avg[1], 123.548843f);
}

TEST(VolumeStructure, PriorChannelLeavesTheBarItselfOut) {
  BarStore s = Generated(300, 1);
  // Prices climb by 1 a bar, so away from the spike the channel at bar i is i - 1 above and i -
  // 20.5 below, and a window shifted by one bar would show at once.
  for (int i = 1; i <= 300; ++i) s.AdjHigh[i] = float(i), s.AdjLow[i] = float(i) - 0.5f;
  s.AdjHigh[50] = 5000;
  s.AdjLow[50] = -5000;
  Line high = Unset(), low = Unset();
  CalcPriorHighLow(s, 20, high, low, s.AdjHigh, s.AdjLow);
  EXPECT_EQ(high[20], kUnset);
  EXPECT_EQ(high[21], 20);
  EXPECT_EQ(low[21], 0.5f);
  EXPECT_EQ(high[50], 49);  // the spike is not in its own bar's channel
  EXPECT_EQ(low[50], 29.5f);
  EXPECT_EQ(high[51], 5000);
  EXPECT_EQ(low[70], -5000);
  EXPECT_EQ(high[71], 70);  // and has left it after 20 bars
  EXPECT_EQ(low[71], 50.5f);
  EXPECT_EQ(high[300], 299);
  EXPECT_EQ(high[301], kUnset);
}

TEST(VolumeStructure, ProjectedChannelNarrowsToTheLastBarsRange) {
  BarStore s = Generated(300, 5);
  // Highs fall and lows rise, so the oldest bar of a window sets both edges: high[i] is 1000 - (i
  // - 20) = 1020 - i, and low[i] is i - 20.
  for (int t = 1; t <= 300; ++t) s.AdjHigh[t] = float(1000 - t), s.AdjLow[t] = float(t);
  Line high = Unset(), low = Unset();
  CalcProjectedHighLow(s, 20, high, low, s.AdjHigh, s.AdjLow);
  // Past bar 300 no new bars enter and the window shrinks, until at bar 320 only bar 300 is left.
  // Bar 321 has no bar in its window and still repeats bar 300's 700 and 300, which is what the
  // max and min limits express.
  for (int i = 25; i <= 321; ++i) {
    ASSERT_EQ(high[i], std::max(1020 - i, 700)) << i;
    ASSERT_EQ(low[i], std::min(i - 20, 300)) << i;
  }
  EXPECT_EQ(high[24], kUnset);  // FirstBar + N is the first bar
  EXPECT_EQ(high[322], kUnset);
  EXPECT_EQ(low[322], kUnset);
}

TEST(VolumeStructure, ProjectedChannelStopsAtIndex400) {
  const BarStore s = Generated(300, 1);
  struct Case {
    std::size_t cells;
    int last;
  };
  // Two limits apply and the nearer one wins: index 400 with 460 cells, the last cell, 301, with
  // 302 cells. Both start at FirstBar + N = 151.
  for (const Case c : {Case{460, 400}, Case{302, 301}}) {
    std::vector<float> high(c.cells, kUnset), low(c.cells, kUnset);
    CalcProjectedHighLow(s, 150, high, low, s.AdjHigh, s.AdjLow);  // would reach bar 451
    ExpectWritten(high, {151, c.last}, "high in " + std::to_string(c.cells) + " cells");
    ExpectWritten(low, {151, c.last}, "low in " + std::to_string(c.cells) + " cells");
    // Recomputes the highest high of the window directly. For bar 400 that is bars 250 to 300, as
    // the window stops at LastBar; for bar 301 it is bars 151 to 300. The second pointer is one
    // past the last bar read.
    EXPECT_EQ(high[c.last],
              *std::max_element(&s.AdjHigh[c.last - 150], &s.AdjHigh[std::min(c.last - 1, 300) + 1]));
  }
}

TEST(VolumeStructure, RollingCandleSpansItsWindow) {
  struct Case {
    const char* name;
    std::vector<Candle> bars;
    float n;
    Candle want;  // at the last bar
  };
  // The window becomes one candle: open of its first bar, highest high, lowest low, close of its
  // last bar. The high is never below 0 and the low never above 99999, so prices outside those
  // bounds give the bound itself.
  const Case cases[] = {
      {"a bar of its own", {{10, 12, 9, 11, 1}}, 1, {10, 12, 9, 11, 0}},
      {"highs below 0 give 0", {{-6, -5, -7, -6, 1}}, 1, {-6, 0, -7, -6, 0}},
      {"lows above 99999 give 99999",
       {{100001, 100002, 100000, 100001, 1}},
       1,
       {100001, 100002, 99999, 100001, 0}},
      {"three bars", {{10, 14, 9, 12, 1}, {12, 13, 7, 8, 1}, {8, 11, 8, 9, 1}}, 3, {10, 14, 7, 9, 0}},
  };
  for (const Case& c : cases) {
    const BarStore s = StoreOf(c.bars);
    const int last = int(s.LastBar);
    Line o = Unset(), h = Unset(), l = Unset(), cl = Unset();
    CalcRollingCandles(s, c.n, o, h, l, cl);
    EXPECT_EQ(o[last], c.want.o) << c.name;
    EXPECT_EQ(h[last], c.want.h) << c.name;
    EXPECT_EQ(l[last], c.want.l) << c.name;
    EXPECT_EQ(cl[last], c.want.c) << c.name;
  }
}

TEST(VolumeStructure, AverageCandlesUse32BitSums) {
  // Bar 3 has its low above its open, which does no harm because each of the four prices is
  // averaged independently of the others.
  const BarStore s = StoreOf({{0.1f, 1, 0.1f, 0.1f, 1}, {0.2f, 2, 0.1f, 0.1f, 1}, {0.4f, 3, 1.1f, 1.4f, 1}});
  Line o = Unset(), h = Unset(), l = Unset(), c = Unset();
  CalcAverageCandles(s, 3, o, h, l, c);
  EXPECT_EQ(o[3], 0.233333349f);  // a 64-bit sum, rounded or not, would give 0.233333334
  EXPECT_EQ(h[3], 2);
  EXPECT_EQ(l[3], 0.433333367f);
  EXPECT_EQ(c[3], 0.533333361f);
}

TEST(VolumeStructure, ShiftedReferenceKinds) {
  // Bar 1 is the reference bar of bar 3. Its half range 16777223 / 2 and half body 16777217 / 2 lie
  // halfway between two 32-bit values and round to even before they are added.
  const BarStore s = StoreOf({{16777218, 16777222, -1, 1, 1}, {50, 60, 40, 55, 1}, {100, 110, 90, 105, 1}});
  struct Case {
    float kind, ref;
  };
  const float callers = 200;  // what Ref holds before the call
  // Kinds 1 to 4 pick open, high, low and close of the reference bar. Kind 5 is low plus half the
  // range: 8388611.5 rounds to 8388612, and -1 gives 8388611. Kind 6 is the middle of the body:
  // 8388608.5 rounds to 8388608, and close 1 gives 8388609. Other numbers, fractions included,
  // leave Ref alone.
  const Case cases[] = {{1, 16777218}, {2, 16777222}, {3, -1},      {4, 1},          {5, 8388611},
                        {6, 8388609},  {0, callers},  {7, callers}, {4.5f, callers}, {-1, callers}};
  for (const Case& c : cases) {
    Line open = Unset(), upper = Unset(), lower = Unset(), ref = Unset();
    // Ref is input as well as output: for an unknown kind the caller's 200 stays and still forms
    // the upper edge, max(100, 200).
    ref[3] = callers;
    CalcShiftedReference(s, 2, open, upper, lower, ref, c.kind);
    EXPECT_EQ(ref[3], c.ref) << "kind " << c.kind;
    EXPECT_EQ(open[3], 100) << "kind " << c.kind;
    EXPECT_EQ(upper[3], std::max(100.0f, c.ref)) << "kind " << c.kind;
    EXPECT_EQ(lower[3], std::min(100.0f, c.ref)) << "kind " << c.kind;
  }
}

TEST(VolumeStructure, ZeroDivisorsKeepTheCallersCell) {
  struct Case {
    const char* name;
    std::vector<Candle> bars;
    void (*call)(const BarStore&, std::span<float>);
    int bar;
  };
  // In the last row bar 2 falls with volume -1 and bar 3 is unchanged with volume 2, so the
  // divisor is -1 + 2 / 2 = 0 although falling volume exists.
  const Case cases[] = {
      {"volume balance over no volume",
       {{1, 2, 1, 2, 0}, {2, 2, 1, 1, 0}},
       [](const BarStore& s, std::span<float> out) { CalcVolumeBalance(s, 2, out, 2, s.Volume); },
       2},
      {"series balance over a zero sum",
       {{1, 2, 1, 2, 0}, {2, 2, 1, 1, 0}},
       [](const BarStore& s, std::span<float> out) {
         Series zero{};
         CalcSeriesBalance(s, 2, out, 2, zero);
       },
       2},
      {"volume surge after no volume",
       {{1, 1, 1, 1, 0}, {1, 1, 1, 1, 0}, {1, 1, 1, 1, 5}},
       [](const BarStore& s, std::span<float> out) { CalcVolumeSurge(s, 2, out); },
       3},
      {"volume ratio whose falling and half unchanged volume cancel",
       {{1, 1, 1, 10, 1}, {1, 1, 1, 9, -1}, {1, 1, 1, 9, 2}},
       [](const BarStore& s, std::span<float> out) { CalcUpDownVolumeRatio(s, 2, out); },
       3},
  };
  for (const Case& c : cases) {
    Line out = Unset();
    c.call(StoreOf(c.bars), out);
    EXPECT_EQ(out[c.bar], kUnset) << c.name;
  }
}

// Every routine with a period, writing into the four outputs.
struct PeriodRoutine {
  const char* name;
  void (*call)(const BarStore&, float, const Outputs&);
};
// Shared by the two tests below; a routine added here is covered by both. The balances take n as
// start bar and period alike.
const PeriodRoutine kPeriodRoutines[] = {
    {"volume balance",
     [](const BarStore& s, float n, const Outputs& o) { CalcVolumeBalance(s, n, o[0], n, s.Volume); }},
    {"series balance",
     [](const BarStore& s, float n, const Outputs& o) { CalcSeriesBalance(s, n, o[0], n, s.AdjClose); }},
    {"volume ratio", [](const BarStore& s, float n, const Outputs& o) { CalcUpDownVolumeRatio(s, n, o[0]); }},
    {"volume surge", [](const BarStore& s, float n, const Outputs& o) { CalcVolumeSurge(s, n, o[0]); }},
    {"volume per range average",
     [](const BarStore& s, float n, const Outputs& o) {
       // Raw values begin at bar 1 rather than after N bars, so they go to a scratch array and the
       // average alone reaches the checked outputs.
       Line raw{};
       CalcVolumePerRange(s, n, raw, o[0]);
     }},
    {"prior high/low", [](const BarStore& s, float n,
                          const Outputs& o) { CalcPriorHighLow(s, n, o[0], o[1], s.AdjHigh, s.AdjLow); }},
    {"projected high/low",
     [](const BarStore& s, float n, const Outputs& o) {
       CalcProjectedHighLow(s, n, o[0], o[1], s.AdjHigh, s.AdjLow);
     }},
    {"rolling candles",
     [](const BarStore& s, float n, const Outputs& o) { CalcRollingCandles(s, n, o[0], o[1], o[2], o[3]); }},
    {"average candles",
     [](const BarStore& s, float n, const Outputs& o) { CalcAverageCandles(s, n, o[0], o[1], o[2], o[3]); }},
    {"shifted reference", [](const BarStore& s, float n,
                             const Outputs& o) { CalcShiftedReference(s, n, o[0], o[1], o[2], o[3], 4); }},
};

TEST(VolumeStructure, PeriodsOutsideTheBarsWriteNothing) {
  const BarStore s = Generated(300, 1);
  for (const PeriodRoutine& r : kPeriodRoutines) {
    // Covers periods below one bar and far past the data. 301 is not among them, because a period
    // just past LastBar may still write, as the first average of volume per range does.
    for (const float n : {0.0f, 0.4f, -3.0f, 460.0f, 1e9f}) {
      std::array<Line, 4> out{Unset(), Unset(), Unset(), Unset()};
      r.call(s, n, {out[0], out[1], out[2], out[3]});
      for (const Line& line : out)
        ExpectWritten(line, {}, std::string(r.name) + " period " + std::to_string(n));
    }
  }
}

TEST(VolumeStructure, NoWriteOutsideTheArrays) {
  constexpr std::size_t kGuard = 16, kCells = BarCapacity + 2;
  // No bars at all, a part-filled store, and one where a long projection would run past the
  // arrays: 350 + 300 + 1 = 651.
  for (const float lastBar : {0.0f, 300.0f, 350.0f}) {
    const BarStore s = Generated(lastBar, 1);
    for (const PeriodRoutine& r : kPeriodRoutines) {
      // The periods cluster around LastBar 300, where a window just fits, fits exactly or is one
      // bar too long.
      for (const float n : {1.0f, 5.0f, 299.0f, 300.0f, 301.0f, 400.0f}) {
        std::array<std::vector<float>, 4> buffers;
        Outputs out;
        for (int k = 0; k < 4; ++k) {
          // Each buffer is guard, usable cells, guard. It gets its full size before the span is
          // taken, since a later resize could move the memory and leave the span dangling.
          buffers[k].assign(kCells + 2 * kGuard, kUnset);
          out[k] = std::span<float>(buffers[k]).subspan(kGuard, kCells);
        }
        r.call(s, n, out);
        for (const auto& buffer : buffers) {
          // The guards alone are judged here; what is written between them may differ from routine
          // to routine.
          const bool guardsKept =
              std::all_of(buffer.begin(), buffer.begin() + kGuard, [](float v) { return v == kUnset; }) &&
              std::all_of(buffer.end() - kGuard, buffer.end(), [](float v) { return v == kUnset; });
          EXPECT_TRUE(guardsKept) << r.name << " LastBar " << lastBar << " period " << n;
        }
      }
    }
  }
}

}  // namespace
}  // namespace deriza
