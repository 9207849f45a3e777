#include "platform/ui/message_lines.h"

#include <algorithm>
#include <cstddef>
#include <tuple>
#include <utility>

namespace deriza {

namespace {

// Japanese line breaking: characters that never begin a line (closing brackets and quotes,
// punctuation, small kana, the prolonged sound mark, iteration marks, dashes and ellipses) ...
constexpr std::u32string_view kNoLineStart =
    U"、。，．・：；？！゛゜ヽヾゝゞ々〻ー‐゠–〜～…‥"
    U"）］｝」』】〕〉》〙〗〟’”｠»"
    U"ぁぃぅぇぉっゃゅょゎゕゖァィゥェォッャュョヮヵヶㇰㇱㇲㇳㇴㇵㇶㇷㇸㇹㇺㇻㇼㇽㇾㇿ"
    U"｡｣､･ｧｨｩｪｫｬｭｮｯｰﾞﾟ"
    U")]},.:;!?%";
// ... and that never end one (opening brackets and quotes).
constexpr std::u32string_view kNoLineEnd = U"（［｛「『【〔〈《〘〖〝‘“｟«｢([{";
// A line ends best after these, after a blank or after a path.
constexpr std::u32string_view kBreakAfter = U"、。，．：；！？､｡";
// A path begins with "/" (or "~/") at the start of a line or after one of these, or a blank.
constexpr std::u32string_view kBeforePath = U"：:＝=「『（(\"'";
// The closing bracket that ends a path opened by a bracket or quote.
struct Pair {
  char32_t Open, Close;
};
constexpr Pair kPathBrackets[] = {{U'「', U'」'}, {U'『', U'』'}, {U'（', U'）'},
                                  {U'(', U')'},   {U'"', U'"'},   {U'\'', U'\''}};

constexpr std::string_view kEllipsis = "…";

// The costs that choose among the layouts with the fewest lines, in fractions of the line width.
constexpr double kBreakElsewhere = 0.25;  // a break that is not after punctuation, a blank or a path
constexpr double kShortLastLine = 0.3;    // a last line shorter than this ...
constexpr double kShortLastWeight = 2;    // ... costs this times what it lacks

bool In(std::u32string_view set, char32_t c) {
  return set.find(c) != std::u32string_view::npos;
}

struct CodePoint {
  char32_t C;
  size_t Begin, End;  // its bytes
};

// The code points of UTF-8 text; a byte that begins no valid sequence stands for itself as U+FFFD.
std::vector<CodePoint> Decode(std::string_view s) {
  std::vector<CodePoint> out;
  for (size_t i = 0; i < s.size();) {
    const auto byte = [&](size_t k) { return static_cast<unsigned char>(s[k]); };
    const unsigned char lead = byte(i);
    const size_t length = lead < 0x80           ? 1
                          : (lead >> 5) == 0x6  ? 2
                          : (lead >> 4) == 0xE  ? 3
                          : (lead >> 3) == 0x1E ? 4
                                                : 0;
    bool valid = length > 0 && i + length <= s.size();
    for (size_t k = 1; valid && k < length; ++k) valid = (byte(i + k) & 0xC0) == 0x80;
    if (!valid) {
      out.push_back({U'\uFFFD', i, i + 1});
      ++i;
      continue;
    }
    char32_t c = length == 1 ? lead : lead & (0x7F >> length);
    for (size_t k = 1; k < length; ++k) c = c << 6 | (byte(i + k) & 0x3F);
    out.push_back({c, i, i + length});
    i += length;
  }
  return out;
}

bool IsBlank(char32_t c) {
  return c == U' ' || c == U'\t' || c == U'\u3000';
}
bool IsAsciiWord(char32_t c) {
  return c > U' ' && c < 0x7F;
}
// Marks that belong to the character before them (combining accents, kana voicing, variation selectors).
bool IsMark(char32_t c) {
  return (c >= 0x300 && c <= 0x36F) || c == 0x3099 || c == 0x309A || (c >= 0xFE00 && c <= 0xFE0F);
}

enum class PieceKind { Character, Word, Path, Blank };

// The units that lines are made of: one character, an ASCII word, a path or a run of blanks.
struct Piece {
  std::string Text;
  PieceKind Kind;
  char32_t First, Last;
  double Width = 0;
};

bool StartsPath(const std::vector<CodePoint>& cps, size_t k) {
  const char32_t c = cps[k].C;
  const bool slash = c == U'/' || (c == U'~' && k + 1 < cps.size() && cps[k + 1].C == U'/');
  return slash && (k == 0 || IsBlank(cps[k - 1].C) || In(kBeforePath, cps[k - 1].C));
}

size_t PathEnd(const std::vector<CodePoint>& cps, size_t k) {
  if (k > 0)
    for (const Pair& p : kPathBrackets)
      if (cps[k - 1].C == p.Open)
        for (size_t i = k + 1; i < cps.size(); ++i)
          if (cps[i].C == p.Close) return i;
  return cps.size();
}

// The pieces of one line of the text, their widths not yet measured.
std::vector<Piece> Pieces(std::string_view line) {
  const std::vector<CodePoint> cps = Decode(line);
  std::vector<Piece> pieces;
  for (size_t k = 0; k < cps.size();) {
    const char32_t c = cps[k].C;
    size_t end = k + 1;
    PieceKind kind = PieceKind::Character;
    const auto extend = [&](auto belongs) {
      while (end < cps.size() && belongs(cps[end].C)) ++end;
    };
    if (IsBlank(c)) {
      kind = PieceKind::Blank;
      extend(IsBlank);
    } else if (StartsPath(cps, k)) {
      kind = PieceKind::Path;
      end = PathEnd(cps, k);
    } else if (IsAsciiWord(c)) {
      kind = PieceKind::Word;
      extend(IsAsciiWord);
    } else {
      extend(IsMark);
    }
    Piece piece{std::string(), kind, c, 0};
    if (kind == PieceKind::Path || kind == PieceKind::Word) {
      // A path or word takes along the brackets and punctuation that may not be parted from it.
      extend([](char32_t next) { return In(kNoLineStart, next); });
      while (!pieces.empty() && pieces.back().Kind == PieceKind::Character &&
             In(kNoLineEnd, pieces.back().Last)) {
        piece.Text.insert(0, pieces.back().Text);
        piece.First = pieces.back().First;
        pieces.pop_back();
      }
    }
    piece.Text += line.substr(cps[k].Begin, cps[end - 1].End - cps[k].Begin);
    piece.Last = cps[end - 1].C;
    pieces.push_back(std::move(piece));
    k = end;
  }
  return pieces;
}

double WidthOf(const TextMetrics& metrics, const Font& font, std::string_view text) {
  return metrics.Measure(font, text).Width;
}

// The text with as many of its characters as fit `width`: the first half and the last, "…" between.
std::string ShortenedInTheMiddle(std::string_view text, double width, const TextMetrics& metrics,
                                 const Font& font) {
  const std::vector<CodePoint> cps = Decode(text);
  const auto byteAt = [&](size_t k) { return k < cps.size() ? cps[k].Begin : text.size(); };
  const auto keeping = [&](size_t kept) {
    const size_t head = kept / 2, tail = kept - head;
    return std::string(text.substr(0, byteAt(head))) + std::string(kEllipsis) +
           std::string(text.substr(byteAt(cps.size() - tail)));
  };
  size_t fits = 0, tooWide = cps.size();  // the whole text is too wide
  while (tooWide - fits > 1) {
    const size_t mid = fits + (tooWide - fits) / 2;
    if (WidthOf(metrics, font, keeping(mid)) <= width)
      fits = mid;
    else
      tooWide = mid;
  }
  return keeping(fits);
}

// Where a line may end: between pieces, never before a blank (it stays at the end of the line and
// is not shown there), and against the Japanese rules only where nothing else fits.
enum class Break { Never, Fine, AgainstTheRules };

// Breaks against the rules as few as can be, then the fewest lines, then the lowest cost.
struct Layout {
  bool Reached = false;
  int AgainstTheRules = 0, Lines = 0;
  double Cost = 0;
  size_t From = 0;  // where its last line begins
  bool operator<(const Layout& o) const {
    return std::tuple(AgainstTheRules, Lines, Cost) < std::tuple(o.AgainstTheRules, o.Lines, o.Cost);
  }
};

double Square(double v) {
  return v * v;
}

// The pieces (at least one) in the best layout of lines within `width`.
std::vector<std::string> Wrap(const std::vector<Piece>& pieces, double width) {
  const size_t m = pieces.size();
  const auto breakAt = [&](size_t j) {  // between pieces j - 1 and j
    if (j == 0 || j == m) return Break::Fine;
    const Piece &before = pieces[j - 1], &after = pieces[j];
    if (after.Kind == PieceKind::Blank) return Break::Never;
    return In(kNoLineStart, after.First) || In(kNoLineEnd, before.Last) ? Break::AgainstTheRules
                                                                        : Break::Fine;
  };
  const auto goodBreak = [&](size_t j) {
    const Piece& before = pieces[j - 1];
    return before.Kind == PieceKind::Path || before.Kind == PieceKind::Blank || In(kBreakAfter, before.Last);
  };
  std::vector<double> sum(m + 1, 0);
  for (size_t k = 0; k < m; ++k) sum[k + 1] = sum[k] + pieces[k].Width;

  std::vector<Layout> best(m + 1);
  best[0].Reached = true;
  for (size_t j = 1; j <= m; ++j) {
    const Break end = breakAt(j);
    if (end == Break::Never) continue;
    const double dropped = j < m && pieces[j - 1].Kind == PieceKind::Blank ? pieces[j - 1].Width : 0;
    for (size_t i = j; i-- > 0;) {
      const double w = sum[j] - sum[i] - dropped;
      if (w > width && j - i > 1) break;
      if (breakAt(i) == Break::Never || !best[i].Reached) continue;
      const double fill = std::min(1.0, w / width);
      const double cost = j < m   ? Square(1 - fill) + (goodBreak(j) ? 0 : kBreakElsewhere)
                          : i > 0 ? kShortLastWeight * std::max(0.0, kShortLastLine - fill)
                                  : 0;
      const Layout candidate{true, best[i].AgainstTheRules + (end == Break::AgainstTheRules),
                             best[i].Lines + 1, best[i].Cost + cost, i};
      if (!best[j].Reached || candidate < best[j]) best[j] = candidate;
    }
  }
  std::vector<std::string> lines;
  for (size_t j = m; j > 0; j = best[j].From) {
    std::string line;
    const size_t end = j < m && pieces[j - 1].Kind == PieceKind::Blank ? j - 1 : j;
    for (size_t k = best[j].From; k < end; ++k) line += pieces[k].Text;
    lines.push_back(std::move(line));
  }
  std::reverse(lines.begin(), lines.end());
  return lines;
}

// The lines of the text as the Qt view separates them: CR LF, then LF CR, then a lone CR, and LF.
std::vector<std::string> TextLines(std::string_view text) {
  std::string s(text);
  const auto replace = [&s](std::string_view from) {
    for (size_t at = 0; (at = s.find(from, at)) != std::string::npos; ++at) s.replace(at, from.size(), "\n");
  };
  replace("\r\n");
  replace("\n\r");
  replace("\r");
  std::vector<std::string> lines;
  for (size_t from = 0;;) {
    const size_t end = s.find('\n', from);
    lines.push_back(s.substr(from, end == std::string::npos ? std::string::npos : end - from));
    if (end == std::string::npos) return lines;
    from = end + 1;
  }
}

}  // namespace

std::vector<std::string> MessageLines(std::string_view text, const TextMetrics& metrics, const Font& font,
                                      const MessageRoom& room) {
  std::vector<std::vector<Piece>> paragraphs;
  double widest = 0;
  for (const std::string& line : TextLines(text)) {
    std::vector<Piece> pieces = Pieces(line);
    for (Piece& p : pieces) {
      p.Width = WidthOf(metrics, font, p.Text);
      if (p.Width > room.MaxWidth && p.Kind != PieceKind::Character) {
        p.Text = ShortenedInTheMiddle(p.Text, room.MaxWidth, metrics, font);
        p.Width = WidthOf(metrics, font, p.Text);
      }
      widest = std::max(widest, p.Width);
    }
    paragraphs.push_back(std::move(pieces));
  }
  // The box is as wide as its widest unit needs, within the room.
  const double width = std::max(1.0, std::min(room.MaxWidth, std::max(room.Width, widest)));
  std::vector<std::string> lines;
  for (const std::vector<Piece>& pieces : paragraphs) {
    if (pieces.empty()) {
      lines.emplace_back();
      continue;
    }
    for (std::string& l : Wrap(pieces, width)) lines.push_back(std::move(l));
  }
  const size_t most = static_cast<size_t>(std::max(1, room.MaxLines));
  if (lines.size() > most) {
    lines.resize(most - 1);
    lines.emplace_back(kEllipsis);
  }
  return lines;
}

}  // namespace deriza
