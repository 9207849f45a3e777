// The volume's one-decimal rounding against its definition, the text form: "########.#" formatted and
// read back. Every double must come out bit for bit the same.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "marketdata/bar_store.h"
#include "platform/format.h"

namespace deriza {
namespace {

double TextForm(double v) {
  return TextValue(FormatPattern(v, "########.#"));
}

// The first value of `values` whose rounding differs from the text form, with both results.
std::string FirstDifference(const std::vector<double>& values) {
  for (const double v : values) {
    const double fast = RoundVolume(v), text = TextForm(v);
    if (std::bit_cast<uint64_t>(fast) != std::bit_cast<uint64_t>(text)) {
      char buf[160];
      std::snprintf(buf, sizeof buf, "%.17g (%a): %.17g, text form %.17g", v, v, fast, text);
      return buf;
    }
  }
  return {};
}

// v and its float neighbours up to `steps` away on either side, with their negatives.
void AddWithNeighbours(std::vector<double>& out, double v, int steps = 3) {
  double down = v, up = v;
  out.push_back(v);
  for (int k = 0; k < steps; ++k) {
    down = std::nextafter(down, -INFINITY);
    up = std::nextafter(up, INFINITY);
    out.push_back(down);
    out.push_back(up);
  }
  const size_t end = out.size();
  for (size_t i = end - static_cast<size_t>(2 * steps + 1); i < end; ++i) out.push_back(-out[i]);
}

double Decimal(const std::string& text) {
  return std::strtod(text.c_str(), nullptr);
}

TEST(VolumeRoundingTest, KnownValues) {
  struct Case {
    double Stored, Read;
  };
  const Case cases[] = {
      {1234.56, 1234.6},
      {1234.45, 1234.5},
      {1234.25, 1234.3},  // halves round away from zero
      {1234.75, 1234.8},
      {-1234.45, -1234.5},
      {0.05, 0.1},
      {0.049999999999999996, 0.1},  // below 0.05, but its 15 digits are 0.05
      {0.04, 0},
      {0.0099, 0},
      {-0.04, 0},
      {99999999.96, 100000000},
      {12345678901234.25, 12345678901234.2},
      {12345678901234.75, 12345678901234.8},  // a tie at the 15th digit goes to the even one
      {123456789012345.5, 123456789012346},
      {999999999999999.9, 1e15},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(RoundVolume(c.Stored), c.Read) << c.Stored;
    EXPECT_EQ(std::bit_cast<uint64_t>(RoundVolume(c.Stored)), std::bit_cast<uint64_t>(TextForm(c.Stored)))
        << c.Stored;
  }
  EXPECT_FALSE(std::signbit(RoundVolume(-0.0)));
  EXPECT_FALSE(std::signbit(RoundVolume(-0.04)));
}

// Halves at the second decimal, values a hair below them that the 15 digits lift onto the half, ties
// at the 15th digit, powers of two and ten, the ends of the fast range and beyond it.
TEST(VolumeRoundingTest, AdversarialValuesMatchTheTextForm) {
  std::vector<double> values;
  // w.d5 and values a hair either side of it, with whole parts of up to 14 digits.
  std::vector<std::string> wholes = {"0"};
  for (size_t length = 1; length <= 14; ++length)
    for (const std::string& w : {std::string("12345678901234").substr(0, length), std::string(length, '9'),
                                 "1" + std::string(length - 1, '0')})
      wholes.push_back(w);
  for (const std::string& whole : wholes)
    for (const char* tenth : {"0", "4", "5", "9"})
      for (const char* tail : {"5", "49999999999", "4999999999999999", "500000000001", "45", "55"})
        AddWithNeighbours(values, Decimal(whole + "." + tenth + tail));
  for (const double v : {0.01, 0.04, 0.045, 0.05, 0.095, 0.1, 0.15}) AddWithNeighbours(values, v, 8);
  for (int decade = -3; decade <= 16; ++decade) AddWithNeighbours(values, std::pow(10.0, decade), 4);
  // Ties of the 15-digit rounding: 16 significant digits ending in 5 that the double holds exactly.
  for (const double whole : {12345678901234.0, 10000000000000.0, 99999999999999.0, 123456789012345.0,
                             999999999999999.0, 4503599627370495.0}) {
    for (const double frac : {0.125, 0.25, 0.375, 0.5, 0.625, 0.75, 0.875})
      AddWithNeighbours(values, whole + frac);
  }
  for (int e = -1074; e <= 1023; ++e) AddWithNeighbours(values, std::ldexp(1.0, e), 2);
  for (const double v :
       {16777216.0, 9007199254740992.0, 1e15, 1e16, 1e22, 1e300, std::numeric_limits<double>::max(),
        std::numeric_limits<double>::min(), std::numeric_limits<double>::denorm_min(), 0.0,
        std::numeric_limits<double>::infinity()})
    AddWithNeighbours(values, v, 6);
  values.push_back(std::numeric_limits<double>::quiet_NaN());
  EXPECT_EQ(FirstDifference(values), "") << values.size() << " values";
}

TEST(VolumeRoundingTest, RandomSweepMatchesTheTextForm) {
  std::mt19937_64 random(20260105);
  std::vector<double> values;
  // Binary values of every exponent of the fast range and a little beyond.
  std::uniform_int_distribution<int> exponent(-12, 56);
  for (int k = 0; k < 150000; ++k) {
    const double unit = std::bit_cast<double>((random() >> 12) | (uint64_t{1023} << 52)) - 1;  // [0, 1)
    values.push_back(std::ldexp(1 + unit, exponent(random)) * (k % 2 ? -1 : 1));
  }
  // Decimals with one to three places, as share counts with fractions are written.
  std::uniform_int_distribution<int> places(1, 3), magnitude(0, 14);
  for (int k = 0; k < 150000; ++k) {
    const double scale = std::pow(10.0, magnitude(random));
    const int p = places(random);
    const double units = std::floor(std::ldexp(double(random() >> 11), -53) * scale * std::pow(10.0, p));
    char text[64];
    std::snprintf(text, sizeof text, "%.0fe-%d", units, p);
    values.push_back(Decimal(text));
  }
  // Any bit pattern at all.
  for (int k = 0; k < 20000; ++k) values.push_back(std::bit_cast<double>(random()));
  EXPECT_EQ(FirstDifference(values), "") << values.size() << " values";
}

}  // namespace
}  // namespace deriza
