/*
 * Turns the selected list entry into one drawing pass and a text line about the last bar. Both
 * entry points go through one template, which records the number in the chart state, fills in
 * missing parameters and offers the number first to the indicator-pane cases and, when they return
 * false, to the chart cases. The entry points differ only in the callable they pass for the chart
 * cases. The text is built from the chart state and the bar store, so it has to come after the
 * case that updates them.
 */
#include "chart/dispatcher.h"

#include <algorithm>
#include <span>

#include "chart/chart_cases.h"
#include "chart/pane_cases.h"
#include "indicators/series_primitives.h"
#include "platform/format.h"

namespace deriza {

// Rejects 0 before searching, because unused places in Numbers hold 0 and would match the first
// row.
const ShihyoDefaultRow* FindShihyoDefaults(int n) {
  if (n <= 0) return nullptr;
  for (const ShihyoDefaultRow& row : ShihyoDefaults)
    if (std::find(row.Numbers.begin(), row.Numbers.end(), n) != row.Numbers.end()) return &row;
  return nullptr;
}

void CompleteShihyoParams(ChartState& c, int n) {
  if (n < 0 || n >= ParamColumnCount) return;
  if (const ShihyoDefaultRow* row = FindShihyoDefaults(n)) {
    for (int k = 0; k < row->SlotCount; ++k) {
      float& cell = c.IndicatorParam[k][n];
      // A cell of 0 counts as not set, so a parameter cannot be kept at 0 where the row has
      // another value: for number 18, cells 0, 30, 0 become 13, 30, 5.
      if (cell == 0) cell = row->Values[k];
    }
  }
  // The row of 41 covers slots 0 to 4 only, so the loop above leaves this switch alone; a cell of
  // -1 becomes 1 here.
  if (n == IchimokuNumber) {
    float& on = c.IndicatorParam[IchimokuSwitchSlot][n];
    if (on != 0) on = 1;
  }
}

namespace {

struct NumberSpan {
  int First, Last;
};
// Both ends of each span are included; a number in a gap, such as 75 or 104, runs no case but
// still gets its read-out line.
constexpr NumberSpan kNumbersWithCase[] = {{1, 74}, {77, 102}, {105, 133}, {143, 146}, {150, 150}};

// The numbers whose case computes nothing on other than daily bars; their call ends before anything.
constexpr bool DailyOnly(int n) { return n == 61 || n == 70; }

template <class Array>
auto CellOr0(const Array& a, int index) -> typename Array::value_type {
  // The test is made on the signed index, before the cast: with LastBar 1, L - 2 is -1, which as
  // size_t would become a huge index.
  if (index < 0 || index >= int(a.size())) return 0;
  return a[static_cast<size_t>(index)];
}

// A 32-bit value as the read-out shows it: its number text, read back and formatted with the pattern,
// so that no more than its seven significant digits take part.
std::string Formatted(float v, std::string_view pattern) { return FormatPattern(TextValue(NumberText(v)), pattern); }

}  // namespace

bool HasShihyoCase(int n) {
  return std::any_of(std::begin(kNumbersWithCase), std::end(kNumbersWithCase),
                     [n](NumberSpan r) { return n >= r.First && n <= r.Last; });
}

int SelectedShihyoNumber(const IndicatorPanel& p) { return std::max(p.lstShihyo.ListIndex(), -1) + 1; }

namespace {

// Open, high, low, close and volume of bar L as the read-out line shows them.
std::string BarPricesText(const Series& open, const Series& high, const Series& low, const Series& close,
                          const SeriesD& volume, int L) {
  return "始" + NumberText(CellOr0(open, L)) + "高" + NumberText(CellOr0(high, L)) + "安" +
         NumberText(CellOr0(low, L)) + "終" + NumberText(CellOr0(close, L)) + "出" + NumberText(CellOr0(volume, L));
}

}  // namespace

std::string ShihyoReadOutText(const ChartState& c, const BarStore& s) {
  const int L = BarIndex(s.LastBar);
  std::string t = NumberText(s.LastBar) + ":" + "日付" + NumberText(CellOr0(s.BarDate, L));
  t += BarPricesText(s.RawOpen, s.RawHigh, s.RawLow, s.RawClose, s.Volume, L);
  constexpr std::string_view kPattern = "######0.#0";
  // The three values run from oldest to newest and come from the first output line only;
  // IndicatorValue2 and IndicatorValue3 are not shown.
  t += "指標" + Formatted(CellOr0(c.IndicatorValue, L - 2), kPattern);
  t += "  " + Formatted(CellOr0(c.IndicatorValue, L - 1), kPattern);
  t += "  " + Formatted(CellOr0(c.IndicatorValue, L), kPattern);
  return t;
}

std::string IchimokuReadOutText(const ChartState& c, const BarStore& s) {
  const int L = BarIndex(s.LastBar);
  std::string t = PlainNumber(s.LastBar) + ":" + "日" + NumberText(CellOr0(s.BarDate, L));
  t += BarPricesText(s.AdjOpen, s.AdjHigh, s.AdjLow, s.AdjClose, s.Volume, L);
  constexpr std::string_view kPattern = "#####0.0";
  t += "基" + Formatted(c.IchimokuBaseLast, kPattern);
  t += " 転" + Formatted(c.IchimokuConversionLast, kPattern);
  t += " ①" + Formatted(c.IchimokuLead1Last, kPattern);
  t += " ②" + Formatted(c.IchimokuLead2Last, kPattern);
  t += " 遅" + Formatted(c.IchimokuLagLast, kPattern);
  return t;
}

namespace {

// Everything but the chart cases, which come with or without the host's my-fund list.
template <class ChartCase>
void Dispatch(ChartState& c, BarStore& s, TrendScoreState& t, const ChartWindow& w, const IndicatorPanel& p,
              MessageBoxService& m, ChartCase RunChart) {
  const int n = SelectedShihyoNumber(p);
  c.ShihyoNo = float(n);
  if (HasShihyoCase(n)) {
    // Leaves with ShihyoNo already updated, but with the parameters, the panes and the previous
    // read-out text untouched.
    if (DailyOnly(n) && s.BarPeriod != PeriodDaily) return;
    // Must precede both kinds of case, since they read their parameters from these cells.
    CompleteShihyoParams(c, n);
    if (!DrawPaneCase(c, s, t, w, p, m, n)) RunChart(float(n));
  }
  w.txtBarDisp.Text = ShihyoReadOutText(c, s);
  // Replaces the general text just written, as the Ichimoku shows adjusted prices and its own five
  // values.
  if (n == IchimokuNumber) w.txtBarDisp.Text = IchimokuReadOutText(c, s);
}

}  // namespace

void DrawShihyo(ChartState& c, BarStore& s, TrendScoreState& t, const ChartWindow& w, const IndicatorPanel& p,
                const MyFundList& f, const StockListWindow& l, MessageBoxService& m) {
  // The lambda captures by reference, which holds because Dispatch calls it before returning and
  // does not store it.
  Dispatch(c, s, t, w, p, m, [&](float n) { RunChartCase(c, s, w, p, f, l, m, n); });
}

void DrawShihyo(ChartState& c, BarStore& s, TrendScoreState& t, const ChartWindow& w, const IndicatorPanel& p,
                MessageBoxService& m) {
  Dispatch(c, s, t, w, p, m, [&](float n) { RunChartCase(c, s, w, p, m, n); });
}

}  // namespace deriza
