/*
 * Checks how a trend score is turned into advice text, from single flags up to the finished box.
 * Two successive values of the score and its smoothing give flags, the flags give one AdviceState,
 * and that state with the latest score (for stocks also the peak count) selects four lines from
 * the stock or index table. Lines are compared with their padding, so one blank too many is a
 * failure. Two sweeps search the tables for scores without advice and for texts too wide. The box
 * tests pass whole arrays and check which bars are read and how header and lines are joined.
 */
#include "trendscore/advice.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "platform/text.h"
#include "trendscore/advice_tables.h"

namespace deriza {
namespace {

std::string Blanks(int n) {
  return std::string(static_cast<size_t>(n), ' ');
}
// The ideographic space takes two columns and more than one byte in a narrow string, so it is
// appended as a string; the fill constructor in Blanks takes a single char.
std::string FullWidth(int n) {
  std::string out;
  for (int k = 0; k < n; ++k) out += "\u3000";
  return out;
}

// Listed by hand: a state added to AdviceState must be added here too, or the sweep over scores
// and states passes without trying it.
constexpr AdviceState AllStates[] = {AdviceState::CrossDown,   AdviceState::RiseSlowing, AdviceState::CrossUp,
                                     AdviceState::FallSlowing, AdviceState::Rising,      AdviceState::Falling,
                                     AdviceState::Turning};

// ---- Flags and states ----

TEST(AdviceState, FirstRuleThatHoldsOnTheLastTwoBars) {
  const float justAbove2 = std::nextafter(2.0f, 3.0f);
  const struct {
    // Prev is the bar before, the others the latest bar. In the first case 60 is above 55 and then
    // 50 is below 52: the score crosses down, and that outranks the fact that both values fell and
    // the gap shrank.
    float sPrev, s, mPrev, m;
    AdviceState expected;
  } cases[] = {
      {60, 50, 55, 52, AdviceState::CrossDown},
      {40, 50, 45, 47, AdviceState::CrossUp},
      {60, 62, 50, 55, AdviceState::RiseSlowing},  // gap 10 -> 7
      {60, 66, 50, 52, AdviceState::Rising},       // gap 10 -> 14
      {60, 62, 50, 52, AdviceState::Rising},       // gap unchanged is not slowing
      {40, 38, 50, 45, AdviceState::FallSlowing},  // gap 10 -> 7
      {40, 30, 50, 48, AdviceState::Falling},
      {60, 60, 50, 52, AdviceState::Turning},  // score unchanged
      {60, 62, 50, 50, AdviceState::Turning},  // smoothing unchanged
      {40, 42, 50, 51, AdviceState::Turning},  // both rise, score below its smoothing
      {60, 58, 50, 49, AdviceState::Turning},  // both fall, score above its smoothing
      {50, 55, 50, 52, AdviceState::Rising},   // from equal values up: not a crossing
      {50, 45, 50, 48, AdviceState::Falling},  // from equal values down: not a crossing
      {60, 50, 55, 50, AdviceState::Turning},  // ends on the smoothing: not a crossing
      // 12 - 2.00000024 is below 10 in 64 bits but rounds to 10 in 32: the gap has not shrunk.
      {11, 12, 1, justAbove2, AdviceState::Rising},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ChooseAdviceState(CalcAdviceFlags(c.sPrev, c.s, c.mPrev, c.m)), c.expected)
        << c.sPrev << " " << c.s << " " << c.mPrev << " " << c.m;
  }
}

TEST(AdviceState, FlagsAreOneOrTwoByDirectionAndZeroWhenEqual) {
  // The score goes from 5 below its smoothing to 3 above it. The gap flag compares distances, so
  // this counts as shrinking; as signed differences, -5 to 3 would count as growing.
  const AdviceFlags up = CalcAdviceFlags(40, 50, 45, 47);
  EXPECT_EQ(up.ScoreDir, 1);
  EXPECT_EQ(up.SmoothDir, 1);
  EXPECT_EQ(up.ScoreSide, 1);
  EXPECT_EQ(up.ScoreCross, 1);
  EXPECT_EQ(up.ScoreGap, 2);  // 5 -> 3
  const AdviceFlags flat = CalcAdviceFlags(50, 50, 50, 50);
  EXPECT_EQ(flat.ScoreDir + flat.SmoothDir + flat.ScoreSide + flat.ScoreCross + flat.ScoreGap, 0);
}

// ---- Stock table ----

struct LineCase {
  float s;
  AdviceState state;
  int16_t peak;
  AdviceLines expected;
};

// An empty line filled up to 77 columns. It differs from an empty string, which some rows hold
// instead, so each expectation below must use the right one of the two.
const std::string Blank77 = Blanks(77);

TEST(StockAdvice, ZonesRowsAndPadding) {
  const std::string sellZone = "◆《《《絶好の売り場圏》》》" + Blanks(49);  // 28 columns of text
  // Expected above 90 with a peak count of 5 or more: 95 with 5 gets these lines, 95 with 4 the
  // zone heading and the lines of its state.
  const AdviceLines sellNow = {
      "ここは迷わず断固売り。耳ざわりのいい情報が聞こえてくるほど売りです。" + Blanks(9),
      "１０００に１つの確率にかけるのはやめておきましょう。" + Blanks(25), Blank77, Blank77};
  // The first line is empty here because it belongs to the zone, not the state: withL1 puts in the
  // heading for 95 and 77 blanks for 90, and the other three lines stay the same.
  const AdviceLines high_CrossDown_2to4 = {
      "", "下降に転じました。１３週出来高加重移動平均線とローソク足（陰線）がＤ．Ｃは最" + Blanks(1),
      "後の売り場。空売りを考えている人はこのタイミングを逃す事のないように。" + FullWidth(1) + Blanks(5),
      Blank77};
  const std::string risingOdd3 =
      "伴って２～３ヶ月上げておれば売り場近しです。分析チャートの１３週出来高加重" + Blanks(1) + FullWidth(1);
  const std::string dash = "ここは転換点。次なるお告げをお待ち下さい。" + Blanks(35);

  auto withL1 = [](AdviceLines lines, const std::string& l1) {
    lines[0] = l1;
    return lines;
  };
  // Zones exclude their lower bound and include their upper one, so 20 and 20.5 get different
  // texts for the same crossing; 0 still has advice. An expected {} is four empty strings, the
  // result for 100.5, -0.5 and NaN, none of which falls in a zone.
  const LineCase cases[] = {
      {95, AdviceState::Turning, 5, sellNow},
      {100, AdviceState::Rising, 16, sellNow},
      {95, AdviceState::CrossDown, 4, withL1(high_CrossDown_2to4, sellZone)},
      {90, AdviceState::CrossDown, 9, withL1(high_CrossDown_2to4, Blank77)},  // 90 is in 80 < s <= 90
      {80.5f,
       AdviceState::Rising,
       0,
       {Blank77, "上昇中ですが天井は間近です。あまり欲をかくとミルネにしかられますよ。売り" + Blanks(5),
        "損なわないよう、今から心の準備を！" + Blanks(43), Blank77}},
      {83,
       AdviceState::Rising,
       0,
       {Blank77, "上昇中ですが、このゾーン（８０～１００）」は相当高い位置にあります。出来高を" + Blanks(1),
        risingOdd3, "移動平均とローソク足（週足＝陰線）がＤ．Ｃは最後の売り場です。" + Blanks(15)}},
      {73,
       AdviceState::Falling,
       0,
       {"今は下降中。ただこの１～２ヶ月の下げで並び替え・ミルネのお告げ度が",
        "３０以下に一気に急落するようであれば急反発する可能性大。その時期は" + Blanks(1) + FullWidth(4),
        "高値から２～３ヶ月下げたところ。週足チャートのカイリ度が上昇に転ずるのを待っ" + Blanks(1),
        "て買い出動するとよい。" + Blanks(55)}},
      {77.9f,
       AdviceState::Falling,
       0,
       {"現在は下降中です。この株を再度注目する時期は３ヶ月から６ヶ月先でよいで" + FullWidth(3) + Blanks(1),
        "しょう。その頃には「当面の底から上昇に転じた」等のお告げに出合えると思われま" + Blanks(1),
        "す。" + Blanks(73), Blank77}},
      {60.5f, AdviceState::Turning, 0, {dash, Blank77, Blank77, Blank77}},
      {35,
       AdviceState::Falling,
       0,
       {"現在は下降中ですが、この間の下げが１～２ヶ月に渡り、しかも急落型であれば自律" + Blanks(1),
        "反発を狙った買いチャンスあり。（方針は１３週移動平均線からのカイリがマイナス" + Blanks(1),
        "１５以下でカイリが反転したポイントを狙え）" + Blanks(33) + FullWidth(1), Blank77}},
      {34,
       AdviceState::FallSlowing,
       0,
       {"下降の速度が落ちてきた。ここは転換点。次なるお告げをお待ち下さい。" + FullWidth(5) + Blanks(1),
        FullWidth(7) + Blanks(63), Blank77, Blank77}},
      {20, AdviceState::CrossDown, 0, {"下降に転じました。" + Blanks(59), Blank77, Blank77, Blank77}},
      {0, AdviceState::CrossDown, 0, {"下降に転じました。" + Blanks(59), Blank77, Blank77, Blank77}},
      {20.5f,
       AdviceState::CrossDown,
       0,
       {"下降に転じました。しばらく底値圏を模索する展開かと思われます。" + Blanks(15), Blank77, Blank77,
        Blank77}},
      {40.5f,
       AdviceState::CrossDown,
       0,
       {"売り転換しました。", "お告げ度４０～５０のこのゾーンで売り転換する株は相場環境が大きく変わるまで",
        "見送った方が無難です。", ""}},
      {100.5f, AdviceState::Turning, 0, {}},
      {-0.5f, AdviceState::Turning, 0, {}},
      {std::numeric_limits<float>::quiet_NaN(), AdviceState::Turning, 0, {}},
  };
  for (const auto& c : cases) EXPECT_EQ(StockAdviceLines(c.s, c.state, c.peak), c.expected) << c.s;
}

TEST(StockAdvice, RowsPickedByTheIntegerPartOfTheScore) {
  // Rows go by the score without its fraction: 69.9 counts as 69 and shares the row of 66, while
  // 70 gets the row for any other score. Zones still go by the full score, so 80.5 has left the
  // zone that 80 belongs to.
  const struct {
    float s;
    AdviceState state;
    std::string_view lineStart;  // of L2 in the 80..90 zone, of L1 elsewhere
    int line;
  } cases[] = {
      {80.5f, AdviceState::Rising, "上昇中ですが天井は間近です。あまり", 1},  // n is 80 or 81
      {81.9f, AdviceState::Rising, "上昇中ですが天井は間近です。あまり", 1},
      {82.0f, AdviceState::Rising, "上昇中ですが天井は間近です。まずは", 1},  // n even
      {89.99f, AdviceState::Rising, "上昇中ですが、このゾーン", 1},           // n odd
      {91, AdviceState::CrossUp, "上昇に転じましたが、喜んで", 1},            // n odd
      {92, AdviceState::CrossUp, "再上昇などと", 1},                          // n even
      {71, AdviceState::Rising, "今は順調に上昇中ですが", 0},
      {76.5f, AdviceState::Rising, "順調に上昇中です。しかし", 0},
      {77, AdviceState::Rising, "現在は、順調に上昇中です。", 0},  // any other score
      {80, AdviceState::Rising, "現在は、順調に上昇中です。", 0},
      {74, AdviceState::Falling, "お告げ度７０～８０の間は", 0},  // n even
      {66, AdviceState::Falling, "今は下降の真っ最中。", 0},
      {69.9f, AdviceState::Falling, "今は下降の真っ最中。", 0},
      {70, AdviceState::Falling, "下降中です。まだ下げ止まる", 0},  // any other score
      {65, AdviceState::Falling, "下降中です。まだ下げ止まる", 0},
      {61, AdviceState::RiseSlowing, "上昇のペースが落ちてきたよう", 0},
      {62, AdviceState::RiseSlowing, "上昇の勢いはなく", 0},
      {31, AdviceState::Turning, "このゾーンは、上昇パターン", 0},
      {32, AdviceState::Turning, "ここは転換点。ただこのゾーン", 0},
      {25, AdviceState::FallSlowing, "ここは大きな転換点。", 0},
      {26, AdviceState::FallSlowing, "底打ちしました。いよいよ", 0},
      {19, AdviceState::FallSlowing, "ここは転換点。次なる", 0},
      {18, AdviceState::FallSlowing, "『ここは絶好の買い場圏』", 0},
  };
  for (const auto& c : cases) {
    const AdviceLines lines = StockAdviceLines(c.s, c.state, 0);
    EXPECT_TRUE(lines[static_cast<size_t>(c.line)].starts_with(c.lineStart)) << c.s << ": " << lines[c.line];
  }
}

// ---- Index table ----

TEST(IndexAdvice, ZonesRowsAndPadding) {
  const AdviceLines turningPoint = {"ここは相場の転換点。次なるお告げをお待ち下さい。" + Blanks(29), Blank77,
                                    Blank77, Blank77};
  // Same words as node further down, told apart only by the padding: 46 columns of text, 28 of
  // full-width spaces and 8 blanks make 82, where node comes to 46 + 2 + 29 = 77.
  const AdviceLines nodeAnyScore = {
      "ここは相場の節目。次なるお告げをお待ち下さい。" + FullWidth(14) + Blanks(8),
      FullWidth(25) + Blanks(31), Blank77, Blank77};
  // Expected at 30 and 32 but not at 32.5: this row compares the score itself, not its integer
  // part, and a score between it and the next row falls to nodeAnyScore.
  const AdviceLines from30to32 = {
      "ここは相対的な買い場です。週足の並び替え計算を実行し、好業績銘柄にして" + Blanks(8) + FullWidth(2),
      "お告げ度３０以下の銘柄の中から、買い候補銘柄を選定しておきましょう。" + Blanks(14),
      "備えあれば憂いなしです。" + Blanks(65), Blank77};
  const AdviceLines from33to35 = {
      "ここは相対的買い場圏であります。週足並び替え計算を実行し、買い銘柄を" + Blanks(10) + FullWidth(1),
      "選定しておきましょう。何事にも心の準備が大切です。" + Blanks(14) + FullWidth(6) + Blanks(2) +
          FullWidth(1),
      FullWidth(14) + Blanks(49), Blanks(75)};
  // For an odd integer part: 27.5, 15.2 and 9.9 count as 27, 15 and 9. The even twin below serves
  // 28.9, 20, 10 and 0, but 29 and 29.5 already fall to nodeAnyScore.
  const AdviceLines buyOdd = {
      "ここは相場の転換点、買い場到来です。週足並び替え計算を実行し、好業績銘柄で" + Blanks(8),
      "お告げ度３０以下の珠玉銘柄を捜し出すことです。" + Blanks(34), Blank77, Blank77};
  const AdviceLines buyEven = {
      "ここは相場の節目。底打ち、上昇宣言は時間の問題です。週足並び替え計算を実行し、" + Blanks(4),
      "買い銘柄の選定作業に入っておく事です。何事にも準備が必要です。" + Blanks(19), Blank77, Blank77};
  const AdviceLines node = {"ここは相場の節目。次なるお告げをお待ち下さい。" + FullWidth(1) + Blanks(29),
                            Blank77, Blank77, Blank77};

  const LineCase cases[] = {
      {100, AdviceState::Turning, 0, node},
      {80, AdviceState::Turning, 0, node},  // 70 < s <= 80
      {80, AdviceState::Falling, 0, {"下降中です。下降は更に続くものと思われます。", "", "", ""}},
      {95, AdviceState::CrossUp, 0, turningPoint},
      {75, AdviceState::CrossUp, 0, turningPoint},
      {65, AdviceState::CrossUp, 0, turningPoint},
      {50.1f, AdviceState::CrossUp, 0, turningPoint},
      {19, AdviceState::CrossDown, 0, turningPoint},
      {5, AdviceState::RiseSlowing, 0, turningPoint},
      {30, AdviceState::Turning, 0, from30to32},
      {32, AdviceState::Turning, 0, from30to32},
      {32.5f, AdviceState::Turning, 0, nodeAnyScore},
      {33, AdviceState::Turning, 0, from33to35},
      {35, AdviceState::Turning, 0, from33to35},
      {35.5f, AdviceState::Turning, 0, nodeAnyScore},
      {28.9f, AdviceState::Turning, 0, buyEven},
      {27.5f, AdviceState::Turning, 0, buyOdd},
      {29, AdviceState::Turning, 0, nodeAnyScore},
      {29.5f, AdviceState::Turning, 0, nodeAnyScore},
      {40, AdviceState::Turning, 0, nodeAnyScore},  // 20 < s <= 40
      {40.5f, AdviceState::Turning, 0, node},
      {20, AdviceState::Turning, 0, buyEven},  // 10 < s <= 20
      {15.2f, AdviceState::Turning, 0, buyOdd},
      {10, AdviceState::Turning, 0, buyEven},  // 0 <= s <= 10
      {0, AdviceState::Turning, 0, buyEven},
      {9.9f, AdviceState::Turning, 0, buyOdd},
      {15,
       AdviceState::FallSlowing,
       0,
       {"下降のペースが落ちてきたようです。底入れは近いはずです。どの株から上がる",
        "か（テーマ株か金利敏感株か小資本小型株か、数量商いのできる大型株か）",
        "日頃の勉強の成果が問われるときです。そのノウハウを修得したい方、", ""}},
      {-1, AdviceState::Turning, 0, {}},
      {101, AdviceState::Rising, 0, {}},
  };
  for (const auto& c : cases) EXPECT_EQ(IndexAdviceLines(c.s, c.state), c.expected) << c.s;
}

// ---- Both tables ----

// Every score in 0..100 gets advice in every state: no zone lacks a state, and the rows of a state
// leave no score out.
TEST(AdviceTables, EveryScoreInEveryStateHasAdvice) {
  // Quarter steps are exact in binary, so the 401 scores hit each whole number, where zones and
  // rows meet, and three points between neighbours, where a row ending at 32 and one starting at
  // 33 could leave a gap.
  for (int k = 0; k <= 400; ++k) {
    const float s = k * 0.25f;
    for (AdviceState state : AllStates) {
      for (int16_t peak : {0, 5}) {
        const AdviceLines stock = StockAdviceLines(s, state, peak);
        // Empty means no characters: a line of 77 blanks counts as filled. The check thus proves
        // that a row was found, not that it has words.
        EXPECT_FALSE(stock[0].empty() && stock[1].empty()) << "stock " << s << " " << int(state);
      }
      const AdviceLines index = IndexAdviceLines(s, state);
      EXPECT_FALSE(index[0].empty()) << "index " << s << " " << int(state);
    }
  }
}

// A text wider than the column it is padded to would be cut; none is.
TEST(AdviceTables, NoTextIsWiderThanItsColumn) {
  auto check = [](const advice::AdviceLine& line) {
    int width = DisplayColumns(line.Text);
    for (const advice::Pad& pad : line.Pads) {
      switch (pad.Kind) {
        case advice::PadKind::None:
          break;
        case advice::PadKind::Blanks:
          width += pad.Count;
          break;
        case advice::PadKind::FullWidth:
          width += 2 * pad.Count;
          break;
        // Count is the column to reach, not a number of blanks: a text of 28 columns with Count 77
        // gets 49 blanks, and any later pad is added from column 77.
        case advice::PadKind::ToColumn:
          EXPECT_LE(width, pad.Count) << line.Text;
          width = pad.Count;
          break;
      }
    }
    // The limit is reached exactly by the index line with 24 columns of text and 65 blanks, so a
    // wider line needs a new limit here.
    EXPECT_LE(width, 89) << line.Text;
  };
  for (std::span<const advice::AdviceZone> zones : {std::span<const advice::AdviceZone>(advice::StockZones),
                                                    std::span<const advice::AdviceZone>(advice::IndexZones)})
    for (const advice::AdviceZone& zone : zones)
      for (const advice::AdviceRow& row : zone.Rows)
        for (const advice::AdviceLine& line : row.Lines) check(line);
}

// ---- Header and box ----

TEST(AdviceHeader, DateOfTheBarAndTheIntegerPartOfTheScore) {
  const struct {
    // The date is yymmdd held as a number, so a leading zero is lost and 50107 means the year 05.
    // Dates above 800000 belong to the 1900s: 800101 reads as 1980. A float holds whole numbers of
    // this size exactly.
    float barDate, s;
    const char* expected;
  } cases[] = {
      {210122, 57.4f, "日付：2021/01/22　お告げ度： 57"},
      {991231, 100, "日付：1999/12/31　お告げ度： 100"},
      {50107, 0, "日付：2005/01/07　お告げ度： 0"},
      {800000, 19.99f, "日付：2080/00/00　お告げ度： 19"},  // the pivot itself is of the 2000s
      {800101, 80.5f, "日付：1980/01/01　お告げ度： 80"},
  };
  for (const auto& c : cases) EXPECT_EQ(AdviceHeader(c.barDate, c.s), c.expected) << c.barDate;
}

TEST(AdviceBox, HeaderEmptyLineAndFourLinesJoinedByCrLf) {
  BarStore store;
  store.BarDate[52] = 210122;
  Series score{}, smooth{};
  score[51] = 40, smooth[51] = 45;  // crosses upward into 50 < s <= 60
  score[52] = 57.4f, smooth[52] = 47;
  const TrendScoreState state{3};
  // The smoothing comes before the score and both are Series, so swapped arguments would compile;
  // here they would turn the upward crossing into a downward one.
  const auto box = StockAdviceBox(store, state, smooth, score, 52);
  ASSERT_TRUE(box);
  EXPECT_EQ(AdviceBoxText(*box),
            "日付：2021/01/22　お告げ度： 57\r\n\r\n"
            "買い転換しました。\r\n"
            "お告げ度５０～６０のこのゾーンで株価が切り返すと言う事は、相場の基調が\r\n"
            "強い時の人気株か仕手株以外には考えられません。超安全投資を心掛けられる\r\n"
            "あなたには当然買い見送りですね。");
  const auto index = IndexAdviceBox(store, smooth, score, 52);
  ASSERT_TRUE(index);
  EXPECT_EQ(index->Header, box->Header);
  EXPECT_EQ(index->Lines, IndexAdviceLines(57.4f, AdviceState::CrossUp));

  // A score outside 0..100: the header, the empty line and four empty lines.
  score[52] = 100.5f;
  // A box exists whenever its bars do, whatever the score. Six parts are joined by five line
  // breaks with none after the last, so here the text ends in all five.
  EXPECT_EQ(AdviceBoxText(*StockAdviceBox(store, state, smooth, score, 52)),
            "日付：2021/01/22　お告げ度： 100\r\n\r\n\r\n\r\n\r\n");
}

TEST(AdviceBox, PeakCountChoosesTheSellAdviceAtTheTop) {
  BarStore store;
  Series score{}, smooth{};
  score[99] = 90, smooth[99] = 80;
  score[100] = 95, smooth[100] = 85;  // Rising, gap unchanged
  EXPECT_TRUE(StockAdviceBox(store, TrendScoreState{5}, smooth, score, 100)
                  ->Lines[0]
                  .starts_with("ここは迷わず断固売り"));
  EXPECT_TRUE(StockAdviceBox(store, TrendScoreState{4}, smooth, score, 100)->Lines[0].starts_with("◆《《《"));
}

TEST(AdviceBox, BarsOutsideTheArraysGiveNoBox) {
  BarStore store;
  Series score{}, smooth{};
  score.fill(50);
  smooth.fill(50);
  const TrendScoreState state;
  EXPECT_FALSE(StockAdviceBox(store, state, smooth, score, 0));    // P - 1 = -1
  EXPECT_FALSE(StockAdviceBox(store, state, smooth, score, 302));  // past bar 301
  EXPECT_FALSE(IndexAdviceBox(store, smooth, score, -5));
  EXPECT_TRUE(StockAdviceBox(store, state, smooth, score, 1));
  EXPECT_TRUE(StockAdviceBox(store, state, smooth, score, 301));
  // A shorter array bounds the bars too.
  std::array<float, 10> shortScore{};
  // Ten elements end at bar 9, so the shorter array sets the limit although the smoothing has more
  // bars.
  EXPECT_FALSE(StockAdviceBox(store, state, smooth, shortScore, 10));
  EXPECT_TRUE(StockAdviceBox(store, state, smooth, shortScore, 9));
}

TEST(AdviceBox, EachBarNumberIsRounded) {
  // P = 2.5 reads bar 2 for P (half to even) and bar 2 for P - 1 = 1.5: no movement, so Turning.
  BarStore store;
  Series score{}, smooth{};
  score[1] = 40, smooth[1] = 45;
  score[2] = 57.4f, smooth[2] = 47;
  // Bar 3 must stay unread: rounding 2.5 up would compare bars 2 and 3 and give RiseSlowing, as
  // the gap goes from 10.4 to 9. Cutting off the fractions would compare bars 1 and 2 and give
  // CrossUp.
  score[3] = 58, smooth[3] = 49;
  const auto box = StockAdviceBox(store, TrendScoreState{}, smooth, score, 2.5f);
  ASSERT_TRUE(box);
  EXPECT_EQ(box->Lines, StockAdviceLines(57.4f, AdviceState::Turning, 0));
}

}  // namespace
}  // namespace deriza
