/*
 * Converts text between UTF-8 and code page 932 and trims, narrows, cuts and pads it. A display
 * column is one CP932 byte, so a full-width character takes two. Cutting and padding go through
 * CP932 and back, so a character it lacks comes back as "?".
 */
#include "platform/text.h"

#include <iconv.h>

#include <cerrno>

namespace deriza {
namespace {

// One iconv conversion; an input sequence the target cannot take is replaced and skipped.
std::string Convert(const char* to, const char* from, std::string_view in, std::string_view replacement,
                    size_t skipBytes) {
  iconv_t cd = iconv_open(to, from);
  // Without a converter the input is returned unchanged.
  if (cd == reinterpret_cast<iconv_t>(-1)) return std::string(in);
  std::string out;
  out.reserve(in.size() * 2);
  char* src = const_cast<char*>(in.data());
  size_t srcLeft = in.size();
  char buffer[256];
  while (srcLeft > 0) {
    char* dst = buffer;
    size_t dstLeft = sizeof buffer;
    const size_t rc = iconv(cd, &src, &srcLeft, &dst, &dstLeft);
    out.append(buffer, static_cast<size_t>(dst - buffer));
    if (rc != static_cast<size_t>(-1)) continue;
    // The buffer is full; iconv has already moved `src` on, so the next round continues from
    // there.
    if (errno == E2BIG) continue;
    // EILSEQ or EINVAL: replace the offending character and go on after it.
    out.append(replacement);
    size_t skip = skipBytes;
    // A four-byte emoji is skipped as a whole and gives one "?", not four.
    if (skipBytes == 0) {  // a UTF-8 sequence: skip its lead byte and continuation bytes
      skip = 1;
      while (skip < srcLeft && (static_cast<unsigned char>(src[skip]) & 0xC0) == 0x80) ++skip;
    }
    if (skip > srcLeft) skip = srcLeft;
    src += skip;
    srcLeft -= skip;
  }
  iconv(cd, nullptr, nullptr, nullptr, nullptr);
  iconv_close(cd);
  return out;
}

// Bytes A1 to DF lie between the ranges: half-width katakana, one byte each.
bool IsCp932LeadByte(unsigned char c) { return (c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC); }

}  // namespace

std::string Utf8ToCp932(std::string_view utf8) { return Convert("CP932", "UTF-8", utf8, "?", 0); }

std::string Cp932ToUtf8(std::string_view cp932) {
  return Convert("UTF-8", "CP932", cp932, "\xEF\xBF\xBD", 1);
}

std::string_view TrimBlanks(std::string_view text) {
  const auto first = text.find_first_not_of(" \t");
  if (first == std::string_view::npos) return {};
  // A non-blank exists here, so the second search cannot fail. The result is a view into the
  // caller's text.
  return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

std::string HalfWidthAscii(std::string_view utf8) {
  constexpr char32_t FullWidthFirst = 0xFF01, FullWidthLast = 0xFF5E, FullWidthOffset = 0xFEE0;
  constexpr char32_t IdeographicSpace = 0x3000, MinusSign = 0x2212;
  std::string out;
  out.reserve(utf8.size());
  for (size_t i = 0; i < utf8.size(); ++i) {
    const auto byte = [&](size_t k) { return static_cast<unsigned char>(utf8[i + k]); };
    // Every character folded here is a three-byte sequence 1110xxxx 10xxxxxx 10xxxxxx.
    if ((byte(0) & 0xF0) == 0xE0 && i + 2 < utf8.size() && (byte(1) & 0xC0) == 0x80 &&
        (byte(2) & 0xC0) == 0x80) {
      const char32_t c =
          char32_t(byte(0) & 0x0F) << 12 | char32_t(byte(1) & 0x3F) << 6 | char32_t(byte(2) & 0x3F);
      char ascii = 0;
      // U+FF21, full-width A, minus 0xFEE0 is 0x41, "A".
      if (c >= FullWidthFirst && c <= FullWidthLast) ascii = static_cast<char>(c - FullWidthOffset);
      if (c == IdeographicSpace) ascii = ' ';
      if (c == MinusSign) ascii = '-';
      if (ascii) {
        out += ascii;
        // The loop's own increment adds the third byte.
        i += 2;
        continue;
      }
    }
    out += utf8[i];
  }
  return out;
}

int DisplayColumns(std::string_view utf8) { return static_cast<int>(Utf8ToCp932(utf8).size()); }

std::string CutToColumns(std::string_view utf8, int columns) {
  const std::string sjis = Utf8ToCp932(utf8);
  size_t end = 0;
  while (end < sjis.size()) {
    const size_t width = IsCp932LeadByte(static_cast<unsigned char>(sjis[end])) ? 2 : 1;
    // Stops before a character that would be split: a full-width one does not fit into one
    // remaining column. Negative widths count as 0.
    if (end + width > static_cast<size_t>(columns < 0 ? 0 : columns)) break;
    end += width;
  }
  return Cp932ToUtf8(std::string_view(sjis).substr(0, end));
}

std::string PadToColumns(std::string_view utf8, int columns) {
  std::string cut = CutToColumns(utf8, columns);
  const int used = DisplayColumns(cut);
  // The cut may end a column short: two full-width characters at width 3 give one character and
  // one space.
  if (used < columns) cut.append(static_cast<size_t>(columns - used), ' ');
  return cut;
}

}  // namespace deriza
