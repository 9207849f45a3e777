#pragma once
// Text at the file boundary: the program works in UTF-8, the suite's files are CP932.
// Display widths count CP932 bytes: one column for ASCII and half-width katakana, two for full-width.
#include <string>
#include <string_view>

namespace deriza {

// Characters that CP932 cannot hold become '?'; the conversion never throws.
std::string Utf8ToCp932(std::string_view utf8);
// Bytes that are not valid CP932 become U+FFFD.
std::string Cp932ToUtf8(std::string_view cp932);

// The text without the blanks and tabs at either end.
std::string_view TrimBlanks(std::string_view text);

// The text with the full-width forms of ASCII characters (U+FF01 to U+FF5E: "２８０００．５", "－", "＋"),
// the ideographic space and the minus sign U+2212 as their ASCII characters, as a Japanese input
// method types a number in full-width mode; every other character stays as it is.
std::string HalfWidthAscii(std::string_view utf8);

// Columns that a UTF-8 text takes in CP932.
int DisplayColumns(std::string_view utf8);
// Cuts to at most `columns` without splitting a double-byte character.
std::string CutToColumns(std::string_view utf8, int columns);
// Cuts to `columns`, then pads with single-byte blanks to exactly `columns`.
std::string PadToColumns(std::string_view utf8, int columns);

}  // namespace deriza
