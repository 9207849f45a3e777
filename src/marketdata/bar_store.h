#pragma once
// The bar data store: one security, one bar period, as loaded by the readers.
// Every calculation of the analysis library reads the store of the last load.
#include <string>

#include "marketdata/series.h"

namespace deriza {

inline constexpr float Nikkei225Code = 1004;
inline constexpr float FirstStockCode = 1301;
inline constexpr int16_t PeriodDaily = 1;
inline constexpr int16_t PeriodWeekly = 2;
inline constexpr int16_t PeriodMonthly = 3;

struct BarStore {
  std::string DataFolder;  // put directly in front of every data-file name; ends with '/'

  Series RawOpen{}, RawHigh{}, RawLow{}, RawClose{};
  SeriesD Volume{};
  SeriesI16 SplitPercent{};
  Series AdjOpen{}, AdjHigh{}, AdjLow{}, AdjClose{};
  Series BarDate{};        // Yymmdd
  SeriesI32 BarDateFull{};  // Yyyymmdd

  float LastBar = 0;
  float FirstBar = 0;
  float BarCount = 0;

  float StockCode = 0;
  int16_t BarPeriod = 0;
};

}  // namespace deriza
