// The lines a message box shows: short texts as they are, long lines wrapped in the Japanese way,
// over-long paths and words shortened in the middle, and never more lines than the screen holds.
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "platform/ui/message_lines.h"

namespace deriza {
namespace {

using Lines = std::vector<std::string>;

// 8 pixels a column: a full-width character is 16 pixels wide.
const FixedTextMetrics kMetrics(8, 16);

Lines Shown(std::string_view text, MessageRoom room) {
  return MessageLines(text, kMetrics, {}, room);
}
double Width(std::string_view text) {
  return kMetrics.Measure({}, text).Width;
}

constexpr std::string_view kNotFound = "ファイルが見つかりません：";
const std::string kDamaged = "3本目の足のデータが正しくないため、データのない足として扱います。";

TEST(MessageLines, TextsThatFitShowAsTheyAreOneLineForEachLineOfTheText) {
  const struct {
    std::string_view Text;
    Lines Expected;
  } cases[] = {
      {"銘柄を選択して下さい", {"銘柄を選択して下さい"}},
      {"", {""}},
      {"プログラム「QzChart」を起動できません。\r\nインストールされ、PATH "
       "の通ったフォルダーにあるか確かめてください。",
       {"プログラム「QzChart」を起動できません。",
        "インストールされ、PATH の通ったフォルダーにあるか確かめてください。"}},
      {"次のデータに問題があります。\r\n\r\nファイルが見つかりません：/data/holidays",
       {"次のデータに問題があります。", "", "ファイルが見つかりません：/data/holidays"}},
      {"ファイルが見つかりません\n\r再入力して下さい。", {"ファイルが見つかりません", "再入力して下さい。"}},
      {"一\n二\r三\r\n", {"一", "二", "三", ""}},
      {"  字下げと行末の空白  ", {"  字下げと行末の空白  "}},
  };
  for (const auto& c : cases) EXPECT_EQ(Shown(c.Text, {600, 800, 50}), c.Expected) << c.Text;
}

// The damaged-file line no longer leaves "す。" alone, whatever the width of the box between the
// width that holds its first half and the width that nearly holds all of it.
TEST(MessageLines, ALongSentenceBreaksAfterItsCommaNotBeforeItsLastCharacters) {
  for (double width : {288.0, 320.0, 400.0, 440.0, 480.0, 512.0}) {
    EXPECT_EQ(Shown(kDamaged, {width, 800, 50}),
              (Lines{"3本目の足のデータが正しくないため、", "データのない足として扱います。"}))
        << width;
  }
}

// Whatever is wrapped: every character is shown in its order, no line is wider than the box, no
// line begins with closing punctuation, a small kana or the prolonged sound mark, none ends with an
// opening bracket, and the last line of a wrapped line is not a stub.
TEST(MessageLines, WrappedLinesKeepTheJapaneseRules) {
  const struct {
    std::string Text;
    double Width;
  } cases[] = {
      {"データのない足として扱います。", 224},
      {"データのない足として扱います。", 232},
      {"ファイル「QZTOTAL.FLG」に書き込めないため、「QzChart」を起動できません。", 200},
      {"チャートのデータはシュッコウ前のショウケンコードでキャッシュされています。", 150},
      {"上昇中ですが天井は間近です。あまり欲をかくとミルネにしかられますよ。売り場を探しておきましょう。",
       300},
      {"日足の最後の足（300本目）の終値が価格ではありません（0以下か、数でない値）", 260},
      {"ーーーーーーーーーーーーーーーーーーーーーーーー", 100},  // no break keeps the rules: break anyway
      {kDamaged, 512},
  };
  const std::string_view noStart[] = {"、", "。", "：", "」", "）", "ー", "っ",
                                      "ゃ", "ょ", "ッ", "ャ", "ョ", "ァ"};
  const std::string_view noEnd[] = {"「", "（"};
  for (const auto& c : cases) {
    const Lines lines = Shown(c.Text, {c.Width, c.Width, 50});
    ASSERT_GT(lines.size(), 1u) << c.Text << " at " << c.Width;
    std::string joined;
    for (const std::string& line : lines) {
      joined += line;
      EXPECT_LE(Width(line), c.Width) << line;
      if (c.Text.starts_with("ーー")) continue;
      for (std::string_view mark : noStart) EXPECT_FALSE(line.starts_with(mark)) << line;
      for (std::string_view mark : noEnd) EXPECT_FALSE(line.ends_with(mark)) << line;
    }
    EXPECT_EQ(joined, c.Text);
    EXPECT_GE(Width(lines.back()), c.Width / 4) << c.Text << " at " << c.Width << ": " << lines.back();
  }
}

// A path is one unit: it moves to a line of its own rather than break, and one wider than the box
// keeps its start and its end around "…". A word of digits is kept the same way.
TEST(MessageLines, APathOrWordWiderThanTheBoxIsShortenedInTheMiddle) {
  const std::string longFolder = "/" + std::string(4259, 'a') + "/";
  const std::string longPath = longFolder + "holidays";
  const std::string japanesePath = "/home/山田 太郎/株価データ/d1/d1004";
  const std::string bracketed = "/home/yamada/" + std::string(30, 'b') + "/Driver";
  const struct {
    std::string Text;
    MessageRoom Room;
    Lines Expected;
  } cases[] = {
      {std::string(kNotFound) + "/data/d1/d1004",
       {400, 800, 50},
       {std::string(kNotFound) + "/data/d1/d1004"}},
      {std::string(kNotFound) + japanesePath, {300, 800, 50}, {std::string(kNotFound), japanesePath}},
      // 100 columns: 49 characters either side of "…", the file name among the last.
      {std::string(kNotFound) + longPath,
       {400, 800, 50},
       {std::string(kNotFound), "/" + std::string(48, 'a') + "…" + std::string(40, 'a') + "/holidays"}},
      // The brackets stay with their path.
      {"ファイル「" + bracketed + "」に書き込めません。",
       {300, 800, 50},
       {"ファイル", "「" + bracketed + "」", "に書き込めません。"}},
      {"入力された値は桁が多すぎて表示できません：" + std::string(3000, '9'),
       {400, 400, 50},
       {"入力された値は桁が多すぎて表示できません：", std::string(24, '9') + "…" + std::string(24, '9')}},
      // The box is as wide as its widest path: other lines wrap only past that width.
      {std::string(kNotFound) + "/" + std::string(74, 'c') + "\r\n" + kDamaged,
       {400, 800, 50},
       {std::string(kNotFound), "/" + std::string(74, 'c'), kDamaged}},
  };
  for (const auto& c : cases) EXPECT_EQ(Shown(c.Text, c.Room), c.Expected) << c.Text.substr(0, 200);
}

TEST(MessageLines, LinesPastTheScreenEndInAnEllipsis) {
  std::string text;
  Lines first;
  for (int i = 0; i < 120; ++i) {
    first.push_back(std::string(kNotFound) + "/data/d1/d" + std::to_string(1300 + i));
    text += first.back() + "\r\n";
  }
  Lines expected(first.begin(), first.begin() + 9);
  expected.push_back("…");
  EXPECT_EQ(Shown(text, {400, 800, 10}), expected);
  // The option window's not-found message with a folder of 4261 characters: three paths, three lines.
  const std::string folder = "/" + std::string(4259, 'k') + "/";
  std::string notFound = "次のデータに問題があります。";
  for (const char* file : {"holidays", "d1/d1004", "w1/w1004"})
    notFound += "\r\n\r\n" + std::string(kNotFound) + folder + file + "\r\n表示できない項目：" + file;
  const Lines lines = Shown(notFound, {400, 800, 50});
  EXPECT_EQ(lines.size(), 13u);
  for (const std::string& line : lines) EXPECT_LE(Width(line), 800) << line;
}

}  // namespace
}  // namespace deriza
