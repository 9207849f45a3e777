/*
 * Holds the advice as compile-time data that SelectLines in advice.cpp searches in steps: the
 * first zone of StockZones or IndexZones that takes the score, then the first row of that zone
 * whose state and condition fit, then the row's four lines. The small constexpr functions shorten
 * the writing of lines, pads and conditions. Order therefore carries meaning, both of zones in a
 * list and of rows in a table. Each table has a row for every state and score that its zone can
 * receive, and a changed table has to keep that.
 */
#pragma once
// The advice texts, keyed by zone of the score, state of the score against its smoothing and, within
// a state, the first row whose condition holds. Lines are padded with blanks to fixed columns as the
// panel has always shown them; the runs after each text are kept here and produced when a line is
// rendered (advice.cpp).
#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

#include "trendscore/advice.h"

namespace deriza::advice {

// What follows the characters of a line: ASCII blanks, full-width blanks (U+3000), or ASCII blanks up
// to a column (counted in CP932 bytes).
enum class PadKind : uint8_t { None, Blanks, FullWidth, ToColumn };
// One run of blanks behind a text. Count is a number of blanks for Blanks and FullWidth but a
// target column for ToColumn, and it is not read for None, so a default Pad adds nothing.
struct Pad {
  PadKind Kind = PadKind::None;
  uint8_t Count = 0;
};
// The cast keeps only the low eight bits: Sp(300) would compile and yield 44 blanks. The same
// holds for Fw and To, whose largest argument in the tables is column 89.
constexpr Pad Sp(int n) {
  return {PadKind::Blanks, static_cast<uint8_t>(n)};
}
// A full-width blank is two CP932 bytes wide, so Fw(4) fills as many columns as Sp(8), but the
// rendered text holds different characters.
constexpr Pad Fw(int n) {
  return {PadKind::FullWidth, static_cast<uint8_t>(n)};
}
// Fills only what is still missing, so the pads before it count. A text of 23 full-width
// characters is 46 bytes, Fw(1) makes it 48, and To(77) then adds 29 ASCII blanks. When the text
// is edited the fill follows by itself, which a fixed Sp would not do.
constexpr Pad To(int column) {
  return {PadKind::ToColumn, static_cast<uint8_t>(column)};
}

// A line of advice with its trailing blanks described and not written out. Render copies Text into
// a new string and applies the pads to that, so a finished box does not refer to the tables.
struct AdviceLine {
  std::string_view Text;
  // Unused slots keep kind None and are passed over. One line of IndexRows20 fills all four, with
  // Sp and Fw in turn.
  std::array<Pad, 4> Pads{};  // applied in order
};
// Builds a line from a text and up to four pads, given in the order in which they are to be
// appended. A fifth pad does not compile, as Pads has no place for it.
template <typename... Pads>
constexpr AdviceLine Ln(std::string_view text, Pads... pads) {
  return {text, {pads...}};
}
// Renders to a string of no characters, while Blank renders to 77 ASCII blanks. The two look alike
// in the box but give different text, so swapping them changes what the box holds. A line left out
// at the end of a row's braces equals Empty.
inline constexpr AdviceLine Empty{};

// The condition of a row on the score s and its integer part n.
enum class WhenKind : uint8_t {
  // Tests nothing, so it belongs behind the more special rows of the same state; placed before
  // them it would hide them.
  Always,  // also "any other score"
  // Parity is that of the integer part: 83.9 has n = 83 and counts as odd. NOdd and NEven together
  // take every score, so a pair of them needs no Always row after it.
  NOdd,
  NEven,
  NIs,              // n is one of Values
  ScoreFromTo,      // Values[0] <= s <= Values[1]
  NOddScoreBelow,   // n odd and s < Values[0]
  NEvenScoreBelow,  // n even and s < Values[0]
};
// A condition kept as data: Holds in advice.cpp switches on Kind and reads Values only for the
// kinds that use them. A new kind needs a case there, since one that the switch does not handle
// counts as not met and its row would not be chosen.
struct When {
  WhenKind Kind = WhenKind::Always;
  // -1 fills the free places because the NIs test compares n with all four, and n runs from 0 to
  // 100. With 0 as the filler, a score of 0.6 (n = 0) would match every list that has a free
  // place.
  std::array<int16_t, 4> Values{-1, -1, -1, -1};
};
inline constexpr When Always{WhenKind::Always};
inline constexpr When NOdd{WhenKind::NOdd};
inline constexpr When NEven{WhenKind::NEven};
// The fold writes the numbers from left to right, k moving on by one each time: NIs(80, 81) leaves
// Values as 80, 81, -1, -1. In a constexpr table a fifth number is a compile error, because the
// write would run past the array.
template <typename... Ns>
constexpr When NIs(Ns... ns) {
  When w{WhenKind::NIs};
  size_t k = 0;
  ((w.Values[k++] = static_cast<int16_t>(ns)), ...);
  return w;
}
constexpr When ScoreFromTo(int low, int high) {
  return {WhenKind::ScoreFromTo, {static_cast<int16_t>(low), static_cast<int16_t>(high), -1, -1}};
}
constexpr When NOddScoreBelow(int limit) {
  return {WhenKind::NOddScoreBelow, {static_cast<int16_t>(limit), -1, -1, -1}};
}
constexpr When NEvenScoreBelow(int limit) {
  return {WhenKind::NEvenScoreBelow, {static_cast<int16_t>(limit), -1, -1, -1}};
}

// A row of a zone's table; a row without a state applies in every state.
struct AdviceRow {
  std::optional<AdviceState> State;
  // Looked at only when the state fits. Narrow conditions stand first: for Rising in StockRows70 a
  // score of 74.6 has n = 74 and takes the second list, while 78.2 is in neither list and takes
  // the Always row behind them.
  When Condition;
  // Four places to match the four strings of AdviceLines, into which SelectLines renders them one
  // by one. Shared arrays such as WaitAtTurn have this same type and can stand here whole.
  std::array<AdviceLine, 4> Lines;
};
// The two highest stock zones share lines 2 to 4 and differ in line 1.
struct HighZoneRow {
  AdviceState State;
  When Condition;
  std::array<AdviceLine, 3> Lines;
};
template <size_t N>
constexpr std::array<AdviceRow, N> WithLead(const AdviceLine& lead, const HighZoneRow (&rows)[N]) {
  std::array<AdviceRow, N> out{};
  for (size_t i = 0; i < N; ++i)
    out[i] = {rows[i].State, rows[i].Condition, {lead, rows[i].Lines[0], rows[i].Lines[1], rows[i].Lines[2]}};
  return out;
}

// Low < s <= High (Low <= s when LowIncluded), and for a zone with MinPeakCount, PeakCount at least
// that. Zones are tried in order.
struct AdviceZone {
  // Excluded unless LowIncluded is set, so a score on a border belongs to the lower of the two
  // zones: 80 is read from StockRows70 and 80.5 from StockRows80.
  float Low;
  float High;
  // Set just for the lowest zone of each list, which has no zone beneath it to take a score of
  // exactly 0.
  bool LowIncluded;
  // Without a value the peak count is not looked at. A zone that has one needs a zone without it
  // behind it for the same scores, or a smaller count would find no zone and get empty lines.
  std::optional<int16_t> MinPeakCount;
  // Refers to the row array without owning it, so the array must outlive the zone; the tables here
  // have static lifetime. Plain arrays and the std::array results of WithLead both convert to this
  // span.
  std::span<const AdviceRow> Rows;
};

using enum AdviceState;

// clang-format off
inline constexpr AdviceLine Blank = Ln("", Sp(77));

// Advice that several rows give word for word.
inline constexpr std::array<AdviceLine, 4> WaitAtTurn = {
    Ln("ここは転換点。次なるお告げをお待ち下さい。", To(77)),
    Blank,
    Blank,
    Blank};
// The index tables use it for CrossUp in the zones above 50 and for CrossDown and RiseSlowing in
// the two zones up to 20, so an edit shows in all of them.
inline constexpr std::array<AdviceLine, 4> WaitAtTurningPoint = {
    Ln("ここは相場の転換点。次なるお告げをお待ち下さい。", To(77)),
    Blank,
    Blank,
    Blank};
// The Turning advice of the index zones above 40. The last Turning row of IndexRows20 has the same
// words but other padding, 14 full-width blanks and then column 82, and is therefore written out
// there.
inline constexpr std::array<AdviceLine, 4> WaitAtMilestone = {
    Ln("ここは相場の節目。次なるお告げをお待ち下さい。", Fw(1), To(77)),
    Blank,
    Blank,
    Blank};
// For Turning with an odd n in the index zones up to 40, though in the zone from 20 to 40 only
// below 29. PrepareAtMilestone is the even counterpart, so the text can change while the state
// stays: 15.2 gives this one and 16.2 the other.
inline constexpr std::array<AdviceLine, 4> BuyAtTurningPoint = {
    Ln("ここは相場の転換点、買い場到来です。週足並び替え計算を実行し、好業績銘柄で", To(82)),
    Ln("お告げ度３０以下の珠玉銘柄を捜し出すことです。", To(80)),
    Blank,
    Blank};
// The first text has 39 full-width characters, 78 bytes, and so already passes column 77. Its
// target is 82, because a column has to be at least as wide as the text that it pads.
inline constexpr std::array<AdviceLine, 4> PrepareAtMilestone = {
    Ln("ここは相場の節目。底打ち、上昇宣言は時間の問題です。週足並び替え計算を実行し、", To(82)),
    Ln("買い銘柄の選定作業に入っておく事です。何事にも準備が必要です。", To(81)),
    Blank,
    Blank};

// clang-format on

// clang-format off

// ---- Stocks ----

// 90 < s <= 100 with 5 or more turning series: one advice whatever the state.
inline constexpr AdviceRow StockSellNowRows[] = {
    {std::nullopt, Always,
     {Ln("ここは迷わず断固売り。耳ざわりのいい情報が聞こえてくるほど売りです。", To(77)),
      Ln("１０００に１つの確率にかけるのはやめておきましょう。", To(77)),
      Blank,
      Blank}},
};

// 90 < s <= 100 (fewer than 5 turning series) and 80 < s <= 90, lines 2 to 4
inline constexpr HighZoneRow StockHighRows[] = {
    {CrossDown, Always,
     {Ln("下降に転じました。１３週出来高加重移動平均線とローソク足（陰線）がＤ．Ｃは最", To(77)),
      Ln("後の売り場。空売りを考えている人はこのタイミングを逃す事のないように。", Fw(1), To(77)),
      Blank}},
    {RiseSlowing, Always,
     {Ln("上昇のペースが落ちておりここは転換点。既に２～３ヶ月上げており、上ヒゲの", Fw(1), To(77)),
      Ln("長いローソク足や陰線が出ていれば迷わず売りでしょう。", To(77)),
      Blank}},
    {CrossUp, NOdd,
     {Ln("上昇に転じましたが、喜んでいる場合ではありません。", To(80)),
      Ln("先に高値圏で売り損じている訳ですからこの機会を逃さず、「ありがたい」と", To(82)),
      Ln("念じつつすみやかに売った方が良いでしょう。", To(79))}},
    {CrossUp, NEven,
     {Ln("再上昇などと喜んでいる局面ではありません。", Fw(4), To(80)),
      Ln("先に高値圏で売りそこなっている訳ですから、確実に売る事が肝要です。", Fw(3), To(82)),
      Ln("特に、３ヶ月以上も上げ続けておれば売り。「頭としっぽはくれてやれ」であります。", To(82))}},
    {FallSlowing, Always,
     {Ln("下降のペースは落ちてきましたが、ここから上昇に転ずる確率は極めて希。再び下へ", To(77)),
      Ln("向かうものと思われます。", To(77)),
      Blank}},
    {Rising, NIs(80, 81),
     {Ln("上昇中ですが天井は間近です。あまり欲をかくとミルネにしかられますよ。売り", To(77)),
      Ln("損なわないよう、今から心の準備を！", To(77)),
      Blank}},
    {Rising, NOdd,
     {Ln("上昇中ですが、このゾーン（８０～１００）」は相当高い位置にあります。出来高を", To(77)),
      Ln("伴って２～３ヶ月上げておれば売り場近しです。分析チャートの１３週出来高加重", Sp(1), Fw(1)),
      Ln("移動平均とローソク足（週足＝陰線）がＤ．Ｃは最後の売り場です。", To(77))}},
    {Rising, NEven,
     {Ln("上昇中ですが天井は間近です。まずは長大陽線示現で吹き値売り。次に上ヒゲの長い", To(77)),
      Ln("ローソク足の翌週に陰線示現で第二弾の売り。最後に１３週出来高加重移動平均線と", To(77)),
      Ln("ローソク足Ｄ．Ｃで全て売りと今から心の準備が大切です。", To(77))}},
    {Falling, Always,
     {Ln("下降中。陰線丸坊主や大引け坊主などのローソク足示現であれば更に下がると思われ", To(77)),
      Ln("ます。つまらぬ期待はすてた方が得策です。", To(77)),
      Blank}},
    {Turning, Always,
     {Ln("売り場圏に入っています。売りのタイミングを逃さぬようにマイファンド登録をし", To(77)),
      Ln("『アラーム出来高』を設定。株価動向を日々チェックしましょう。", To(77)),
      Blank}},
};

// 70 < s <= 80
inline constexpr AdviceRow StockRows70[] = {
    {CrossDown, Always,
     {Ln("「株価は反転売っておくべきでしょう。」このゾーン（お告げ度７０～８０）で"),
      Ln("このお告げが出た後に上昇に転ずる様な株は難しい株、要は需給関係を読みづらい"),
      Ln("株ですから敢えて手を出す必要はありません。また売った株を日柄もおかず買い直"),
      Ln("すなどは愚の骨頂です。よほどの仕手株と確信した時以外はとれない戦術です。")}},
    {RiseSlowing, Always,
     {Ln("お告げ度７０～８０の間は相対的な高値圏と言えましょう。"),
      Ln("上昇の勢いにかげりが出てきたようです。「株価は反転売っておいた方が良いで"),
      Ln("しょう。」のお告げが出たら売っておくべきでしょう。"),
      Empty}},
    {CrossUp, Always,
     {Ln("上昇に転じましたが、お告げ度７０～８０の間は相対的な高値圏と言えましょう。", To(77)),
      Ln("仕手株やテーマ株以外ですとここから反転する銘柄も多いと思います。", Fw(4), To(77)),
      Ln("", Fw(9), To(77)),
      Blank}},
    {FallSlowing, Always,
     {Ln("ここは転換点。下降のペースは落ちてきましたが、再び下降に向かう可能性大です。", To(77)),
      Ln("直前の高値が８０ポイント以上であったなら間違いなく下降する筈です。", To(77)),
      Blank,
      Blank}},
    {Rising, NIs(71, 73, 75),
     {Ln("今は順調に上昇中ですが、お告げ度が８０のラインを越えたら売りの準備が必要です", To(77)),
      Ln("。上ヒゲの長いローソク足。次に陰線示現。分析チャート画面の１３週出来高加重", To(77)),
      Ln("移動平均線とローソク足（週足＝陰線）がデッドクロス。お告げ度８０以上でこのよ", To(77)),
      Ln("うなサインが出たら確実に売って下さい。今から心の準備を！", To(77))}},
    {Rising, NIs(72, 74, 76),
     {Ln("順調に上昇中です。しかしお告げ度７０～８０のこのゾーンは相対的高値圏。２ヶ月", To(77)),
      Ln("以上上げ続けていたらこの株を買うべきではありません。もうすぐ上ヒゲの長い", To(77)),
      Ln("ローソク足、次に陰線示現となり、売り場圏が現れる筈です。", To(77)),
      Blank}},
    {Rising, Always,
     {Ln("現在は、順調に上昇中です。お告げ度８０～１００の間を目指す勢いと思われますが", To(77)),
      Ln("よほどの仕手株でない限りこの間（お告げ度８０～１００）で１ヶ月以内の吹き値", To(77)),
      Ln("売り方針で臨んだ方が良いでしょう。従ってここから１ヶ月以内の出来高の増から減", To(77)),
      Ln("へのタイミングが売りのタイミングと言えましょう。", To(77))}},
    {Falling, NIs(71, 73, 75),
     {Ln("今は下降中。ただこの１～２ヶ月の下げで並び替え・ミルネのお告げ度が"),
      Ln("３０以下に一気に急落するようであれば急反発する可能性大。その時期は", Sp(1), Fw(4)),
      Ln("高値から２～３ヶ月下げたところ。週足チャートのカイリ度が上昇に転ずるのを待っ", To(77)),
      Ln("て買い出動するとよい。", To(77))}},
    {Falling, NOdd,
     {Ln("現在は下降中です。この株を再度注目する時期は３ヶ月から６ヶ月先でよいで", Fw(3), To(77)),
      Ln("しょう。その頃には「当面の底から上昇に転じた」等のお告げに出合えると思われま", To(77)),
      Ln("す。", To(77)),
      Blank}},
    {Falling, NEven,
     {Ln("お告げ度７０～８０の間は相対的な高値圏と言えましょう。"),
      Ln("現在は下降中です。この株を再度注目する時期は、３ヶ月から６ヶ月先で良い"),
      Ln("でしょう。その頃には「当面の底から上昇に転じた」等のお告げに出会えると"),
      Ln("思われます。")}},
    {Turning, Always,
     {Ln("お告げ度７０～８０の間は相対的な高値圏と言えましょう。そしてここは転換点。"),
      Ln("仕手株やテーマ株以外ですと、ここから反落する銘柄もあります。"),
      Ln("このゾーンで「株価は反転、売っておいた方がいいでしょう。」のお告げが出たら"),
      Ln("一度売っておくべきでしょう。")}},
};

// 60 < s <= 70
inline constexpr AdviceRow StockRows60[] = {
    {CrossDown, Always,
     {Ln("売り転換したようです。心残りな点もあるかと思いますが"),
      Ln("ここは迷わず売っておきましょう。"),
      Empty,
      Empty}},
    {RiseSlowing, NOdd,
     {Ln("上昇のペースが落ちてきたようです。売っておく必要があるかもしれません。", To(77)),
      Ln("売り指示が出たら迷わず売っておきましょう。", To(77)),
      Blank,
      Blank}},
    {RiseSlowing, NEven,
     {Ln("上昇の勢いはなく、売り圧力は相当強いようであります。下降に転ずるのは時間の", To(77)),
      Ln("問題かもしれません。", To(77)),
      Blank,
      Blank}},
    {CrossUp, Always,
     {Ln("買い転換したようですが、お告げ度６０～７０のゾーンでの買いは慎重に"),
      Ln("なさいますように。"),
      Empty,
      Empty}},
    {FallSlowing, Always,
     {Ln("下降のペースは落ちてはきましたが、大勢は下へ向かうものと思われます。", To(77)),
      Blank,
      Blank,
      Blank}},
    {Rising, Always,
     {Ln("上昇中です。日々お告げ度が大きくなり、株価が上昇する事を祈っております。"),
      Ln("相場格言に「頭としっぽはくれてやれ！」があります。あまり欲を出さず、"),
      Ln("お告げ度が８０～１００と大きくなったら売りのタイミングを逃さぬように。"),
      Ln("成功を祈っております。")}},
    {Falling, NIs(66, 67, 68, 69),
     {Ln("今は下降の真っ最中。長大陰線の丸坊主示現で勢いよく下げているようであれば", To(77)),
      Ln("決して近づいてはいけません。難平を入れるなど、とんでもないことで『下手な難平", To(77)),
      Ln("スカンピン』です。直前の高値からの日柄整理は少なくとも２～３ヶ月、通常５～６", To(77)),
      Ln("ヶ月は要する筈です。", To(77))}},
    {Falling, Always,
     {Ln("下降中です。まだ下げ止まる気配はありません。", To(77)),
      Blank,
      Blank,
      Blank}},
    {Turning, Always,
     WaitAtTurn},
};

// 50 < s <= 60
inline constexpr AdviceRow StockRows50[] = {
    {CrossDown, Always,
     {Ln("株価は下降に転じたようです。売りましょう。お告げ度５０～６０のこのゾーンで"),
      Ln("反転する株は相場全体が弱いボックス相場での大型株かテーマから外れた不人気株"),
      Ln("に多く見られます。この株にはあまり執着しない方が良いでしょう。"),
      Empty}},
    {RiseSlowing, Always,
     {Ln("上昇のピッチが落ちてきました。お告げ度５０～６０のこのゾーンで次に「下降に"),
      Ln("転じた」「反転した」等のお告げが出たら売っておいた方が良いでしょう。"),
      Ln("このゾーンから反落した株が再び買いタイミングになるには需給関係での整理が"),
      Ln("ついたお告げ度２５以下のポイントかと思われます。")}},
    {CrossUp, Always,
     {Ln("買い転換しました。"),
      Ln("お告げ度５０～６０のこのゾーンで株価が切り返すと言う事は、相場の基調が"),
      Ln("強い時の人気株か仕手株以外には考えられません。超安全投資を心掛けられる"),
      Ln("あなたには当然買い見送りですね。")}},
    {FallSlowing, Always,
     {Ln("下降のペースは落ちてきましたが、相場の基調は弱いと思います。", To(77)),
      Blank,
      Blank,
      Blank}},
    {Rising, Always,
     {Ln("現在上昇中！お告げ度５０～６０のこのゾーンを通過点として下から上へ順調に"),
      Ln("進んでおればこの株に関する投資方針は持続。夢は大きく青天井コースと行きた"),
      Ln("いですね。"),
      Empty}},
    {Falling, Always,
     {Ln("現在下降中です。お告げ度５０～６０のこのゾーンは応々にして通過点。空売り"),
      Ln("している人はお告げ度が日々下がってゆくのが楽しみですね。この株を買おう"),
      Ln("と考えている人は買いのタイミングは３～４ヶ月先と思われます。"),
      Empty}},
    {Turning, Always,
     WaitAtTurn},
};

// 40 < s <= 50
inline constexpr AdviceRow StockRows40[] = {
    {CrossDown, Always,
     {Ln("売り転換しました。"),
      Ln("お告げ度４０～５０のこのゾーンで売り転換する株は相場環境が大きく変わるまで"),
      Ln("見送った方が無難です。"),
      Empty}},
    {RiseSlowing, Always,
     {Ln("上昇のペースが落ちてきた。お告げ度４０～５０のこのゾーンで下降に転ずるような", To(77)),
      Ln("株は見切った方がよいでしょう。", To(77)),
      Blank,
      Blank}},
    {CrossUp, Always,
     {Ln("お告げ度４０～５０のこのゾーンは、投資タイミングの難しいゾーンです。株価は"),
      Ln("今、上昇に転じたようですが直前の６ヶ月前後の株価位置と出来高を調べ、そこで"),
      Ln("高値掴みをしている人が沢山いる株なら当面半値戻りを期待し買ってみるのも良い"),
      Ln("でしょう。全値戻しから新値抜けも無い話ではありません。")}},
    {FallSlowing, Always,
     {Ln("下降のペースは落ちてきました。ここは転換点、次なる『お告げ』を待って対処", To(77)),
      Ln("されたし。", To(77)),
      Blank,
      Blank}},
    {Rising, Always,
     {Ln("お告げ度４０～５０のこのゾーンは投資タイミングの難しいゾーンです。現在は"),
      Ln("上昇中ですが、下から順調に上昇し現在が通過点なのか、上昇に転じて日が浅い"),
      Ln("のか調べる必要があります。通過点なら問題なし。お告げ度の上がり具合が鈍く"),
      Ln("もたつくようであれば見切ることも必要。次なるお告げをお待ち下さい。")}},
    {Falling, Always,
     {Ln("お告げ度４０～５０のこのゾーンでは、直前の６ヶ月前後に高値で買って困って"),
      Ln("いる人が大勢いる株以外は上昇に転じても手を出すべきではありません。要は、"),
      Ln("投資のタイミングとしては難しいゾーンなのです。ましてや今は、「下降中」"),
      Ln("ですから当然見送りです。")}},
    {Turning, Always,
     {Ln("ここは転換点。次なるお告げをお待ち下さい。", To(77)),
      Ln("ただ、このゾーン（お告げ度４０～５０）でこのお告げが出る株はあまり魅力のある", To(77)),
      Ln("株とは言えません。", To(77)),
      Blank}},
};

// 30 < s <= 40
inline constexpr AdviceRow StockRows30[] = {
    {CrossDown, Always,
     {Ln("売っておきましょう。いずれにしても人気の圏外にある可能性大です。"),
      Empty,
      Empty,
      Empty}},
    {RiseSlowing, Always,
     {Ln("上昇のペースが落ちております。今後日をおかず（１ヶ月以内）「売り転換しま"),
      Ln("した」のサインが出たらこの株は当面売っておいた方が無難です。"),
      Empty,
      Empty}},
    {CrossUp, Always,
     {Ln("買い転換しました。直前の６ヶ月前後にお告げ度８０～１００のゾーンにあった"),
      Ln("株がこのゾーン（お告げ度３０～４０）で買い転換した場合には要注目です。"),
      Empty,
      Empty}},
    {FallSlowing, Always,
     {Ln("下降の速度が落ちてきた。ここは転換点。次なるお告げをお待ち下さい。", Fw(5), To(77)),
      Ln("", Fw(7), To(77)),
      Blank,
      Blank}},
    {Rising, Always,
     {Ln("上昇中です。お告げ度５０のラインを越え順調に上昇する事を祈っております。"),
      Ln("あなた様に幸多からむことを・・・・・・"),
      Empty,
      Empty}},
    {Falling, NOdd,
     {Ln("現在は下降中ですが、この間の下げが１～２ヶ月に渡り、しかも急落型であれば自律", To(77)),
      Ln("反発を狙った買いチャンスあり。（方針は１３週移動平均線からのカイリがマイナス", To(77)),
      Ln("１５以下でカイリが反転したポイントを狙え）", Sp(33), Fw(1)),
      Blank}},
    {Falling, NEven,
     {Ln("下降過程にありますが、値幅整理が大幅に進み、ミルネのお告げ度が", To(76)),
      Ln("２０以下となれば勝機あり。週足チャート・カイリ度の反発を待って買い出動。", To(77)),
      Blank,
      Blank}},
    {Turning, NOdd,
     {Ln("このゾーンは、上昇パターンでは通過点として、下降パターンでは底打ち近しとなる", To(77)),
      Ln("確率が高いゾーンです。ただ、ここは転換点。次なるお告げを待って対処されたし。", To(77)),
      Blank,
      Blank}},
    {Turning, NEven,
     {Ln("ここは転換点。ただこのゾーンでもたつき、上にも下にも鮮明な動きなしといった", Fw(1), To(77)),
      Ln("銘柄は折りを見て手放すべきでしょう。", Fw(20), To(77)),
      Blank,
      Blank}},
};

// 20 < s <= 30
inline constexpr AdviceRow StockRows20[] = {
    {CrossDown, Always,
     {Ln("下降に転じました。しばらく底値圏を模索する展開かと思われます。", To(77)),
      Blank,
      Blank,
      Blank}},
    {RiseSlowing, Always,
     {Ln("上昇のペースが落ちてきました。このゾーン（２０～３０）でもたつく様な株には", To(77)),
      Ln("執着しない方がよいでしょう。", To(77)),
      Blank,
      Blank}},
    {CrossUp, Always,
     {Ln("当面の底から上昇に転じたと思われます。明日から日々のお告げ度が毎日大きく"),
      Ln("なっていく事を楽しみにお待ち下さい。お告げ度の数字が大きくなっていく事は"),
      Ln("上昇している証拠です。明日も笑顔で会えますように。"),
      Empty}},
    {FallSlowing, NOdd,
     {Ln("ここは大きな転換点。ここ数日が勝負、近日中に上昇に転ずるものと思われます。", To(77)),
      Ln("ただ相場の基調が弱い場合にはもたつくこともあるでしょう。", To(77)),
      Blank,
      Blank}},
    {FallSlowing, NEven,
     {Ln("底打ちしました。いよいよ底値圏脱出です。よほど相場の基調が弱い場合は別ですが", To(77)),
      Blank,
      Blank,
      Blank}},
    {Rising, Always,
     {Ln("底値圏を脱出し、順調に上昇しているようです。当面はお告げ度５０を目標に"),
      Ln("株価の動きに注目して行きましょう。"),
      Empty,
      Empty}},
    {Falling, NOdd,
     {Ln("底値圏を模索する展開ですが、現在はまだ下降中です。「上昇に転じたと"),
      Ln("思われます。」のお告げがでるまで手を出さぬ事です。"),
      Empty,
      Empty}},
    {Falling, NEven,
     {Ln("下降中ですが、", To(72)),
      Ln("高値から２～３ヶ月急落しておればカイリ度（週足）の反転が買いのタイミングと", To(77)),
      Ln("言えましょう。", To(77)),
      Blank}},
    {Turning, Always,
     {Ln("底値圏を模索する展開と思われます。今後上昇するか下降するかは相場全体の地合と", To(77)),
      Ln("出来高にかかっております。日柄、出来高、株価位置の３点に注意し、株価動向を", To(77)),
      Ln("チェックする事が必要です。また、ミルネの分析チャート　カイリ度（週足）反転の", To(77)),
      Ln("チェックも必要です。", To(77))}},
};

// 0 <= s <= 20
inline constexpr AdviceRow StockRows0[] = {
    {CrossDown, Always,
     {Ln("下降に転じました。", To(77)),
      Blank,
      Blank,
      Blank}},
    {RiseSlowing, Always,
     {Ln("上昇のペースが落ちており、株価の動きに問題あり。この株には寄り付かない方が", Fw(1), To(77)),
      Ln("よい。", To(77)),
      Blank,
      Blank}},
    {CrossUp, Always,
     {Ln("『ここは絶好の買い場圏』", To(77)),
      Ln("文字通り大底から脱出したようです。あとは出来高が増えてくる事を祈るばかりです", To(77)),
      Blank,
      Blank}},
    {FallSlowing, NOdd,
     WaitAtTurn},
    {FallSlowing, NEven,
     {Ln("『ここは絶好の買い場圏』", To(77)),
      Ln("底打ちしました。上昇に転ずる筈で、出来高チェックが必要です。出来高増は株価", To(77)),
      Ln("押し上げのエネルギー源です。", To(77)),
      Blank}},
    {Rising, Always,
     {Ln("『ここは絶好の買い場圏』", To(77)),
      Ln("上昇中です。お告げ度５０の手前でもたつくことのないように、青天井コースを願う", To(77)),
      Ln("ものであります。", To(77)),
      Blank}},
    {Falling, Always,
     {Ln("下降中ですが、底値圏に接近しております。", To(77)),
      Blank,
      Blank,
      Blank}},
    {Turning, Always,
     {Ln("『ここは絶好の買い場圏』", To(77)),
      Ln("買い出動のタイミングを逃さぬようマイファンド登録をし、株価動向を日々チェック", To(77)),
      Ln("しましょう。", To(77)),
      Blank}},
};

// ---- Market indices ----

// 80 < s <= 100
inline constexpr AdviceRow IndexRows80[] = {
    {CrossDown, Always,
     {Ln("下降に転じました。ホラ退却のドラが鳴っています。貴方には聞こえませんか？"),
      Ln("ホラ鳴っているでしょう。ジャン、ジャーン。"),
      Ln("売り損なった持ち株は全部売り、現金化が正しい方針です。"),
      Ln("３ヶ月～６ヶ月は下降すると思います。")}},
    {RiseSlowing, Always,
     {Ln("上昇のペースが落ちてきました。持ち株の８０％は売りましょう。"),
      Ln("退却を知らせるミルネのドラの音が聞こえるかもしれません。"),
      Ln("耳をすまして・・・・・・・・"),
      Empty}},
    {CrossUp, Always,
     WaitAtTurningPoint},
    {FallSlowing, Always,
     {Ln("下降のペースは落ちてきましたが再び下降に転ずる可能性大です。"),
      Ln("当然買い方針は打ち出せないゾーンです。"),
      Empty,
      Empty}},
    {Rising, Always,
     {Ln("上昇中です。お告げ度８０～１００のこのゾーン、個別銘柄では吹き値したも"),
      Ln("のから順次売りです。欲をかかず『頭と尻尾はくれてやれ』であります。"),
      Ln("このゾーンで買い出動するなど『ミルネのお告げ』が標榜する超安全投資"),
      Ln("違反です。")}},
    {Falling, Always,
     {Ln("下降中です。相当な大相場を演じた後の下降ですから、このお告げが出てから"),
      Ln("３ヶ月～６ヶ月は下降を続けるものと思われます。"),
      Ln("売り損なった人は早ければ早いほど傷は浅くて済むはずです。直近の人気株ほ"),
      Ln("ど売られます。１日も早い見切りを！")}},
    {Turning, Always,
     WaitAtMilestone},
};

// 70 < s <= 80
inline constexpr AdviceRow IndexRows70[] = {
    {CrossDown, Always,
     {Ln("下降に転じました。撤退を指示するミルネの太鼓が聞こえます。ドーンドーン。"),
      Ln("お告げ度７０～８０のこのゾーンは相対的高値圏です。持ち株は全部売り、"),
      Ln("現金で所持し、来る春に備えましょう。"),
      Empty}},
    {RiseSlowing, Always,
     {Ln("上昇のペースが落ちてきました。撤退を指示するミルネの太鼓が聞こえてくる"),
      Ln("はずです。持ち株の７０％は売っておくべきです。"),
      Empty,
      Empty}},
    {CrossUp, Always,
     WaitAtTurningPoint},
    {FallSlowing, Always,
     {Ln("下降のペースは落ちてきましたが、再び下降に転ずる可能性は大であります。"),
      Ln("買い方針は打ち出せません。"),
      Empty,
      Empty}},
    {Rising, Always,
     {Ln("上昇中です。お告げ度が８０以上は相当高値圏であるとの意識で今後の推移を"),
      Ln("見守りたいものです。"),
      Ln("特に相場が上昇に転じてからは３ヶ月以上経過しておれば１～２ヶ月以内に売り"),
      Ln("場到来と考えるのが順当です。")}},
    {Falling, Always,
     {Ln("下降中です。下降は更に続くものと思われます。"),
      Empty,
      Empty,
      Empty}},
    {Turning, Always,
     WaitAtMilestone},
};

// 60 < s <= 70
inline constexpr AdviceRow IndexRows60[] = {
    {CrossDown, Always,
     {Ln("下降に転じました。誠に残念ですが『持ち株は売り』の方針で臨みましょう。"),
      Empty,
      Empty,
      Empty}},
    {RiseSlowing, Always,
     {Ln("上昇のペースが落ちてきました。次なるお告げを待ちましょう。"),
      Empty,
      Empty,
      Empty}},
    {CrossUp, Always,
     WaitAtTurningPoint},
    {FallSlowing, Always,
     {Ln("下降のペースは落ちてきましたが、再び下降する可能性大です。"),
      Empty,
      Empty,
      Empty}},
    {Rising, Always,
     {Ln("上昇中です。余程の金融相場でない限り、お告げ度６０～７０のこの近辺で"),
      Ln("下降に転ずる事もよくあります。"),
      Ln("日々、お告げの変化に注意を払いましょう。"),
      Empty}},
    {Falling, Always,
     {Ln("下降中です。お告げ度５０のラインを切って下降するものと思われます。"),
      Ln("１～２ヶ月前に直近の高値が存在したら間違いなく下降が続くものと"),
      Ln("思います。"),
      Empty}},
    {Turning, Always,
     WaitAtMilestone},
};

// 50 < s <= 60
inline constexpr AdviceRow IndexRows50[] = {
    {CrossDown, Always,
     {Ln("下降に転じました。少し保ち合って再び上昇といったケースも希にありますが"),
      Ln("相場の基調が弱い場合には、このまま下降を続ける事が多々あります。"),
      Ln("次なるお告げに要注目です。"),
      Empty}},
    {RiseSlowing, Always,
     {Ln("上昇のペースが落ちてきました。このゾーンで日経平均が反転する事も"),
      Ln("あります。その場合は相場の基調が弱いことが考えられます。景気動向、"),
      Ln("金利動向等チェックし対処することが肝要。"),
      Empty}},
    {CrossUp, Always,
     WaitAtTurningPoint},
    {FallSlowing, Always,
     {Ln("下降のペースは落ちてきましたが再び下に向かうものと思われます。"),
      Ln("特に直近の高値より１～２ヶ月経過した時点でこのお告げが出た場合、下げ"),
      Ln("止まる確率は極めて希です。次なるお告げをお待ち下さい。"),
      Empty}},
    {Rising, Always,
     {Ln("上昇中ですが、個別銘柄の新規買いは超安全投資法違反。お告げ度５０～６０"),
      Ln("のこのゾーンは上への通過点となる可能性が大であります。上昇を続ける事を"),
      Ln("祈っております。"),
      Empty}},
    {Falling, Always,
     {Ln("下降中です。お告げ度５０のラインを切って下降するものと思われます。"),
      Ln("１～２ヶ月前に直近の高値が存在したら間違いなく下降が続くと思われます。"),
      Empty,
      Empty}},
    {Turning, Always,
     WaitAtMilestone},
};

// 40 < s <= 50
inline constexpr AdviceRow IndexRows40[] = {
    {CrossDown, Always,
     {Ln("下降に転じました。お告げ度４０～５０のこのゾーンで下降に転じたら残念で"),
      Ln("すが利喰えるものは利喰い、その他は原則持続。"),
      Empty,
      Empty}},
    {RiseSlowing, Always,
     {Ln("上昇のペースが落ちてきました。個別銘柄の新規買いは原則日経平均（または"),
      Ln("ＴＯＰＩＸ）のお告げ度４０ポイント以下ですから、この先相場が下降に転じた"),
      Ln("場合、利喰えるものは利喰い、その他は原則持続。"),
      Empty}},
    {CrossUp, Always,
     {Ln("上昇に転じました。お告げ度４０～５０のこのゾーンは投資タイミングの"),
      Ln("難しいゾーンです。このゾーンでお告げが反転するとしたら、相場の基調は"),
      Ln("相当強いはずです。本当かどうか、次なるお告げを確かめて下さい。"),
      Ln("『上昇中』なら強し、『下降中』ならダマシとなります。")}},
    {FallSlowing, Always,
     {Ln("下降のペースは落ちてきました。反転するか、下降が続くかは直近の高値から"),
      Ln("の下降期間によります。同下降期間が５～６ヶ月であれば反転の可能性あり、"),
      Ln("同下降期間が１～２ヶ月であればお告げ度４０ポイント以下に下降。"),
      Ln("相場の基調が強いか弱いかも併せてチェックする事。")}},
    {Rising, Always,
     {Ln("上昇中です。お告げ度４０ポイント以下から上昇して来ておればここは"),
      Ln("通過点、５０のラインを越え順調に上昇される事を祈っております。個別銘柄"),
      Ln("の新規買いは希に許される。"),
      Empty}},
    {Falling, Always,
     {Ln("下降中です。まだまだ続く下降相場と思われます。直近の高値圏から５～"),
      Ln("６ヶ月下降を続けておればこのゾーンで反転するケースも希にありますが、"),
      Ln("直近の高値圏から１～２ヶ月の下降が現地点であれば下降は更に続くと言え"),
      Ln("ましょう。")}},
    {Turning, Always,
     WaitAtMilestone},
};

// 20 < s <= 40
inline constexpr AdviceRow IndexRows20[] = {
    {CrossDown, Always,
     {Ln("下降に転じました。お告げ度２０～４０のこのゾーンからの下げはそう長く"),
      Ln("はないと思われますので、ここ１～２ヶ月の下げ過程で積極的に買いを入れる"),
      Ln("か、反転待ちで対処するかです。"),
      Empty}},
    {RiseSlowing, Always,
     {Ln("上昇のペースが落ちてきた。再び上昇に転ずる事を祈る次第でありますが次な"),
      Ln("るお告げをお待ち下さい。"),
      Empty,
      Empty}},
    {CrossUp, Always,
     {Ln("上昇に転じました。お告げ度２０～４０のこのゾーンからの上昇は３～６ヶ月"),
      Ln("続くものと思われます。上がる確率が高い銘柄から買いを入れていきましょう。"),
      Empty,
      Empty}},
    {FallSlowing, Always,
     {Ln("下降のペースが落ちてきました。相場反転のタイミング近し、直近の高値"),
      Ln("より５～６ヶ月経過しておれば間違いなく底入れ近しであります。"),
      Ln("買い出動の準備を！"),
      Empty}},
    {Rising, Always,
     {Ln("上昇中です。お告げ度２０～４０のこのゾーンは通過点として上昇あるのみ、"),
      Ln("５０のラインを越えるまで平目戦法。ただ上を見つめるのみ。個別銘柄の買い"),
      Ln("はこのゾーンを最後の買い場としたい。"),
      Empty}},
    {Falling, Always,
     {Ln("下降中です。今は下降中ですがお告げ度２０～４０のこのゾーンで相場が反転"),
      Ln("する確率大です。今後の推移を見守って下さい。特に直近の高値よりの下落期"),
      Ln("間が３～６ヶ月経過しておれば底入れ近かしです。"),
      Empty}},
    {Turning, ScoreFromTo(30, 32),
     {Ln("ここは相対的な買い場です。週足の並び替え計算を実行し、好業績銘柄にして", Sp(8), Fw(2)),
      Ln("お告げ度３０以下の銘柄の中から、買い候補銘柄を選定しておきましょう。", To(82)),
      Ln("備えあれば憂いなしです。", To(89)),
      Blank}},
    {Turning, ScoreFromTo(33, 35),
     {Ln("ここは相対的買い場圏であります。週足並び替え計算を実行し、買い銘柄を", Sp(10), Fw(1)),
      Ln("選定しておきましょう。何事にも心の準備が大切です。", Sp(14), Fw(6), Sp(2), Fw(1)),
      Ln("", Fw(14), To(77)),
      Ln("", Sp(75))}},
    {Turning, NOddScoreBelow(29),
     BuyAtTurningPoint},
    {Turning, NEvenScoreBelow(29),
     PrepareAtMilestone},
    {Turning, Always,
     {Ln("ここは相場の節目。次なるお告げをお待ち下さい。", Fw(14), To(82)),
      Ln("", Fw(25), To(81)),
      Blank,
      Blank}},
};

// 10 < s <= 20
inline constexpr AdviceRow IndexRows10[] = {
    {CrossDown, Always,
     WaitAtTurningPoint},
    {RiseSlowing, Always,
     WaitAtTurningPoint},
    {CrossUp, Always,
     {Ln("反転を確認いたしました。上昇に転ずるものと思われます。"),
      Ln("次なるお告げが上昇中と出れば、３ヶ月～６ヶ月上昇相場が続くものと"),
      Ln("思われます。（今の相場が金融相場なのか、業績相場なのか、金融引締め"),
      Ln("環境下の相場なのかしっかり見つめる必要があります。）")}},
    {FallSlowing, Always,
     {Ln("下降のペースが落ちてきたようです。底入れは近いはずです。どの株から上がる"),
      Ln("か（テーマ株か金利敏感株か小資本小型株か、数量商いのできる大型株か）"),
      Ln("日頃の勉強の成果が問われるときです。そのノウハウを修得したい方、"),
      Empty}},
    {Rising, Always,
     {Ln("上昇中です。３ヶ月～６ヶ月先にはお告げ度５０を越え順調に上昇する事を"),
      Ln("祈っております。（上値を買う資金の流入があるか無いかは重要な問題、"),
      Ln("東証１部１日の売買代金、出来高の推移には要注目です。）"),
      Empty}},
    {Falling, Always,
     {Ln("下降中です。お告げ度２０ポイント以下でこのお告げが出たら、それから"),
      Ln("１ヶ月前後で相場は反転に向かうはずです。今は一番暗いときかも知れません。"),
      Ln("それは夜明けに一番近いからなのです。これから１ヶ月、毎日目を凝らして"),
      Ln("お告げの変化を見続けて下さい。")}},
    {Turning, NOdd,
     BuyAtTurningPoint},
    {Turning, NEven,
     PrepareAtMilestone},
};

// 0 <= s <= 10
inline constexpr AdviceRow IndexRows0[] = {
    {CrossDown, Always,
     WaitAtTurningPoint},
    {RiseSlowing, Always,
     WaitAtTurningPoint},
    {CrossUp, Always,
     {Ln("上昇転換しました。３ヶ月～６ヶ月は上昇するものと思われます。"),
      Ln("ただ、上昇転換はしましたが、現在が金融引締め下であれば大型株投資は"),
      Ln("総見送りですね。"),
      Empty}},
    {FallSlowing, Always,
     {Ln("下降のペースが落ちてきたようです。底入れ近し」。金融引締め下の需給悪が"),
      Ln("原因で相場が下げてきた場合には先の戻りも鈍くなる筈です。要注意です。"),
      Empty,
      Empty}},
    {Rising, Always,
     {Ln("上昇中です。"),
      Empty,
      Empty,
      Empty}},
    {Falling, Always,
     {Ln("下降中です。お告げ度１０ポイント以下でなお下降中。"),
      Ln("この相場の亀裂は相当大きい筈です。大きな相場の転換期かと思われます。"),
      Ln("金融情勢次第では低迷相場が続く事もありえます。"),
      Empty}},
    {Turning, NOdd,
     BuyAtTurningPoint},
    {Turning, NEven,
     PrepareAtMilestone},
};

// The rows for scores above 90 when the peak count is below 5. Here n is at least 90, so the
// shared row with NIs(80, 81) cannot fit and Rising is split by parity alone: 93.5 takes the odd
// row and 94.1 the even one.
inline constexpr auto StockRows90 = WithLead(Ln("◆《《《絶好の売り場圏》》》", To(77)), StockHighRows);
// Blank stands in for the banner so that the shared lines stay at 2 to 4. In this zone NIs(80, 81)
// does apply: a Rising score of 81.7 takes that row, ahead of the odd row that n = 81 would also
// fit.
inline constexpr auto StockRows80 = WithLead(Blank, StockHighRows);

// The first two entries cover the same scores, and the one with the peak count must stay ahead,
// since the other takes any count: 93.4 reads StockSellNowRows with PeakCount 5 and StockRows90
// with 4. From the second entry on, each Low equals the High of the next, so 0 to 100 has no gap.
// A score of exactly 90 belongs to the third entry, where the peak count plays no part.
inline constexpr AdviceZone StockZones[] = {
    {90, 100, false, 5, StockSellNowRows},
    {90, 100, false, std::nullopt, StockRows90},
    {80, 90, false, std::nullopt, StockRows80},
    {70, 80, false, std::nullopt, StockRows70},
    {60, 70, false, std::nullopt, StockRows60},
    {50, 60, false, std::nullopt, StockRows50},
    {40, 50, false, std::nullopt, StockRows40},
    {30, 40, false, std::nullopt, StockRows30},
    {20, 30, false, std::nullopt, StockRows20},
    {0, 20, true, std::nullopt, StockRows0},
};

// Cut differently from the stock list: 80 to 100 and 20 to 40 are one zone each, and 0 to 20 is
// split at 10. A score of exactly 10 therefore reads IndexRows0 and 10.3 reads IndexRows10. When a
// zone is split, the new border has to be the Low of one entry and the High of the next; scores in
// a gap between them would get four empty lines.
inline constexpr AdviceZone IndexZones[] = {
    {80, 100, false, std::nullopt, IndexRows80},
    {70, 80, false, std::nullopt, IndexRows70},
    {60, 70, false, std::nullopt, IndexRows60},
    {50, 60, false, std::nullopt, IndexRows50},
    {40, 50, false, std::nullopt, IndexRows40},
    {20, 40, false, std::nullopt, IndexRows20},
    {10, 20, false, std::nullopt, IndexRows10},
    {0, 10, true, std::nullopt, IndexRows0},
};

// clang-format on

}  // namespace deriza::advice
