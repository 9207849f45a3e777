#include "chart/chart_cases.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace deriza {
namespace {

constexpr std::array<int, 48> kChartCaseNumbers = {
    32, 33, 34, 35, 36, 37, 39, 40, 41, 42, 43, 44, 45, 46, 47, 49, 62, 63, 64, 65, 66, 67, 68, 69,
    78, 79, 89, 90, 91, 92, 93, 94, 95, 96, 97, 98, 106, 107, 108, 109, 122, 127, 128, 133, 144, 145, 146, 150};

}  // namespace

bool IsChartCase(float n) {
  return n == std::floor(n) && std::binary_search(kChartCaseNumbers.begin(), kChartCaseNumbers.end(), int(n));
}

bool RunChartCase(ChartState&, BarStore&, const ChartWindow&, const IndicatorPanel&, MessageBoxService&, float) {
  return false;
}

void ShowNewHighLowCounts(const BarStore&, MessageBoxService&, float&, float&) {}

}  // namespace deriza
