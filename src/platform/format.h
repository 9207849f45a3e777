#pragma once
// Number texts as the windows and files show them.
#include <string>
#include <string_view>

namespace deriza {

// A digit pattern: '0' a digit always printed, '#' a digit printed only where significant,
// '.' the decimal point, any other character printed as it stands; integer digits beyond the
// pattern's places print in front. The last printed digit rounds half away from zero on the
// value's decimal form (15 significant digits).
std::string FormatPattern(double value, std::string_view pattern);

// Number-to-text conversion: a blank in front of a number that is not negative.
// A 32-bit value prints with at most 7 significant digits, a 64-bit one with at most 15,
// with no trailing zeros and no leading zero before the point (" .5", "-.25").
std::string NumberText(float value);
std::string NumberText(double value);

// The same texts without the leading blank: numbers formatted without a pattern or joined
// into a message.
std::string PlainNumber(float value);
std::string PlainNumber(double value);

// The numeric value at the start of a text, as a typed-in field is read: leading blanks skipped,
// an optional sign, digits with at most one point, an optional exponent; anything else ends the
// number, and a text with no number gives 0.
double TextValue(std::string_view text);

}  // namespace deriza
