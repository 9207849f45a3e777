// Every indicator number through the dispatcher with each parameter cell set, one at a time, to a value
// a user can type into the host's entry fields: each call returns at once and draws only finite
// coordinates.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "chart/dispatcher.h"
#include "support/host_form.h"
#include "support/temp_folder.h"
#include "wavy_store.h"

namespace deriza {
namespace {

constexpr int kLastNumber = 170;

// The first recorded operation of the pane with a coordinate that is not a finite number, or "".
std::string FirstNonFinite(const PictureBox& pane) {
  for (const DrawOp& op : pane.Ops()) {
    if (!std::isfinite(op.X1) || !std::isfinite(op.Y1) || !std::isfinite(op.X2) || !std::isfinite(op.Y2))
      return pane.Name() + " operation " + std::to_string(int(op.Kind)) + " at (" + std::to_string(op.X1) +
             ", " + std::to_string(op.Y1) + ")-(" + std::to_string(op.X2) + ", " + std::to_string(op.Y2) +
             ")";
  }
  return "";
}

TEST(ParameterSweep, EveryNumberAndSlotReturnsWithFiniteDrawing) {
  TempFolder folder;  // other securities' price files are looked for here, and are missing
  BarStore store;
  FillStore(store, 40);
  store.DataFolder = folder.path().string() + "/";
  store.StockCode = 1301;
  Desktop desktop;
  frmHost form{desktop};
  ChartWindow w{form};
  IndicatorPanel p{form};
  RecordingMessageBoxService messages;
  for (int n = 1; n <= kLastNumber; ++n) form.lstShihyo.AddItem("indicator " + std::to_string(n));
  ChartState fresh;
  fresh.BarWidth = 5;
  fresh.BarGap = 1;
  fresh.ChartRight = 700;
  fresh.FirstShownBar = 1;

  constexpr float kInf = std::numeric_limits<float>::infinity();
  const float values[] = {0, -1, 0.5f, 1e9f, -1e9f, std::numeric_limits<float>::quiet_NaN(), kInf, -kInf};
  // One call of number n with v in a slot, or in all of them (kEverySlot), the other cells not set.
  constexpr int kEverySlot = ParamSlotCount;
  const auto run = [&](int n, int slot, float v) {
    ChartState c = fresh;
    for (int k = 0; k < ParamSlotCount && n < ParamColumnCount; ++k)
      if (k == slot || slot == kEverySlot) c.IndicatorParam[size_t(k)][size_t(n)] = v;
    BarStore s = store;
    TrendScoreState t;
    for (PictureBox* pane : {&form.PicChart, &form.PicShihyo, &form.PicCalender}) pane->Cls();
    form.lstShihyo.SetListIndex(n - 1);
    DrawShihyo(c, s, t, w, p, messages);
    for (const PictureBox* pane : {&form.PicChart, &form.PicShihyo, &form.PicCalender})
      EXPECT_EQ(FirstNonFinite(*pane), "") << "number " << n << ", slot " << slot << " set to " << v;
  };
  for (int n = 1; n <= kLastNumber; ++n) {
    if (n >= ParamColumnCount) {  // beyond the parameter table: no cell to set
      run(n, -1, 0);
      continue;
    }
    for (int slot = 0; slot <= kEverySlot; ++slot)
      for (float v : values) run(n, slot, v);
  }
}

}  // namespace
}  // namespace deriza
