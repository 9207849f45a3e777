#include "platform/format.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <algorithm>

namespace deriza {
namespace {

// A value as decimal digits: `digits` without leading zeros, the point after `pointPos` of them
// (pointPos may be <= 0 or beyond the digits).
struct Decimal {
  bool negative = false;
  std::string digits;  // significant digits, no leading or trailing zeros; empty for zero
  int pointPos = 0;
};

Decimal ToDecimal(double value, int significant) {
  Decimal d;
  if (!std::isfinite(value) || value == 0) return d;
  d.negative = value < 0;
  // A whole number of at most `significant` digits is its own digits: codes, counts and prices in
  // whole yen, which file names and windows print by the thousand, need no decimal conversion.
  double limit = 1;
  for (int k = 0; k < significant; ++k) limit *= 10;
  const double magnitude = std::fabs(value);
  if (magnitude < limit && magnitude == static_cast<double>(static_cast<int64_t>(magnitude))) {
    d.digits = std::to_string(static_cast<int64_t>(magnitude));
    d.pointPos = static_cast<int>(d.digits.size());
    while (d.digits.back() == '0') d.digits.pop_back();
    return d;
  }
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.*e", significant - 1, std::fabs(value));
  // buf: d.ddddde[+-]xx
  const char* e = std::strchr(buf, 'e');
  for (const char* c = buf; c < e; ++c)
    if (*c >= '0' && *c <= '9') d.digits.push_back(*c);
  d.pointPos = std::atoi(e + 1) + 1;
  while (!d.digits.empty() && d.digits.back() == '0') d.digits.pop_back();
  if (d.digits.empty()) d.negative = false;
  return d;
}

// Rounds to `decimals` places, half away from zero on the decimal digits.
void RoundDecimal(Decimal& d, int decimals) {
  const int keep = d.pointPos + decimals;
  if (static_cast<int>(d.digits.size()) <= keep) return;
  if (keep < 0) {
    d.digits.clear();
    d.negative = false;
    return;
  }
  const bool up = d.digits[static_cast<size_t>(keep)] >= '5';
  d.digits.resize(static_cast<size_t>(keep));
  if (up) {
    int i = keep - 1;
    while (i >= 0 && d.digits[static_cast<size_t>(i)] == '9') d.digits[static_cast<size_t>(i--)] = '0';
    if (i >= 0) {
      ++d.digits[static_cast<size_t>(i)];
    } else {
      d.digits.insert(d.digits.begin(), '1');
      ++d.pointPos;
    }
  }
  while (!d.digits.empty() && d.digits.back() == '0') d.digits.pop_back();
  if (d.digits.empty()) d.negative = false;
}

char DigitAt(const Decimal& d, int position) {  // position 0 = first digit before the point, -1 = next left
  const int index = d.pointPos - 1 - position;
  if (index < 0 || index >= static_cast<int>(d.digits.size())) return '0';
  return d.digits[static_cast<size_t>(index)];
}

bool IsPlaceholder(char c) { return c == '0' || c == '#'; }

// The text form of number-to-text conversion: up to `significant` digits, no trailing zeros,
// no zero before the point, E notation outside the fixed range.
std::string ShortText(double value, int significant) {
  Decimal d = ToDecimal(value, significant);
  if (d.digits.empty()) return "0";
  std::string out = d.negative ? "-" : "";
  const int n = static_cast<int>(d.digits.size());
  if (d.pointPos > significant || d.pointPos < -4) {
    out += d.digits.substr(0, 1);
    if (n > 1) out.append(".").append(d.digits, 1);
    const int exponent = d.pointPos - 1;
    char buf[16];
    std::snprintf(buf, sizeof buf, "E%c%02d", exponent < 0 ? '-' : '+', std::abs(exponent));
    return out + buf;
  }
  if (d.pointPos <= 0) return out.append(".").append(static_cast<size_t>(-d.pointPos), '0').append(d.digits);
  if (n <= d.pointPos) return out + d.digits + std::string(static_cast<size_t>(d.pointPos - n), '0');
  return out + d.digits.substr(0, static_cast<size_t>(d.pointPos)) + "." +
         d.digits.substr(static_cast<size_t>(d.pointPos));
}

}  // namespace

std::string FormatPattern(double value, std::string_view pattern) {
  const size_t point = pattern.find('.');
  const std::string_view intPart = pattern.substr(0, point);
  const std::string_view fracPart = point == std::string_view::npos ? std::string_view{} : pattern.substr(point + 1);

  int intPlaces = 0, intZeros = 0;  // intZeros: places from the first '0' to the point, always printed
  for (char c : intPart) {
    if (!IsPlaceholder(c)) continue;
    ++intPlaces;
    if (c == '0' && intZeros == 0) intZeros = 1;
    else if (intZeros > 0) ++intZeros;
  }
  int fracPlaces = 0, fracZeros = 0;  // fracZeros: places up to the last '0', always printed
  for (char c : fracPart) {
    if (!IsPlaceholder(c)) continue;
    ++fracPlaces;
    if (c == '0') fracZeros = fracPlaces;
  }

  Decimal d = ToDecimal(value, 15);
  RoundDecimal(d, fracPlaces);
  const int intDigits = d.digits.empty() ? 0 : std::max(0, d.pointPos);
  const int intShown = std::max(intDigits, intZeros);

  std::string out = d.negative ? "-" : "";
  int place = intPlaces - 1;  // position of the next integer placeholder, counted from the point
  bool first = true;
  for (char c : intPart) {
    if (!IsPlaceholder(c)) {
      out += c;
      continue;
    }
    if (first) {  // digits beyond the pattern's places go in front of the first one
      for (int p = intShown - 1; p > place; --p) out += DigitAt(d, p);
      first = false;
    }
    if (place < intShown) out += DigitAt(d, place);
    --place;
  }
  if (point == std::string_view::npos) return out;
  out += '.';
  int lastSignificant = 0;  // decimals that carry a digit of the value
  for (int k = 1; k <= fracPlaces; ++k)
    if (DigitAt(d, -k) != '0') lastSignificant = k;
  const int fracShown = std::max(lastSignificant, fracZeros);
  int k = 0;
  for (char c : fracPart) {
    if (!IsPlaceholder(c)) {
      out += c;
      continue;
    }
    ++k;
    if (k <= fracShown) out += DigitAt(d, -k);
  }
  return out;
}

std::string PlainNumber(float value) { return ShortText(value, 7); }
std::string PlainNumber(double value) { return ShortText(value, 15); }
std::string NumberText(float value) { return std::string(value < 0 ? "" : " ").append(PlainNumber(value)); }
std::string NumberText(double value) { return std::string(value < 0 ? "" : " ").append(PlainNumber(value)); }

double TextValue(std::string_view text) {
  std::string number;
  size_t i = 0;
  auto skipBlanks = [&] {
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
  };
  skipBlanks();
  if (i < text.size() && (text[i] == '-' || text[i] == '+')) number += text[i++];
  bool seenPoint = false, seenDigit = false;
  for (; i < text.size(); ++i) {
    const char c = text[i];
    if (c == ' ' || c == '\t') continue;  // blanks inside a number are passed over
    if (c >= '0' && c <= '9') {
      number += c;
      seenDigit = true;
    } else if (c == '.' && !seenPoint) {
      number += c;
      seenPoint = true;
    } else {
      break;
    }
  }
  if (seenDigit && i < text.size() && (text[i] == 'E' || text[i] == 'e' || text[i] == 'D' || text[i] == 'd')) {
    std::string exponent = "e";
    size_t j = i + 1;
    if (j < text.size() && (text[j] == '-' || text[j] == '+')) exponent += text[j++];
    const size_t digitsStart = j;
    while (j < text.size() && text[j] >= '0' && text[j] <= '9') exponent += text[j++];
    if (j > digitsStart) number += exponent;
  }
  if (!seenDigit) return 0;
  const double v = std::strtod(number.c_str(), nullptr);
  return std::isfinite(v) ? v : 0;
}

}  // namespace deriza
