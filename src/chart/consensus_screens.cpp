#include "chart/consensus_screens.h"

#include <algorithm>
#include <array>
#include <initializer_list>
#include <span>

#include "chart/drawing.h"
#include "chart/panes.h"
#include "indicators/consensus.h"

namespace deriza {

namespace {

struct ParamDefault {
  int Slot;
  float Value;
};
// Slots without a row have no default (slots 4 and 5 of 144 and 145: the host sets the counted bounds).
constexpr std::array<ParamDefault, 4> kSlopeDefaults = {{{0, 2}, {1, 33}, {2, 12}, {3, 4}}};
constexpr std::array<ParamDefault, 4> kStochasticDefaults = {{{0, 2}, {1, 33}, {2, 3}, {3, 1}}};
// Slots 2 and 5 take no part in the result but receive their defaults all the same.
constexpr std::array<ParamDefault, 6> kBreadthDefaults = {
    {{0, 1}, {1, 50}, {2, 10}, {3, 51}, {4, 100}, {5, 10}}};

// The prices that slot 3 chooses.
using StorePrices = const Series BarStore::*;
struct SlopePrices {
  float Slot3;
  StorePrices Prices;
};
constexpr std::array<SlopePrices, 3> kSlopePrices = {{
    {1, &BarStore::AdjOpen},
    {2, &BarStore::AdjHigh},
    {3, &BarStore::AdjLow},
}};
constexpr StorePrices kSlopeOtherwise = &BarStore::AdjClose;

struct StochasticPrices {
  float Slot3;
  StorePrices Close, High, Low;
};
// Any other choice computes nothing.
constexpr std::array<StochasticPrices, 2> kStochasticPrices = {{
    {1, &BarStore::AdjClose, &BarStore::AdjClose, &BarStore::AdjClose},
    {2, &BarStore::AdjClose, &BarStore::AdjHigh, &BarStore::AdjLow},
}};

template <class Row, size_t N>
const Row* FindPrices(const std::array<Row, N>& table, float slot3) {
  for (const Row& row : table) {
    if (row.Slot3 == slot3) return &row;
  }
  return nullptr;
}

// Writes the defaults into the cells that hold 0; true when the screen goes on (daily bars).
template <size_t N>
bool CompleteDefaults(ChartState& c, const BarStore& s, int column,
                      const std::array<ParamDefault, N>& defaults) {
  for (const ParamDefault& d : defaults) {
    float& cell = c.IndicatorParam[size_t(d.Slot)][size_t(column)];
    if (cell == 0) cell = d.Value;
  }
  return s.BarPeriod == PeriodDaily;
}

struct ScreenLine {
  const Series& Result;
  Line ChartState::*Out;
};

// Copies the results into the output lines, fixes the range, clears unless overlaid, and draws the guide
// lines and each line in the next running colour.
void DrawScreen(ChartState& c, const BarStore& s, const ChartWindow& w, const IndicatorPanel& p, int column,
                std::initializer_list<ScreenLine> lines) {
  const int last = std::min(BarIndex(s.LastBar), BarCapacity + 1);
  for (const ScreenLine& l : lines) {
    for (int i = 1; i <= last; ++i) (c.*l.Out)[size_t(i)] = l.Result[size_t(i)];
  }
  c.ShihyoTop = 101;
  c.ShihyoBottom = -1;
  if (p.chkKasane.Value == 0) w.PicShihyo.Cls();
  DrawPanelGrid(c, w, p, 10, 30, 50, 70, 90);
  for (const ScreenLine& l : lines) DrawIndicatorLine(c, s, w, c.IndicatorParam[0][size_t(column)], c.*l.Out);
}

}  // namespace

void ShowSlopeConsensus(ChartState& c, const BarStore& s, const ChartWindow& w, const IndicatorPanel& p,
                        float Code) {
  const int column = ParamColumn(Code);
  if (column < 0 || !CompleteDefaults(c, s, column, kSlopeDefaults)) return;
  const SlopePrices* choice = FindPrices(kSlopePrices, c.IndicatorParam[3][size_t(column)]);
  Series result{};
  CalcSlopeConsensus(s, int16_t(column), c.IndicatorParam, result,
                     s.*(choice ? choice->Prices : kSlopeOtherwise));
  DrawScreen(c, s, w, p, column, {{result, &ChartState::IndicatorValue}});
}

void ShowStochasticConsensus(ChartState& c, const BarStore& s, const ChartWindow& w, const IndicatorPanel& p,
                             float Code) {
  const int column = ParamColumn(Code);
  if (column < 0 || !CompleteDefaults(c, s, column, kStochasticDefaults)) return;
  Series result{};
  if (const StochasticPrices* choice = FindPrices(kStochasticPrices, c.IndicatorParam[3][size_t(column)])) {
    CalcStochasticConsensus(s, int16_t(column), c.IndicatorParam, result, s.*choice->Close, s.*choice->High,
                            s.*choice->Low);
  }
  DrawScreen(c, s, w, p, column, {{result, &ChartState::IndicatorValue}});
}

void ShowRisingAverageBreadth(ChartState& c, const BarStore& s, const ChartWindow& w, const IndicatorPanel& p,
                              float Code) {
  const int column = ParamColumn(Code);
  if (column < 0 || !CompleteDefaults(c, s, column, kBreadthDefaults)) return;
  Series total{}, part1{}, part2{};
  CalcRisingAverageBreadth(s, int16_t(column), c.IndicatorParam, total, part1, part2);
  DrawScreen(c, s, w, p, column,
             {{total, &ChartState::IndicatorValue},
              {part1, &ChartState::IndicatorValue2},
              {part2, &ChartState::IndicatorValue3}});
}

}  // namespace deriza
