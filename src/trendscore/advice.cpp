/*
 * Turns a score and its smoothing at two neighbouring bars into the text of the advice box. BarsOf
 * checks the bars, CalcAdviceFlags compares the values, ChooseAdviceState reduces the comparisons
 * to one state, and SelectLines finds zone and row in the tables and renders the four lines.
 * Stocks and indices take the same path through MakeBox and differ only in zone list and peak
 * count. Nothing is kept between calls, and the text box is written only once a whole box has been
 * made.
 */
#include "trendscore/advice.h"

#include <algorithm>
#include <cmath>

#include "hostwindows/host_windows.h"
#include "platform/format.h"
#include "platform/numbers.h"
#include "platform/text.h"
#include "trendscore/advice_tables.h"

namespace deriza {
namespace {

using namespace advice;

// Bar dates above this are of the 1900s.
constexpr int32_t DatePivot80 = 800000;

// The states in the order they are tried; a flag of -1 is not looked at.
struct StateRule {
  AdviceState State;
  int ScoreDir, SmoothDir, ScoreSide, ScoreCross, ScoreGap;
};
// The order decides: Rising also fits whatever RiseSlowing fits, so the slowing row must come
// first, and likewise for falling. With s going from 60 to 62 and m from 55 to 58 the gap shrinks
// from 5 to 4, which gives RiseSlowing; with m ending at 56 it grows to 6 and the state is Rising.
// The last row fits any flags.
constexpr StateRule StateRules[] = {
    {AdviceState::CrossDown, -1, -1, -1, 2, -1}, {AdviceState::RiseSlowing, 1, 1, 1, 0, 2},
    {AdviceState::CrossUp, -1, -1, -1, 1, -1},   {AdviceState::FallSlowing, 2, 2, 2, 0, 2},
    {AdviceState::Rising, 1, 1, 1, -1, -1},      {AdviceState::Falling, 2, 2, 2, -1, -1},
    {AdviceState::Turning, -1, -1, -1, -1, -1},
};

bool Fits(int rule, int flag) {
  return rule < 0 || rule == flag;
}

// 1 when a > b, 2 when a < b, 0 when equal.
int Compare(double a, double b) {
  return a > b ? 1 : a < b ? 2 : 0;
}

bool Holds(const When& w, float s, int n) {
  const bool odd = n % 2 != 0;
  switch (w.Kind) {
    case WhenKind::Always:
      return true;
    case WhenKind::NOdd:
      return odd;
    case WhenKind::NEven:
      return !odd;
    case WhenKind::NIs:
      return std::find(w.Values.begin(), w.Values.end(), n) != w.Values.end();
    case WhenKind::ScoreFromTo:
      return s >= w.Values[0] && s <= w.Values[1];
    case WhenKind::NOddScoreBelow:
      return odd && s < w.Values[0];
    case WhenKind::NEvenScoreBelow:
      return !odd && s < w.Values[0];
  }
  return false;
}

std::string Render(const AdviceLine& line) {
  std::string out(line.Text);
  for (const Pad& pad : line.Pads) {
    switch (pad.Kind) {
      case PadKind::None:
        break;
      case PadKind::Blanks:
        out.append(pad.Count, ' ');
        break;
      case PadKind::FullWidth:
        // U+3000 takes more than one byte, so it is appended as a string and not as a repeated
        // char.
        for (int k = 0; k < pad.Count; ++k) out += "\u3000";
        break;
      case PadKind::ToColumn:
        out = PadToColumns(out, pad.Count);  // no text of the tables is wider than its column
        break;
    }
  }
  return out;
}

// The first zone that fits is final: if none of its rows applied, the result would be four empty
// lines and no later zone would be tried.
AdviceLines SelectLines(std::span<const AdviceZone> zones, float s, AdviceState state, int16_t peakCount) {
  const auto inZone = [&](const AdviceZone& z) {
    return (z.LowIncluded ? s >= z.Low : s > z.Low) && s <= z.High &&
           (!z.MinPeakCount || peakCount >= *z.MinPeakCount);
  };
  const auto zone = std::find_if(zones.begin(), zones.end(), inZone);
  if (zone == zones.end()) return {};
  const int n = static_cast<int>(std::floor(s));  // s lies in 0..100 here
  for (const AdviceRow& row : zone->Rows) {
    if ((row.State && *row.State != state) || !Holds(row.Condition, s, n)) continue;
    AdviceLines lines;
    std::transform(row.Lines.begin(), row.Lines.end(), lines.begin(), Render);
    return lines;
  }
  return {};
}

// Bars P and P - 1, each rounded, when both name cells of the score arrays and of BarDate.
struct AdviceBars {
  size_t Prev, Bar;
};
std::optional<AdviceBars> BarsOf(const BarStore& s, std::span<const float> smooth,
                                 std::span<const float> score, float P) {
  const int32_t bar = CInt32(P);
  // P = 0 gives -1 here and so no box; the first bar that can be advised on is 1, with cell 0
  // before it.
  const int32_t prev = CInt32(double(P) - 1);
  const size_t size = std::min({smooth.size(), score.size(), s.BarDate.size()});
  const auto inside = [size](int32_t i) { return i >= 0 && static_cast<size_t>(i) < size; };
  if (!inside(bar) || !inside(prev)) return std::nullopt;
  return AdviceBars{static_cast<size_t>(prev), static_cast<size_t>(bar)};
}

// smooth comes before score in this parameter list, while CalcAdviceFlags takes the score pair
// first. The spans have the same type, so a swap would compile and turn each crossing round.
std::optional<AdviceBox> MakeBox(const BarStore& s, std::span<const AdviceZone> zones, int16_t peakCount,
                                 std::span<const float> smooth, std::span<const float> score, float P) {
  const auto bars = BarsOf(s, smooth, score, P);
  if (!bars) return std::nullopt;
  const float sBar = score[bars->Bar];
  const AdviceState state =
      ChooseAdviceState(CalcAdviceFlags(score[bars->Prev], sBar, smooth[bars->Prev], smooth[bars->Bar]));
  return AdviceBox{AdviceHeader(s.BarDate[bars->Bar], sBar), SelectLines(zones, sBar, state, peakCount)};
}

}  // namespace

AdviceFlags CalcAdviceFlags(float sPrev, float s, float mPrev, float m) {
  AdviceFlags f;
  f.ScoreDir = Compare(s, sPrev);
  f.SmoothDir = Compare(m, mPrev);
  f.ScoreSide = Compare(s, m);
  // Both comparisons are strict, so a score that starts on its smoothing does not cross: from 50
  // and 50 to 52 and 51, ScoreCross stays 0.
  if (sPrev < mPrev && s > m)
    f.ScoreCross = 1;
  else if (sPrev > mPrev && s < m)
    f.ScoreCross = 2;
  // The distances are kept as 32-bit values before they are compared.
  const float gapPrev = F32(std::fabs(double(sPrev) - mPrev));
  const float gap = F32(std::fabs(double(s) - m));
  f.ScoreGap = Compare(gap, gapPrev);
  return f;
}

AdviceState ChooseAdviceState(const AdviceFlags& f) {
  for (const StateRule& r : StateRules) {
    if (Fits(r.ScoreDir, f.ScoreDir) && Fits(r.SmoothDir, f.SmoothDir) && Fits(r.ScoreSide, f.ScoreSide) &&
        Fits(r.ScoreCross, f.ScoreCross) && Fits(r.ScoreGap, f.ScoreGap))
      return r.State;
  }
  return AdviceState::Turning;
}

AdviceLines StockAdviceLines(float s, AdviceState state, int16_t PeakCount) {
  return SelectLines(StockZones, s, state, PeakCount);
}

AdviceLines IndexAdviceLines(float s, AdviceState state) {
  // No index zone sets MinPeakCount, so the 0 is not compared with anything.
  return SelectLines(IndexZones, s, state, 0);
}

std::string AdviceHeader(float barDate, float s) {
  const int64_t d = CInt32(barDate);
  // 991230 becomes 19991230 and 50104 becomes 20050104. The sum is 64-bit, so no 32-bit date can
  // overflow it.
  const int64_t full = d > DatePivot80 ? d + 19000000 : d + 20000000;
  return "日付：" + FormatPattern(double(full), "00/00/00") + "　お告げ度：" +
         NumberText(F32(std::floor(double(s))));
}

std::string AdviceBoxText(const AdviceBox& box) {
  std::string text = box.Header + "\r\n";
  // The header already ends in CR LF, so the break before the first advice line makes the empty
  // one. A line without text still adds its break, which keeps the box at six lines.
  for (const std::string& line : box.Lines) text += "\r\n" + line;
  return text;
}

std::optional<AdviceBox> StockAdviceBox(const BarStore& s, const TrendScoreState& state,
                                        std::span<const float> TrendScoreSmooth,
                                        std::span<const float> TrendScore, float P) {
  return MakeBox(s, StockZones, state.PeakCount, TrendScoreSmooth, TrendScore, P);
}

std::optional<AdviceBox> IndexAdviceBox(const BarStore& s, std::span<const float> TrendScoreSmooth,
                                        std::span<const float> TrendScore, float P) {
  return MakeBox(s, IndexZones, 0, TrendScoreSmooth, TrendScore, P);
}

void WriteStockAdvice(const OtsugePanel& panel, const BarStore& s, const TrendScoreState& state,
                      std::span<const float> TrendScoreSmooth, std::span<const float> TrendScore, float P) {
  if (const auto box = StockAdviceBox(s, state, TrendScoreSmooth, TrendScore, P))
    panel.txtBcond.Text = AdviceBoxText(*box);
}

void WriteIndexAdvice(const OtsugePanel& panel, const BarStore& s, std::span<const float> TrendScoreSmooth,
                      std::span<const float> TrendScore, float P) {
  if (const auto box = IndexAdviceBox(s, TrendScoreSmooth, TrendScore, P))
    panel.txtBcond.Text = AdviceBoxText(*box);
}

}  // namespace deriza
