// make_sample_data <data-folder> <program-folder>
//
// Writes a sample data folder in the suite's own formats, the same bytes on every run: the bar-date
// calendars, daily/weekly/monthly price files of the market series and of stocks in every code group,
// the holidays, the stock-name index files, the earnings file and a user stock list; and in the
// program folder the indicator names and a my-fund list. The data end on Friday 2026-12-18.
//
// Stocks with the data cases the readers must handle (see Stocks below):
//   2000 multiple of 1000 (group folder 1, index1 record 1000)
//   3401 listed on 2026-03-02: leading empty bars in every period
//   4502 one split (100 % on 2026-06-01), 6758 two splits (100 % on 2025-12-01 and 2026-06-01)
//   7203 a trading halt: daily bar 150 empty
//   7267 a special quote: daily bar 150 without an open, with high, low and close
//   9827 thin trading: days with zero volume
//   5401 suspended: daily LastBar 287, and a quote-only bar 290 (high without an open)
//   8411 volumes in thousands of shares with two decimals
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "marketdata/bar_store.h"
#include "platform/dates.h"
#include "platform/files.h"
#include "platform/format.h"
#include "platform/text.h"

namespace deriza {
namespace {
namespace fs = std::filesystem;

constexpr Date FirstDay{2002, 1, 1};
constexpr Date LastDay{2026, 12, 18};

// ---- deterministic random numbers ------------------------------------------------------------------

class Random {
 public:
  explicit Random(uint64_t seed) : state_(seed * 0x9E3779B97F4A7C15ull + 0x632BE59BD9B4E019ull) {}
  uint64_t Next() {  // splitmix64
    uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
  }
  double Uniform() { return static_cast<double>(Next() >> 11) * 0x1.0p-53; }
  // Sum of four uniforms scaled to unit variance: near-normal, plain arithmetic.
  double Normal() { return (Uniform() + Uniform() + Uniform() + Uniform() - 2) * 1.7320508075688772; }

 private:
  uint64_t state_;
};

// ---- the Japanese market calendar --------------------------------------------------------------------

Date NthMonday(int year, int month, int n) {
  const int first = 1 + (9 - Weekday({year, month, 1})) % 7;
  return {year, month, first + 7 * (n - 1)};
}

int EquinoxDay(int year, double base) {
  const int y = year - 1980;
  return static_cast<int>(std::floor(base + 0.242194 * y - std::floor(y / 4.0)));
}

// Public holidays of a year (2000 to 2099), with substitute and in-between days.
std::set<Date> PublicHolidays(int y) {
  std::set<Date> h = {{y, 1, 1}, {y, 2, 11}, {y, 4, 29}, {y, 5, 3}, {y, 5, 4}, {y, 5, 5}, {y, 11, 3}, {y, 11, 23}};
  h.insert(NthMonday(y, 1, 2));
  if (y <= 2018) h.insert({y, 12, 23});
  if (y >= 2020) h.insert({y, 2, 23});
  h.insert({y, 3, EquinoxDay(y, 20.8431)});
  h.insert({y, 9, EquinoxDay(y, 23.2488)});
  if (y == 2020) {
    h.insert({{y, 7, 23}, {y, 7, 24}, {y, 8, 10}});
  } else if (y == 2021) {
    h.insert({{y, 7, 22}, {y, 7, 23}, {y, 8, 8}});
  } else {
    h.insert(y <= 2002 ? Date{y, 7, 20} : NthMonday(y, 7, 3));
    if (y >= 2016) h.insert({y, 8, 11});
    h.insert(NthMonday(y, 10, 2));
  }
  h.insert(y <= 2002 ? Date{y, 9, 15} : NthMonday(y, 9, 3));
  if (y == 2019) h.insert({{y, 4, 30}, {y, 5, 1}, {y, 5, 2}, {y, 10, 22}});

  std::set<Date> all = h;
  for (const Date& d : h) {
    if (Weekday(d) != 1) continue;
    Date next = AddDays(d, 1);
    while (all.count(next)) next = AddDays(next, 1);
    all.insert(next);
  }
  for (Date d{y, 1, 2}; d.Year == y; d = AddDays(d, 1))
    if (Weekday(d) != 1 && !all.count(d) && all.count(AddDays(d, -1)) && all.count(AddDays(d, 1))) all.insert(d);
  return all;
}

bool IsMarketClosure(const Date& d) { return (d.Month == 1 && d.Day <= 3) || (d.Month == 12 && d.Day == 31); }

std::vector<Date> TradingDays() {
  std::map<int, std::set<Date>> holidays;
  std::vector<Date> days;
  for (Date d = FirstDay; d <= LastDay; d = AddDays(d, 1)) {
    const int wd = Weekday(d);
    if (wd == 1 || wd == 7 || IsMarketClosure(d)) continue;
    auto it = holidays.find(d.Year);
    if (it == holidays.end()) it = holidays.emplace(d.Year, PublicHolidays(d.Year)).first;
    if (!it->second.count(d)) days.push_back(d);
  }
  return days;
}

double Yymmdd(const Date& d) { return (d.Year % 100) * 10000 + d.Month * 100 + d.Day; }

// Trading days grouped into the bars of a period; each group is a range of day indexes.
struct Group {
  size_t First, Last;  // inclusive
};

std::vector<Group> GroupDays(const std::vector<Date>& days, int16_t period) {
  auto key = [period](const Date& d) -> long {
    if (period == PeriodDaily) return d.Year * 10000L + d.Month * 100 + d.Day;
    if (period == PeriodMonthly) return d.Year * 100L + d.Month;
    const Date monday = AddDays(d, -((Weekday(d) + 5) % 7));
    return monday.Year * 10000L + monday.Month * 100 + monday.Day;
  };
  std::vector<Group> groups;
  for (size_t i = 0; i < days.size(); ++i) {
    if (!groups.empty() && key(days[groups.back().First]) == key(days[i])) groups.back().Last = i;
    else groups.push_back({i, i});
  }
  groups.erase(groups.begin(), groups.end() - BarCapacity);  // the last 300 bars
  return groups;
}

// ---- securities ---------------------------------------------------------------------------------------

enum Edge : unsigned {
  None = 0,
  LeadingEmpty = 1,
  OneSplit = 2,
  TwoSplits = 4,
  HaltDay = 8,
  QuoteDay = 16,
  ZeroVolume = 32,
  EndsAt287 = 64,
  TwoDecimals = 128,
};

struct Security {
  int Code;
  const char* Name;    // at most 16 bytes in CP932
  const char* Market;  // the earnings file's market code
  double Level;        // close on the last day (post-split units)
  double Sigma;        // daily volatility
  double Beta;         // share of the market's moves
  double Volume;       // average daily volume in shares
  unsigned Edges;
};

constexpr Date ListingDay{2026, 3, 2};
constexpr Date FirstSplitDay{2025, 12, 1};
constexpr Date SecondSplitDay{2026, 6, 1};
constexpr int EdgeBar = 150;      // daily bar of the halt and of the special quote
constexpr int SuspendedLast = 287;
constexpr int QuoteOnlyBar = 290;

constexpr Security Markets[] = {
    {1001, "東証株価指数", "T1", 3350, 0.009, 0.9, 2.1e9, None},
    {1002, "東証二部指数", "T2", 9200, 0.008, 0.6, 4.5e7, None},
    {1003, "店頭平均", "J1", 1850, 0.010, 0.7, 9.0e7, None},
    {1004, "日経平均", "T1", 0, 0.0105, 1.0, 1.6e9, None},
};

constexpr Security Stocks[] = {
    {1301, "北洋水産", "T1", 3840, 0.016, 0.6, 9.0e4, None},
    {1605, "大和石油開発", "T1", 2185, 0.020, 0.8, 5.2e6, None},
    {1801, "東邦建設", "T1", 8960, 0.018, 0.9, 6.0e5, None},
    {1928, "緑風住宅", "T1", 3512, 0.014, 0.7, 1.8e6, None},
    {2000, "千代田食品", "T2", 1274, 0.017, 0.5, 3.5e4, None},
    {2002, "日の出製粉", "T1", 1752, 0.013, 0.5, 4.1e5, None},
    {2424, "米国テック", "B1", 612, 0.034, 1.2, 2.2e5, None},
    {2502, "富士見酒造", "T1", 1968, 0.015, 0.6, 3.3e6, None},
    {2914, "青葉物産", "O1", 4415, 0.012, 0.5, 4.6e6, None},
    {3329, "新潟物産", "N1", 845, 0.019, 0.4, 1.2e4, None},
    {3382, "七星ストア", "T1", 2290, 0.016, 0.7, 7.4e6, None},
    {3401, "新星繊維", "A1", 1520, 0.038, 1.1, 1.4e6, LeadingEmpty},
    {3407, "旭光化成", "T1", 1146, 0.017, 0.9, 8.8e6, None},
    {4063, "白峰化学", "T1", 5230, 0.019, 1.1, 6.2e6, None},
    {4502, "武蔵薬品", "T1", 5185, 0.016, 0.6, 4.0e6, OneSplit},
    {4661, "夢の国ランド", "T1", 3118, 0.017, 0.7, 3.1e6, None},
    {4792, "店頭ソフト", "J1", 388, 0.029, 0.9, 6.5e4, None},
    {4911, "花椿化粧品", "T1", 2377, 0.021, 0.8, 1.9e6, None},
    {5020, "昭和エネルギー", "T1", 905, 0.018, 0.9, 1.7e7, None},
    {5108, "石橋タイヤ", "T1", 6420, 0.015, 0.8, 1.6e6, None},
    {5401, "新日本製鋼", "T1", 3236, 0.020, 1.1, 4.9e6, EndsAt287},
    {5713, "住吉金属鉱山", "T1", 4870, 0.024, 1.2, 2.6e6, None},
    {6146, "博多精工", "F1", 1433, 0.022, 0.8, 2.1e4, None},
    {6301, "駒ヶ岳機械", "T1", 5047, 0.019, 1.1, 4.3e6, None},
    {6501, "常陸電機", "T1", 4392, 0.021, 1.2, 9.6e6, None},
    {6758, "光音電子", "T1", 3984, 0.022, 1.2, 1.2e7, TwoSplits},
    {6861, "計測精機", "T1", 61250, 0.020, 1.2, 5.1e5, None},
    {6954, "富士山ロボット", "T1", 4765, 0.019, 1.1, 3.8e6, None},
    {7011, "三星重工業", "T1", 3755, 0.027, 1.3, 2.8e7, None},
    {7203, "三河自動車", "T1", 3046, 0.017, 1.0, 2.5e7, HaltDay},
    {7267, "浜松技研", "T1", 1592, 0.018, 1.0, 1.3e7, QuoteDay},
    {7508, "京町商会", "K1", 2106, 0.015, 0.4, 8.0e3, None},
    {7974, "京都玩具", "O1", 11730, 0.022, 1.0, 7.7e6, None},
    {8001, "近江商事", "T1", 9312, 0.016, 0.9, 5.4e6, None},
    {8035, "多摩エレクトロン", "T1", 28450, 0.028, 1.4, 2.9e6, None},
    {8306, "三和銀行", "T1", 2248, 0.019, 1.1, 5.8e7, None},
    {8361, "美濃銀行", "M1", 1287, 0.013, 0.7, 3.1e5, None},
    {8411, "瑞穂銀行", "T1", 4310, 0.018, 1.1, 9.9e6, TwoDecimals},
    {8766, "東海上火災", "T1", 5764, 0.016, 0.9, 4.7e6, None},
    {8802, "丸の内地所", "T1", 2865, 0.017, 0.9, 3.6e6, None},
    {9020, "東日本鉄道", "T1", 3214, 0.013, 0.7, 3.9e6, None},
    {9432, "日本電話", "T1", 152.3, 0.011, 0.6, 1.4e8, None},
    {9827, "小樽運輸", "S1", 618, 0.012, 0.3, 1.5e3, ZeroVolume},
    {9830, "広島運送", "H1", 1045, 0.014, 0.4, 9.0e3, None},
    {9984, "ソフト投資", "T1", 18840, 0.030, 1.5, 1.9e7, None},
};

// The Nikkei 225 average: month-end levels through its history; the daily path wanders around them.
struct Anchor {
  Date Day;
  double Level;
};
constexpr Anchor NikkeiAnchors[] = {
    {{2002, 1, 4}, 10500}, {{2003, 4, 28}, 7800},  {{2004, 4, 26}, 12000}, {{2005, 12, 28}, 16000},
    {{2007, 6, 29}, 18000}, {{2008, 3, 17}, 12500}, {{2008, 10, 28}, 7600}, {{2009, 3, 10}, 7500},
    {{2010, 4, 5}, 11200},  {{2011, 11, 25}, 8300}, {{2012, 11, 14}, 8800}, {{2013, 5, 22}, 15500},
    {{2014, 12, 8}, 17800}, {{2015, 6, 24}, 20700}, {{2016, 6, 24}, 15000}, {{2018, 1, 23}, 24000},
    {{2018, 12, 25}, 19300}, {{2019, 12, 17}, 24000}, {{2020, 3, 19}, 16900}, {{2021, 2, 16}, 30400},
    {{2022, 3, 9}, 25000},  {{2023, 6, 19}, 33700}, {{2024, 3, 22}, 40800}, {{2024, 7, 11}, 41800},
    {{2024, 8, 5}, 32500},  {{2025, 1, 31}, 39500}, {{2025, 4, 7}, 32000}, {{2025, 7, 31}, 40500},
    {{2025, 9, 30}, 44200}, {{2025, 11, 4}, 46500}, {{2026, 1, 30}, 45200}, {{2026, 4, 30}, 42300},
    {{2026, 7, 31}, 44800}, {{2026, 10, 30}, 46200}, {{2026, 12, 18}, 46900},
};

double NikkeiAnchor(const Date& d) {
  const Anchor* next = std::find_if(std::begin(NikkeiAnchors), std::end(NikkeiAnchors),
                                    [&](const Anchor& a) { return a.Day >= d; });
  if (next == std::begin(NikkeiAnchors)) return next->Level;
  if (next == std::end(NikkeiAnchors)) return std::prev(next)->Level;
  const Anchor* prev = std::prev(next);
  const double t = double(DaysBetween(prev->Day, d)) / DaysBetween(prev->Day, next->Day);
  return std::exp(std::log(prev->Level) + t * (std::log(next->Level) - std::log(prev->Level)));
}

// Tick sizes of the exchange: price up to the bound → tick.
struct Tick {
  double UpTo, Size;
};
constexpr Tick Ticks[] = {{3000, 1}, {5000, 5}, {30000, 10}, {50000, 50}, {300000, 100}, {1e12, 1000}};

double RoundToTick(double price, bool index) {
  if (index) return std::round(price * 100) / 100;
  for (const Tick& t : Ticks)
    if (price <= t.UpTo) return std::max(t.Size, std::round(price / t.Size) * t.Size);
  return price;
}

struct DayBar {
  double Open = 0, High = 0, Low = 0, Close = 0, Volume = 0;
  int16_t Split = 0;
  bool Traded() const { return Open != 0 && Close != 0; }
};

// Log of the market's level on each day, the common factor of every series.
std::vector<double> MarketPath(const std::vector<Date>& days) {
  Random rng(225);
  std::vector<double> path(days.size());
  double noise = 0;
  for (size_t i = 0; i < days.size(); ++i) {
    noise = 0.96 * noise + 0.0085 * rng.Normal();
    path[i] = std::log(NikkeiAnchor(days[i])) + noise;
  }
  return path;
}

// Closes in post-split units: the market factor times beta, a slow trend and a mean-reverting wander,
// scaled so that the last close is the security's level.
std::vector<double> ClosePath(const Security& sec, const std::vector<double>& market, Random& rng) {
  std::vector<double> logs(market.size());
  const double trend = (rng.Uniform() - 0.35) * 1.6 / market.size();
  const double own = sec.Sigma * std::sqrt(std::max(0.0, 1 - sec.Beta * sec.Beta * 0.3));
  double wander = 0;
  for (size_t i = 0; i < market.size(); ++i) {
    wander = 0.995 * wander + own * 0.6 * rng.Normal();
    logs[i] = sec.Beta * market[i] + trend * double(i) + wander;
  }
  const double shift = std::log(sec.Level) - logs.back();
  std::vector<double> closes(market.size());
  for (size_t i = 0; i < market.size(); ++i) closes[i] = std::exp(logs[i] + shift);
  return closes;
}

struct SplitEvent {
  Date Day;
  int16_t Percent;
};

std::vector<SplitEvent> SplitsOf(const Security& sec) {
  if (sec.Edges & TwoSplits) return {{FirstSplitDay, 100}, {SecondSplitDay, 100}};
  if (sec.Edges & OneSplit) return {{SecondSplitDay, 100}};
  return {};
}

// Daily bars of one security over all trading days, raw (pre-split prices stay as they traded).
std::vector<DayBar> DayBars(const Security& sec, const std::vector<Date>& days, const std::vector<double>& market,
                            size_t dailyStart) {
  Random rng(static_cast<uint64_t>(sec.Code));
  const bool index = sec.Code < FirstStockCode;
  std::vector<double> closes;
  if (sec.Code == Nikkei225Code) {
    closes.resize(market.size());
    for (size_t i = 0; i < market.size(); ++i) closes[i] = std::exp(market[i]);
  } else {
    closes = ClosePath(sec, market, rng);
  }
  const auto splits = SplitsOf(sec);

  std::vector<DayBar> bars(days.size());
  for (size_t i = 0; i < days.size(); ++i) {
    double multiplier = 1;  // a price before a split traded at the split's factor of today's units
    for (const SplitEvent& s : splits)
      if (days[i] < s.Day) multiplier *= 1 + s.Percent / 100.0;
    const double close = closes[i];
    const double prev = i == 0 ? close : closes[i - 1];
    const double open = prev * (1 + 0.35 * sec.Sigma * rng.Normal());
    const double high = std::max(open, close) * (1 + 0.45 * sec.Sigma * std::fabs(rng.Normal()));
    const double low = std::min(open, close) * (1 - 0.45 * sec.Sigma * std::fabs(rng.Normal()));
    const double move = std::fabs(close / prev - 1) / sec.Sigma;
    double volume = sec.Volume * std::exp(0.35 * rng.Normal()) * (0.7 + 0.3 * move);
    DayBar& b = bars[i];
    b.Open = RoundToTick(open * multiplier, index);
    b.High = RoundToTick(high * multiplier, index);
    b.Low = RoundToTick(low * multiplier, index);
    b.Close = RoundToTick(close * multiplier, index);
    volume /= multiplier;
    b.Volume = (sec.Edges & TwoDecimals) ? std::round(volume / 10) / 100  // thousands of shares
                                         : std::round(volume / 100) * 100;
    for (const SplitEvent& s : splits)
      if (days[i] == s.Day) b.Split = s.Percent;

    if ((sec.Edges & ZeroVolume) && i > 0 && rng.Uniform() < 0.12) {
      const double last = bars[i - 1].Close;  // no trade: the quote stays at the last close
      b = {last, last, last, last, 0, 0};
    }
    if ((sec.Edges & LeadingEmpty) && days[i] < ListingDay) b = {};
  }
  // Cases that sit on fixed daily bars (bar k is day dailyStart + k - 1).
  auto daily = [&](int bar) -> DayBar& { return bars[dailyStart + static_cast<size_t>(bar) - 1]; };
  if (sec.Edges & HaltDay) daily(EdgeBar) = {};
  if (sec.Edges & QuoteDay) {
    DayBar& b = daily(EdgeBar);
    b.Open = 0;
    b.Volume = 0;
  }
  if (sec.Edges & EndsAt287) {
    for (size_t i = dailyStart + SuspendedLast; i < bars.size(); ++i) bars[i] = {};
    daily(QuoteOnlyBar).High = daily(SuspendedLast).Close;
  }
  return bars;
}

// The advancing and declining issues of the first section, moving against each other with the market.
std::vector<DayBar> BreadthBars(const std::vector<double>& market, bool advancing) {
  Random rng(1014);
  std::vector<DayBar> bars(market.size());
  for (size_t i = 0; i < market.size(); ++i) {
    const double move = i == 0 ? 0 : market[i] - market[i - 1];
    const double adv = std::clamp(std::round(850 + 60000 * move + 120 * rng.Normal()), 40.0, 1650.0);
    const double unchanged = std::round(90 + 20 * rng.Uniform());
    const double count = advancing ? adv : std::max(20.0, 1750 - adv - unchanged);
    bars[i] = {count, count, count, count, 0, 0};
  }
  return bars;
}

// One bar of a period from the traded days of its group.
DayBar Aggregate(const std::vector<DayBar>& days, const Group& g, bool twoDecimals) {
  DayBar out;
  for (size_t i = g.First; i <= g.Last; ++i) {
    const DayBar& d = days[i];
    if (!d.Traded()) continue;
    if (out.Open == 0) {
      out = d;
      continue;
    }
    out.High = std::max(out.High, d.High);
    out.Low = std::min(out.Low, d.Low);
    out.Close = d.Close;
    out.Volume += d.Volume;
    if (d.Split != 0) out.Split = d.Split;
  }
  if (twoDecimals) out.Volume = std::round(out.Volume * 100) / 100;
  return out;
}

// ---- file writers --------------------------------------------------------------------------------------

bool Failed = false;

void WriteWhole(const fs::path& path, const std::string& bytes) {
  std::error_code ec;
  fs::create_directories(path.parent_path(), ec);
  fs::remove(path, ec);
  if (!WriteBytesAt(path, 0, std::as_bytes(std::span(bytes.data(), bytes.size())))) {
    std::fprintf(stderr, "make_sample_data: cannot write %s\n", path.string().c_str());
    Failed = true;
  }
}

void WriteLines(const fs::path& path, const std::vector<std::string>& lines) {
  if (!WriteTextLines(path, lines)) {
    std::fprintf(stderr, "make_sample_data: cannot write %s\n", path.string().c_str());
    Failed = true;
  }
}

template <typename T>
void Put(std::string& bytes, size_t offset, T value) {
  std::memcpy(bytes.data() + offset, &value, sizeof value);
}

void WritePriceFile(const std::string& folder, const Security& sec, int16_t period, const std::vector<DayBar>& days,
                    const std::vector<Group>& groups) {
  std::vector<PriceRecord> bars;
  for (const Group& g : groups) {
    const DayBar b = period == PeriodDaily ? days[g.First] : Aggregate(days, g, sec.Edges & TwoDecimals);
    bars.push_back({static_cast<float>(b.Open), static_cast<float>(b.High), static_cast<float>(b.Low),
                    static_cast<float>(b.Close), b.Volume, b.Split});
  }
  WriteWhole(*PriceFilePath(folder, static_cast<float>(sec.Code), period), EncodePriceFile(bars));
}

void WriteCalendar(const fs::path& path, const std::vector<Date>& days, const std::vector<Group>& groups) {
  std::vector<std::string> lines;
  for (const Group& g : groups) lines.push_back(PlainNumber(Yymmdd(days[g.Last])));
  WriteLines(path, lines);
}

// CP932 bytes of a name cut or padded with blanks to the 16-byte field.
std::string NameField(const char* name) { return Utf8ToCp932(PadToColumns(name, 16)); }

int IndexRecord(int code) { return code % 1000 == 0 ? 1000 : code % 1000; }
int IndexDigit(int code) { return (code % 1000 == 0 ? code / 1000 - 1 : code / 1000) % 10; }

void WriteIndexFiles(const fs::path& data) {
  std::map<int, std::string> files;  // digit → bytes
  auto add = [&](const Security& sec) {
    std::string& bytes = files[IndexDigit(sec.Code)];
    if (bytes.empty()) {
      for (int r = 0; r < 1000; ++r) bytes += std::string(4, '\0') + std::string(16, ' ');
    }
    const size_t at = static_cast<size_t>(IndexRecord(sec.Code) - 1) * 20;
    Put(bytes, at, static_cast<float>(sec.Code));
    bytes.replace(at + 4, 16, NameField(sec.Name));
  };
  for (const Security& m : Markets) add(m);
  add({1014, "値上がり銘柄数", "T1", 0, 0, 0, 0, None});
  add({1015, "値下がり銘柄数", "T1", 0, 0, 0, 0, None});
  for (const Security& s : Stocks) add(s);
  for (const auto& [digit, bytes] : files) WriteWhole(data / ("index" + std::to_string(digit)), bytes);
}

// One 180-byte record per stock in code order: code, fiscal year, the market code at characters 29 and
// 30 (single-byte text up to there), the name, then the year's sales and ordinary profit in millions of yen.
void WriteEarnings(const fs::path& data) {
  std::string bytes;
  for (const Security& s : Stocks) {
    std::string rec = FormatPattern(s.Code, "0000") + " 2026/03";
    rec.resize(28, ' ');
    rec += s.Market + std::string(" ") + NameField(s.Name);
    const double sales = std::round(s.Level * s.Volume / 2e4);
    const double profit = std::round(sales * (0.04 + 0.002 * (s.Code % 37)));
    rec += " " + FormatPattern(sales, "##########0") + " " + FormatPattern(profit, "#########0");
    rec.resize(178, ' ');
    bytes += rec + "\r\n";
  }
  WriteWhole(data / "GYOSEKI.DAT", bytes);
}

void WriteHolidays(const fs::path& data) {
  std::set<Date> days = PublicHolidays(LastDay.Year);
  days.insert({{LastDay.Year, 1, 2}, {LastDay.Year, 1, 3}, {LastDay.Year, 12, 31}});
  std::vector<std::string> lines;
  for (const Date& d : days) lines.push_back(std::to_string(d.Month) + "/" + std::to_string(d.Day));
  WriteLines(data / "holidays", lines);
}

constexpr const char* IndicatorNames[160] = {
    "RSI", "RSI（指数平滑）", "出来高移動平均RSI", "出来高加重平均RSI", "サイコロジカルライン",
    "ボリュームレシオ", "ワコーVR", "ワコーVR（指数平滑）", "RCI", "出来高RCI",
    "傾き（回帰）", "終値ストキャスティクス", "%R", "%R（指数平滑）", "移動平均乖離率",
    "移動平均乖離率（指数平滑）", "移動平均線間乖離", "移動平均線間乖離（指数平滑）", "出来高加重平均乖離率",
    "出来高加重平均乖離率（指数平滑）", "出来高加重高安乖離", "出来高加重平均線間乖離",
    "出来高加重線間乖離（指数平滑）", "出来高加重オシレーター", "出来高移動平均線間乖離",
    "出来高平均線間乖離（指数平滑）", "売買代金オシレーター", "陽線比率", "ＡＢＣレシオ", "出来高急増率",
    "出来高移動平均比", "新高値新安値", "新値三本足", "新値三本足（時間軸）", "カギ足",
    "カギ足（時間軸）", "練行足", "RSI・RCI複合", "高値安値移動平均線", "プライスチャネル",
    "一目均衡表", "チャネルストップライン", "移動平均線", "出来高加重移動平均線", "５本移動平均線",
    "５本出来高加重移動平均線", "価格帯別出来高", "売買代金", "移動平均買いシグナル", "レンジ内位置",
    "正規分布パーセンタイル", "変動係数", "ヒストリカルボラティリティ", "ファストK", "出来高ファストK",
    "モメンタム", "値幅当たり出来高", "騰落レシオ", "価格バランス", "お告げ度",
    "始値終値コンセンサス", "対数ローソク足", "ローリングローソク足", "平均足", "遅行移動平均足",
    "均衡起点", "終値均衡起点", "相対チャート", "ローソク足", "ブレイクアウトコンセンサス",
    "加重移動平均変化率", "移動平均変化率", "MACD", "市場指数", "（予備）",
    "（予備）", "騰落差（移動平均）", "出来高棒グラフ", "ローソク足（生値）", "RSI・出来高RSI複合",
    "RSI・サイコロ複合", "RSI・ワコーVR複合", "ファストK・サイコロ複合", "ファストK・RSI複合", "RSI・RCI複合Ｂ",
    "オシレーター総合指数", "トレンド総合指数", "ROC（変化率）", "チャート消去", "移動平均ローソク足",
    "オフセット移動平均線", "（予備）", "先行移動平均線", "先行出来高加重平均線", "高値安値バー",
    "終値ローソク足", "終値折れ線", "市場指数折れ線", "移動平均変化率（終値）", "移動平均変化率（出来高加重）",
    "移動平均変化率（出来高）", "レンジライン", "（予備）", "（予備）", "他銘柄との価格差",
    "均衡起点Ｂ", "経過日数", "等値線", "波動起点", "傾きバンド",
    "移動平均乖離率バンド", "出来高加重高安乖離バンド", "%Rバンド", "ヒストリカルボラティリティバンド",
    "加重移動平均変化率バンド", "出来高加重高安乖離（加重平均）", "RSI（加重平均）", "ワコーVR（加重平均）",
    "%R（加重平均）", "移動平均乖離率（加重平均）", "移動平均線間乖離（加重平均）", "ボリンジャーバンド",
    "ストキャスティクス%K", "ストキャスティクス%D", "スローストキャスティクス%D", "ストキャスティクス",
    "買いシグナル", "窓開けローソク足", "トレンド強度", "トレンド強度（指数平滑）", "トレンド強度の傾き",
    "出来高トレンド強度", "パラボリック", "（予備）", "（予備）", "（予備）",
    "（予備）", "（予備）", "（予備）", "（予備）", "（予備）",
    "（予備）", "DMI・ADX", "傾きコンセンサス", "ストキャスティクスコンセンサス", "上昇平均線比率",
    "（予備）", "（予備）", "（予備）", "（予備）", "（予備）",
    "（予備）", "（予備）", "（予備）", "（予備）", "（予備）",
    "（予備）", "（予備）", "（予備）", "（予備）",
};

void WriteIndicatorNames(const fs::path& program) {
  WriteLines(program / "SHIHYOQZ.NAM", std::vector<std::string>(std::begin(IndicatorNames), std::end(IndicatorNames)));
}

constexpr int UserStocks[] = {1301, 2000, 3401, 4502, 5401, 6758, 7203, 7267, 8411, 9827};

void WriteUserStocks(const fs::path& data) {
  std::vector<std::string> lines = {Quoted("マイファンド１")};
  for (int code : UserStocks)
    for (const Security& s : Stocks)
      if (s.Code == code) lines.push_back(std::to_string(code) + "," + Quoted(s.Name));
  WriteLines(data / "Myfund1.txt", lines);
}

// The my-fund list: ten 32-bit floats per entry at byte 40 × slot − 1. Slots are left out here and
// there, the codes are not in order, and 4444 is not in the stock-name index.
struct FundEntry {
  int Slot;
  std::array<float, 10> Fields;  // code, date, price, volume high/low, price high/low, kind, low, high
};
constexpr FundEntry FundEntries[] = {
    {1, {7203, 260105, 2890, 4.0e7f, 1.0e7f, 3300, 2700, 3, 30, 70}},
    {2, {1301, 250910, 3620, 0, 0, 4200, 3400, 1, -5, 5}},
    {3, {9984, 251201, 17350, 3.0e7f, 0, 21000, 0, 2, 25, 75}},
    {5, {4502, 260601, 5020, 0, 2.0e6f, 0, 4600, 4, -50, 50}},
    {6, {8411, 260302, 4120.5f, 15000, 5000, 0, 0, 0, 0, 0}},
    {7, {6758, 251003, 7810, 2.0e7f, 0, 4500, 3500, 3, 20, 80}},
    {9, {3401, 260302, 1380, 3.0e6f, 0, 1800, 1200, 1, -10, 10}},
    {10, {5401, 261120, 3240, 0, 0, 0, 3000, 2, 0, 100}},
    {12, {2000, 20115, 1210, 0, 0, 1400, 1100, 7, 0, 0}},
    {13, {8035, 260415, 26700, 5.0e6f, 1.0e6f, 30000, 25000, 3, 0, 30}},
    {15, {4444, 260701, 1000, 0, 0, 0, 0, 0, 0, 0}},
    {20, {1004, 261001, 46100, 0, 0, 49000, 43000, 1, -3, 3}},
};

void WriteMyFund(const fs::path& program) {
  std::string bytes(39999, '\0');
  for (const FundEntry& e : FundEntries)
    for (size_t f = 0; f < e.Fields.size(); ++f) Put(bytes, 40 * static_cast<size_t>(e.Slot) - 1 + 4 * f, e.Fields[f]);
  WriteWhole(program / "INPTMP1", bytes);
}

}  // namespace
}  // namespace deriza

int main(int argc, char** argv) {
  using namespace deriza;
  if (argc != 3) {
    std::fprintf(stderr, "usage: make_sample_data <data-folder> <program-folder>\n");
    return 2;
  }
  const fs::path data = argv[1];
  const fs::path program = argv[2];
  const std::string folder = (data / "").string();  // DataFolder form: ends with the separator
  for (const fs::path& dir : {data, program}) {
    std::error_code ec;
    fs::create_directories(dir, ec);
    if (!fs::is_directory(dir, ec)) {
      std::fprintf(stderr, "make_sample_data: cannot make the folder %s\n", dir.string().c_str());
      return 1;
    }
  }

  const std::vector<Date> days = TradingDays();
  const std::vector<double> market = MarketPath(days);
  const std::array<std::vector<Group>, 3> groups = {GroupDays(days, PeriodDaily), GroupDays(days, PeriodWeekly),
                                                     GroupDays(days, PeriodMonthly)};
  const size_t dailyStart = groups[0].front().First;

  constexpr const char* CalendarNames[] = {"date.day", "date.wek", "date.mon"};
  for (int p = 0; p < 3; ++p) WriteCalendar(data / CalendarNames[p], days, groups[static_cast<size_t>(p)]);

  auto writeAll = [&](const Security& sec, const std::vector<DayBar>& bars) {
    for (int16_t period = PeriodDaily; period <= PeriodMonthly; ++period)
      WritePriceFile(folder, sec, period, bars, groups[static_cast<size_t>(period - 1)]);
  };
  for (const Security& m : Markets) writeAll(m, DayBars(m, days, market, dailyStart));
  writeAll({1014, "", "", 0, 0, 0, 0, None}, BreadthBars(market, true));
  writeAll({1015, "", "", 0, 0, 0, 0, None}, BreadthBars(market, false));
  for (const Security& s : Stocks) writeAll(s, DayBars(s, days, market, dailyStart));

  WriteHolidays(data);
  WriteIndexFiles(data);
  WriteEarnings(data);
  WriteUserStocks(data);
  WriteIndicatorNames(program);
  WriteMyFund(program);
  return Failed ? 1 : 0;
}
