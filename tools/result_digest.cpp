// result_digest <data-folder> [<program-folder>]
//
// Prints a digest of every result of the analysis library over a data folder (the one that
// tools/make_sample_data writes) and over the adversarial stores of the tests, so that two builds can be
// compared line by line: before and after a change that must keep every result, or one processor against
// another. Each line is "name  hash", a section fine enough to point at what differs (a security, bar
// period and routine or indicator number); the last line, "all <hash>", covers every line before it.
//
// The hash takes the exact bits of every float and double (every NaN counts as one NaN: which operand's
// NaN an operation passes on is open in IEEE 754), every integer, every text byte and every recorded
// drawing operation with its coordinates, colours and state. Nothing that differs from run to run takes
// part: no pointer, no locale, no time (the option range window gets a fixed clock), and no path of the
// machine: the folders are copied into a private work folder (the list and my-fund operations write
// files) and named from inside it, "data/" and "program/". The program folder, with the my-fund list and
// the indicator names, is the data folder unless given.
#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <bit>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <exception>
#include <filesystem>
#include <functional>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "chart/alt_charts.h"
#include "chart/chart_cases.h"
#include "chart/chart_state.h"
#include "chart/consensus_screens.h"
#include "chart/dispatcher.h"
#include "chart/drawing.h"
#include "chart/markers.h"
#include "chart/overlays.h"
#include "chart/pane_cases.h"
#include "chart/panes.h"
#include "chart/tools.h"
#include "hostwindows/host_windows.h"
#include "indicators/consensus.h"
#include "indicators/oscillators.h"
#include "indicators/series_primitives.h"
#include "indicators/trend_indicators.h"
#include "indicators/volume_structure.h"
#include "marketdata/bar_store.h"
#include "optionrange/frm225option.h"
#include "optionrange/option_levels.h"
#include "optionrange/sq_calendar.h"
#include "platform/dates.h"
#include "platform/files.h"
#include "platform/format.h"
#include "platform/process.h"
#include "platform/text.h"
#include "platform/ui/ui.h"
#include "stocklists/myfund.h"
#include "stocklists/stock_lists.h"
#include "support/adversarial_stores.h"
#include "support/host_form.h"
#include "trendscore/advice.h"
#include "trendscore/otsuge_panel.h"
#include "trendscore/trend_score.h"
#include "trendscore/trend_score_series.h"
#include "trendscore/trend_score_twin.h"

namespace deriza {
namespace {

namespace fs = std::filesystem;

// ---- the digest ------------------------------------------------------------------------------------

// FNV-1a over 64-bit words, each product folded so that its high bits reach the low ones too.
class Digest {
 public:
  // Each step depends on the state so far, so the order of the values counts. A product carries a
  // change upwards only: a flipped sign bit of a double (bit 63) would change just bit 63 of the
  // product. The fold by 32 copies it to bit 31, from where the next product spreads it.
  void Word(uint64_t w) {
    h_ = (h_ ^ w) * 0x100000001b3ull;
    h_ ^= h_ >> 32;
  }
  // The bits are compared, not the value: 0.0f adds 0 and -0.0f adds 0x80000000, so a changed sign
  // of zero shows. The width counts as well: 1.0f adds 0x3f800000 but 1.0 adds 0x3ff0000000000000,
  // so a result that moves from float to double changes its section.
  void Add(float v) { Word(std::isnan(v) ? 0x7fc00000u : std::bit_cast<uint32_t>(v)); }
  void Add(double v) { Word(std::isnan(v) ? 0x7ff8000000000000ull : std::bit_cast<uint64_t>(v)); }
  void Add(bool v) { Word(v ? 1 : 0); }
  template <std::integral T>
  void Add(T v) {
    // Widening through int64_t keeps the value and its sign: -1 as int16_t and -1 as int both add
    // 64 set bits. An integer result may therefore change its width without changing the digest,
    // unlike a float.
    Word(static_cast<uint64_t>(static_cast<int64_t>(v)));
  }
  // An enumerator counts by its number, so putting a new one in the middle of an enum changes the
  // hashes of the sections that add a later one.
  template <typename E>
  requires std::is_enum_v<E>
  void Add(E v) { Add(static_cast<int64_t>(v)); }
  // The length, then the bytes in little-endian words.
  void Add(std::string_view t) {
    // The length keeps neighbouring texts apart: "ab","c" adds 2, 0x6261, 1, 0x63 while "a","bc"
    // adds 1, 0x61, 2, 0x6362. It also tells "a" from "a" with a zero byte after it, as both fill
    // the same word 0x61. An empty text still adds the word 0.
    Word(t.size());
    for (size_t i = 0; i < t.size(); i += 8) {
      uint64_t w = 0;
      // The step over uint8_t is needed where char is signed: the byte 0xE6 would otherwise widen
      // to a negative number and set every higher bit of the word. Building the word by shifts
      // makes it independent of the byte order of the processor.
      for (size_t k = 0; k < 8 && i + k < t.size(); ++k) w |= uint64_t(uint8_t(t[i + k])) << (8 * k);
      Word(w);
    }
  }
  void Add(const std::string& text) { Add(std::string_view(text)); }
  // Without this overload a literal would go to Add(bool), because the built-in conversion of a
  // pointer to bool wins over the one to string_view, and every text would add 1. The pointer must
  // not be null.
  void Add(const char* text) { Add(std::string_view(text)); }
  template <typename T>
  void Add(std::span<T> cells) {
    // The count comes first, so that {1},{2,3} differs from {1,2},{3} and an empty span still
    // leaves a trace. Each cell then goes through the overload of its own type, which also lets
    // arrays of arrays in.
    Word(cells.size());
    for (const auto& v : cells) Add(v);
  }
  template <typename T, size_t N>
  void Add(const std::array<T, N>& cells) {
    // An array goes in as a span, so its length N is hashed too: a result array that grows changes
    // the digest even when the added cells are zero.
    Add(std::span<const T>(cells));
  }
  void Add(const std::vector<std::string>& texts) { Add(std::span<const std::string>(texts)); }
  template <typename... T>
  void All(const T&... values) {
    (Add(values), ...);
  }
  uint64_t Value() const { return h_; }

 private:
  // The FNV-1a start value. A digest that got nothing returns it unchanged, which is what a Call
  // without scalar results adds.
  uint64_t h_ = 0xcbf29ce484222325ull;
};

// The results of the library, as they come, in the form of the state they leave.
void Add(Digest& d, Color c) {
  // These free functions take the plain Digest, so that they can call each other for nested parts.
  // A type that gets one here can then be given to Digester's Add and All.
  d.All(c.R, c.G, c.B);
}
void Add(Digest& d, const Font& f) {
  d.All(f.Name, f.Size, f.Bold);
}

void Add(Digest& d, const ReadResult& r) {
  // The text made from the result goes in beside its fields, so a change of wording shows even
  // where status and file stay the same.
  d.All(r.Status, r.File, r.DamagedBar, r.DamagedBars, ReadResultText(r));
}

void Add(Digest& d, const BarStore& s) {
  // The folder name is part of the store's digest. It stays the same on every machine because the
  // program runs inside the work folder and uses the relative name "data/".
  d.All(s.DataFolder, s.RawOpen, s.RawHigh, s.RawLow, s.RawClose, s.Volume, s.SplitPercent, s.AdjOpen,
        s.AdjHigh, s.AdjLow, s.AdjClose, s.BarDate, s.BarDateFull, s.LastBar, s.FirstBar, s.BarCount,
        s.StockCode, s.BarPeriod);
}

void Add(Digest& d, const PictureScale& k) {
  d.All(k.Left, k.Top, k.Width, k.Height);
}

void Add(Digest& d, const DrawOp& op) {
  d.All(op.Kind, op.X1, op.Y1, op.X2, op.Y2);
  // The colour, like the font and the scale below, needs a call of its own: All of the plain
  // Digest handles numbers, enums, texts and spans, not the library's types.
  Add(d, op.Colour);
  d.All(op.Style, op.Mode, op.Width);
  // Text and font count for text operations only, so whatever a line or a box carries in these two
  // fields has no effect on the hash.
  if (op.Kind == DrawOpKind::Text) {
    d.Add(op.Text);
    Add(d, op.Font);
  }
  Add(d, op.Scale);
}

void Add(Digest& d, const PictureBox& pic) {
  // The operations count in the order in which they were recorded: the same two lines drawn the
  // other way round give another hash, as the later one may cover the earlier. The pen position
  // and modes after them show what the next drawing call would start from.
  d.Add(pic.Ops().size());
  for (const DrawOp& op : pic.Ops()) Add(d, op);
  d.All(pic.ClearCount(), pic.CurrentX, pic.CurrentY, pic.DrawStyle, pic.DrawMode, pic.DrawWidth, pic.Left,
        pic.Top, pic.Width, pic.Height);
  Add(d, pic.CurrentScale());
  Add(d, pic.ForeColor);
  Add(d, pic.BackColor());
  Add(d, pic.Font);
}

// Every control of a window in declaration order, with what it shows.
void Add(Digest& d, const Form& form) {
  d.All(form.Caption, form.Left, form.Top, form.Width, form.Height);
  for (const Control* c : form.Controls()) {
    // Name, index and kind go in for each control, also for kinds that none of the branches below
    // handles. A control that is added, removed or moved in the declaration order therefore shows.
    d.All(c->Name(), c->Index(), c->Kind());
    // This test stands apart from the chain below: position, size and visibility are common to the
    // visual controls, and a label or a grid adds them here and its own contents afterwards.
    if (const auto* v = dynamic_cast<const VisualControl*>(c))
      d.All(v->Left, v->Top, v->Width, v->Height, v->Visible, v->Enabled, v->ToolTipText);
    if (const auto* l = dynamic_cast<const Label*>(c)) {
      d.Add(l->Caption);
      Add(d, l->ForeColor);
      Add(d, l->BackColor);
    } else if (const auto* t = dynamic_cast<const TextBox*>(c)) {
      d.Add(t->Text);
      Add(d, t->ForeColor);
      Add(d, t->BackColor);
    } else if (const auto* b = dynamic_cast<const CommandButton*>(c)) {
      d.All(b->Caption);
      Add(d, b->BackColor);
    } else if (const auto* k = dynamic_cast<const CheckBox*>(c)) {
      d.Add(k->Value);
    } else if (const auto* list = dynamic_cast<const ListBox*>(c)) {
      d.Add(list->ListIndex());
      for (const std::string& item : list->Items()) d.Add(item);
    } else if (const auto* g = dynamic_cast<const Grid*>(c)) {
      // The size and the current cell come first, then the texts row by row. Reading through
      // TextMatrix with both indices leaves the current cell out of it, which matters as the form
      // is const here.
      d.All(g->Rows(), g->Cols(), g->Row(), g->Col());
      for (int r = 0; r < g->Rows(); ++r)
        for (int k = 0; k < g->Cols(); ++k) d.Add(g->TextMatrix(r, k));
    } else if (const auto* p = dynamic_cast<const PictureBox*>(c)) {
      Add(d, *p);
    }
  }
}

void Add(Digest& d, const RecordingMessageBoxService& m) {
  d.Add(m.Messages.size());
  for (const auto& shown : m.Messages) d.All(shown.Text, shown.Title, shown.Style);
}

void Add(Digest& d, const ChartState& c) {
  d.All(c.BarWidth, c.BarGap, c.ChartRight, c.FirstShownBar, c.PriceTop, c.PriceBottom, c.ShihyoTop,
        c.ShihyoBottom, c.MaxVolume, c.MinVolume);
  // The table is held as slots, each with one cell per indicator number:
  // IndicatorParam[slot][number]. Each slot goes in as an array of its own, with its length.
  for (const auto& slot : c.IndicatorParam) d.Add(slot);
  d.All(c.ShihyoNo, c.IndicatorValue, c.IndicatorValue2, c.IndicatorValue3, c.ColorIndex, c.ShownOpen,
        c.ShownHigh, c.ShownLow, c.ShownClose, c.IchimokuBaseLast, c.IchimokuConversionLast,
        c.IchimokuLead1Last, c.IchimokuLead2Last, c.IchimokuLagLast, c.IchimokuLineOn, c.CursorX,
        c.CursorXCopy, c.CursorBar, c.WaveStartX, c.WaveEndX, c.EqualDaysLevel);
}

void Add(Digest& d, const MyFundList& f) {
  // MyFundFields holds pointers to members, and e.*field reads one of them. All entries, including
  // the unused slots, thus add the same fields in the same order, and a field missing from that
  // table would be missing from the digest.
  for (const MyFundEntry& e : f.MyFund)
    for (auto field : MyFundFields) d.Add(e.*field);
  d.All(f.MyFundSlot, f.MyFundNo, f.MyFundMode);
}

// Lets d.All take the library's types as well.
struct Digester : Digest {
  using Digest::Add;
  // Takes part only for types that have a free Add above; numbers and texts go to the inherited
  // overloads. The qualified name deriza::Add is looked up here, where the template stands, so a
  // new free overload has to be declared before this struct to be found.
  template <typename T>
  requires requires(Digest& d, const T& v) { deriza::Add(d, v); }
  void Add(const T& v) { deriza::Add(*this, v); }
  // Repeated from Digest on purpose: the inherited All would call the Add overloads of Digest
  // alone and could not see the library's types.
  template <typename... T>
  void All(const T&... values) {
    (Add(values), ...);
  }
};

// ---- the report ------------------------------------------------------------------------------------

struct Section {
  // The name is hashed with its line and is what a comparison of two outputs matches lines by, so
  // renaming a section changes the last line too.
  std::string Name;
  uint64_t Hash;
};
using Sections = std::vector<Section>;

// One section from what `run` adds to its digest.
void Run(Sections& out, std::string name, const std::function<void(Digester&)>& run) {
  // Each section starts from a fresh digest, so a difference stays in its own line instead of
  // spreading to those after it. `run` is called before this returns, which lets the callers
  // capture their locals by reference. If it throws, no section is added.
  Digester d;
  run(d);
  out.push_back({std::move(name), d.Value()});
}

// Whether two stores hold the same bits in every field.
template <auto... Fields>
bool SameFields(const BarStore& a, const BarStore& b) {
  // Comparing memory rather than values is deliberate: with == a store that holds a NaN would
  // differ from its own copy, and 0.0 would equal -0.0. It asks for fields that are plain numbers
  // or arrays of numbers.
  return ((std::memcmp(&(a.*Fields), &(b.*Fields), sizeof(a.*Fields)) == 0) && ...);
}
bool SameStore(const BarStore& a, const BarStore& b) {
  // The folder is compared as text, since the memory of a std::string holds a pointer and its
  // spare bytes. A new field of BarStore must be listed here and in the store's Add, or a change
  // to it goes unnoticed.
  return a.DataFolder == b.DataFolder &&
         SameFields<&BarStore::RawOpen, &BarStore::RawHigh, &BarStore::RawLow, &BarStore::RawClose,
                    &BarStore::Volume, &BarStore::SplitPercent, &BarStore::AdjOpen, &BarStore::AdjHigh,
                    &BarStore::AdjLow, &BarStore::AdjClose, &BarStore::BarDate, &BarStore::BarDateFull,
                    &BarStore::LastBar, &BarStore::FirstBar, &BarStore::BarCount, &BarStore::StockCode,
                    &BarStore::BarPeriod>(a, b);
}

// ---- the host windows -------------------------------------------------------------------------------

constexpr int LastShihyoNumber = 170;

// A host with the windows of every role, its chart geometry set as a host sets it: 300 bars of 5 pixels
// and a gap of 1, the panes sized in pixels so that texts measure as on a screen.
struct Host {
  // The order of these members matters: the form is built on the desktop and the windows below on
  // the form. Members are built from top to bottom and destroyed in reverse, so each one finds
  // what it refers to alive.
  Desktop desktop{Screen::FromPixels(1920, 1080)};
  frmHost form{desktop};
  ChartWindow w{form};
  IndicatorPanel p{form};
  StockListWindow l{form};
  OtsugePanel otsuge{form};
  MyFundEntryWindow entry{form};
  MyFundListWindow list{form};
  MyFundWaitWindow wait{form};
  MyFundList f;
  ChartState c;
  TrendScoreState t;
  RecordingMessageBoxService messages;

  Host() {
    c.BarWidth = 5;
    c.BarGap = 1;
    // A bar takes 6 pixels, 5 for itself and 1 for the gap, so 300 bars need 1800 to the right of
    // the plot's left edge. With bar 1 as the first shown, the whole store fits on the chart.
    c.ChartRight = ChartState::PlotLeft + 300 * 6;
    c.FirstShownBar = 1;
    const auto size = [](PictureBox& pic, int width, int height) {
      pic.Width = width * kTwipsPerPixel, pic.Height = height * kTwipsPerPixel;
    };
    size(form.PicChart, 1200, 480);
    size(form.PicShihyo, 1200, 240);
    size(form.PicCalender, 1200, 32);
    size(form.picOtsuge, 160, 240);
    form.Width = 1250 * kTwipsPerPixel, form.Height = 900 * kTwipsPerPixel;
    // The list needs an entry for each indicator number, because Select chooses a number by its
    // place in the list.
    for (int n = 1; n <= LastShihyoNumber; ++n) form.lstShihyo.AddItem("指標" + std::to_string(n));
  }
  // Numbers count from 1 and list places from 0: indicator 1 is place 0 and indicator 170 is place
  // 169.
  void Select(int n) { form.lstShihyo.SetListIndex(n - 1); }
  // Everything a chart call leaves: the windows, the chart state, the messages and the store (only where
  // the call changed it: the store as loaded has a section of its own).
  void AddTo(Digester& d, const BarStore& before, const BarStore& after) const {
    d.All(form, c, t.PeakCount, messages);
    // The flag goes in even when it is false, so a call that begins or stops changing the store
    // shows up in its section. `before` has to be the store as it was handed to the call, taken
    // before any change.
    const bool changed = !SameStore(before, after);
    d.Add(changed);
    if (changed) d.Add(after);
  }
};

// ---- the stores ------------------------------------------------------------------------------------

struct Case {
  std::string Name;  // "d/1/d1004", or "adversarial/<name>"
  BarStore Store;
  std::vector<ReadResult> Reads;  // what loading it found
  // False for the adversarial stores, which come from no price file: they skip the "readers"
  // section, and their indicator numbers run with the boxes unticked only.
  bool Sample = true;
};

// Every price file of the folder (<letter>/<group>/<letter><code>), loaded with its bar dates and adjusted
// for splits, in path order.
std::vector<Case> SampleCases(const fs::path& data) {
  std::vector<fs::path> files;
  for (const auto& entry : fs::recursive_directory_iterator(data))
    if (entry.is_regular_file()) files.push_back(fs::relative(entry.path(), data));
  // A directory iterator promises no order. Sorting the relative paths gives every machine the
  // same order of sections, on which the last line depends.
  std::sort(files.begin(), files.end());
  std::vector<Case> cases;
  const std::string periods = "dwm";
  for (const fs::path& file : files) {
    const std::string name = file.filename().string();
    // The place of the letter gives the bar period: d is 0, w is 1 and m is 2, and one is added
    // below. The blank stands in for an empty name and is not in the list, so such a name is
    // dropped.
    const auto period = periods.find(name.empty() ? ' ' : name[0]);
    const auto parts = std::distance(file.begin(), file.end());
    // A path such as d/1/d1004 passes: three parts, a folder equal to the first letter, and digits
    // after it. Files like IDXUSER or holidays fail and are skipped. The length test is needed
    // because all_of is true for no characters at all, so a file named just "d" would pass it.
    if (period == std::string::npos || parts != 3 || file.begin()->string() != name.substr(0, 1) ||
        name.size() < 2 ||
        !std::all_of(name.begin() + 1, name.end(), [](unsigned char c) { return std::isdigit(c); }))
      continue;
    Case k{file.generic_string(), {}, {}};
    BarStore& s = k.Store;
    // Joining an empty name puts a separator at the end, "data/", so that the rest of a path can
    // be appended to the text directly.
    s.DataFolder = (data / "").string();
    s.BarPeriod = static_cast<int16_t>(period + 1);
    s.StockCode = std::stof(name.substr(1));
    // The split adjustment comes last because it works on the raw prices that ReadPriceFile loads.
    // A failed read does not drop the case: its result is kept in Reads, and the store goes
    // through all sections as the read left it.
    k.Reads.push_back(ReadBarDates(s));
    k.Reads.push_back(ReadPriceFile(s));
    AdjustForSplits(s);
    cases.push_back(std::move(k));
  }
  return cases;
}

// The adversarial stores as daily bars over the data folder (the dispatcher's cases read other securities'
// files from it), named by a slug of their names.
std::vector<Case> AdversarialCases(const fs::path& data) {
  std::vector<Case> cases;
  for (NamedStore& named : AdversarialStores()) {
    std::string slug = "adversarial/";
    // Anything but a letter, a digit or ^ becomes a hyphen, one for one: "a b" turns into "a-b".
    // The store's name is then a single word at the start of each line. The cast keeps isalnum
    // defined for bytes above 127 where char is signed.
    for (const char* p = named.Name; *p; ++p)
      slug += std::isalnum(static_cast<unsigned char>(*p)) || *p == '^' ? *p : '-';
    Case k{slug, std::move(named.Store), {}, false};
    k.Store.DataFolder = (data / "").string();
    k.Store.BarPeriod = PeriodDaily;
    cases.push_back(std::move(k));
  }
  return cases;
}

// ---- the series routines ---------------------------------------------------------------------------

// What the routines leave in a cell they do not write.
constexpr float Untouched = -777.25f;

// Zero and one are the smallest windows a caller can ask for; 299, 300 and 301 lie just below, at
// and just above a full store of 300 bars, where the first and the last written cells move.
constexpr float Spread[] = {0, 1, 2, 5, 13, 25, 75, 299, 300, 301};
constexpr float ShortSpread[] = {0, 1, 2, 5, 13, 25, 75};  // the consensus: one series per period up to n
// For routines without a period: their row runs once, and the n of 0 goes into the digest but is
// ignored by the row.
constexpr float Once[] = {0};

// Argument tuples of the chart calls.
using F2 = std::array<float, 2>;
using F3 = std::array<float, 3>;
using F5 = std::array<float, 5>;

// One call of a routine with period n: its outputs start as Untouched; the cells of the outputs it asked
// for and the scalars it adds make up its digest.
struct Call {
  const BarStore& s;
  SeriesD high, low, close;  // the adjusted prices in 64 bits
  std::array<Series, 4> out;
  std::array<Line, 2> line;
  // A bit set of the outputs that were handed out: bits 0 to 3 for `out`, bits 4 and 5 for `line`.
  // Asking for Out(0), Out(2) and Wide(1) gives 1 + 4 + 32 = 37.
  unsigned used = 0;
  Digester scalars;

  // One Call serves all the routines of a store, so the wide copies are made once here and not in
  // Reset. The store is held by reference and must outlive the Call.
  explicit Call(const BarStore& store) : s(store) {
    for (int i = 0; i < BarCapacity + 2; ++i)
      high[i] = s.AdjHigh[i], low[i] = s.AdjLow[i], close[i] = s.AdjClose[i];
  }
  // Has to run before every period: without it, cells written for the previous period would pass
  // for results of this one, and the outputs used then would be hashed again.
  void Reset() {
    for (Series& o : out) o.fill(Untouched);
    for (Line& o : line) o.fill(Untouched);
    used = 0;
    scalars = {};
  }
  std::span<float> Out(int k) {
    // Handing out the array marks it as used, and all of it is hashed, including the cells that
    // still hold the filler. A routine that starts writing one bar earlier, or stops one bar
    // sooner, is thereby noticed. k runs from 0 to 3.
    used |= 1u << k;
    return out[size_t(k)];
  }
  std::span<float> Wide(int k) {
    // The longer arrays, for the routine that writes past the last bar. k is 0 or 1, which sets
    // bit 4 or bit 5.
    used |= 16u << k;
    return line[size_t(k)];
  }
  template <typename... T>
  void Scalars(const T&... v) {
    // Takes the values as they are at this moment, so a row can also record an array that its next
    // call will overwrite.
    scalars.All(v...);
  }
  void AddTo(Digester& d) const {
    // Outputs go in by their index, not in the order the row asked for them, and with the contents
    // they have after the row's last call. The scalars follow as one word, also when there were
    // none.
    for (int k = 0; k < 4; ++k)
      if (used & (1u << k)) d.Add(out[size_t(k)]);
    for (int k = 0; k < 2; ++k)
      if (used & (16u << k)) d.Add(line[size_t(k)]);
    d.Add(scalars.Value());
  }
};

// A parameter table with column `col` holding the values of slots 0, 1, ...
IndicatorParamTable Params(int col, std::initializer_list<float> slots) {
  IndicatorParamTable t{};
  size_t k = 0;
  // The first index is the slot and the second the indicator number. Params(20, {n, 5}) puts n
  // into slot 0 and 5 into slot 1 of number 20 and leaves every other cell 0. The list must not be
  // longer than the table has slots, as the index is not checked.
  for (float v : slots) t[k++][size_t(col)] = v;
  return t;
}

struct Routine {
  const char* Name;
  std::span<const float> Periods;
  // A plain function pointer, so the lambdas of the rows cannot capture anything: whatever a row
  // needs comes through the Call and n, and one row cannot influence another.
  void (*Run)(Call&, float n);
};

// The public routines of the indicator library with their default paths, over the periods of each row.
const Routine Routines[] = {
    // series primitives
    {"CalcMovingAverage", Spread,
     [](Call& k, float n) { CalcMovingAverage(k.s, n, k.Out(0), k.s.AdjClose); }},
    {"CalcMovingAverage/RawLow", Spread,
     [](Call& k, float n) { CalcMovingAverage(k.s, n, k.Out(0), k.s.RawLow); }},
    {"CalcMovingSum", Spread, [](Call& k, float n) { CalcMovingSum(k.s, n, k.Out(0), k.s.AdjClose); }},
    {"CalcVolumeAverage", Spread, [](Call& k, float n) { CalcVolumeAverage(k.s, n, k.Out(0), k.s.Volume); }},
    {"CalcExpAverage", Spread,
     [](Call& k, float n) { CalcExpAverage(k.s, n, k.s.AdjClose, k.Out(0), 2, n); }},
    {"CalcExpAverage/1-12", Spread,
     [](Call& k, float n) { CalcExpAverage(k.s, n, k.s.AdjHigh, k.Out(0), 1, 12); }},
    {"CalcWeightedAverage", Spread,
     [](Call& k, float n) { CalcWeightedAverage(k.s, n, k.s.LastBar, k.Out(0), k.s.AdjClose, n); }},
    {"CalcWeightedAverage/1-300", Spread,
     [](Call& k, float n) { CalcWeightedAverage(k.s, 1, 300, k.Out(0), k.s.RawOpen, n); }},
    {"CalcVolumeWeightedAverage", Spread,
     [](Call& k, float n) { k.Scalars(CalcVolumeWeightedAverage(k.s, n, k.Out(0))); }},
    {"CalcVolumeWeightedAverageOf", Spread,
     [](Call& k, float n) { CalcVolumeWeightedAverageOf(k.s, n, k.Out(0), k.s.AdjHigh); }},
    {"CalcStdDevAround", Spread,
     [](Call& k, float n) {
       // With n = 25 and 300 bars the third start is 276, the window that ends on the last bar.
       // The start of -5 reaches below the first cell.
       for (float from : {1.0f, 2.0f, k.s.LastBar - n + 1, -5.0f}) {
         float result = Untouched;
         // The range goes to the routine as it is, while the centre value is read here, so its
         // index is clamped: the start of -5 takes cell 0. The result begins as the filler, which
         // shows when the routine leaves it alone.
         CalcStdDevAround(k.s.AdjClose, from, from + n - 1, result,
                          k.s.AdjClose[size_t(std::clamp(int(from), 0, 301))]);
         k.Scalars(result);
       }
     }},
    {"CalcStdDevOfRange", Spread,
     [](Call& k, float n) {
       // Starting at 300 with n = 25 asks for bars 300 to 324, a range that runs past the end of
       // the store.
       for (int16_t from : {int16_t(1), int16_t(50), int16_t(300)})
         k.Scalars(CalcStdDevOfRange(from, int16_t(from + n - 1), k.s.AdjClose, int16_t(n)));
     }},
    {"SortDescendingWithIndex", Spread,
     [](Call& k, float n) {
       std::span<float> keys = k.Out(0), tags = k.Out(1);
       // The sort works in place and the store is const, so it gets a copy. The tags start as
       // their own positions; after the sort they tell which bar each key came from, and so also
       // in which order equal keys were left.
       std::copy(k.s.AdjClose.begin(), k.s.AdjClose.end(), keys.begin());
       for (size_t i = 0; i < tags.size(); ++i) tags[i] = float(i);
       SortDescendingWithIndex(n, keys, tags);
     }},
    {"SortDescendingWithIndexDbl", Spread,
     [](Call& k, float n) {
       SeriesD keys = k.s.Volume;
       std::span<float> tags = k.Out(0);
       for (size_t i = 0; i < tags.size(); ++i) tags[i] = float(i);
       SortDescendingWithIndexDbl(n, keys, tags);
       // The 64-bit keys fit none of the output arrays, so their sorted state is recorded through
       // the scalars.
       k.Scalars(keys);
     }},
    // trend indicators
    {"CalcMomentum", Spread, [](Call& k, float n) { CalcMomentum(k.s, n, k.Out(0)); }},
    {"CalcRateOfChange", Spread, [](Call& k, float n) { CalcRateOfChange(k.s, n, k.Out(0), k.s.AdjClose); }},
    {"CalcDeviationPct", Spread,
     [](Call& k, float n) {
       // The average has to be filled first, as the deviation reads it from out[0]. Both arrays
       // are in the digest, which tells a change of the average from a change of the deviation
       // alone.
       CalcMovingAverage(k.s, n, k.Out(0), k.s.AdjClose);
       k.Scalars(CalcDeviationPct(k.s, n, k.s.AdjClose, k.out[0], k.Out(1)));
     }},
    {"CalcDeviationPctFromFirst", Spread,
     [](Call& k, float n) {
       CalcVolumeWeightedAverage(k.s, n, k.Out(0));
       CalcDeviationPctFromFirst(k.s, n, k.s.AdjLow, k.out[0], k.Out(1));
     }},
    {"CalcHighLowDeviation", Spread,
     [](Call& k, float n) {
       CalcVolumeWeightedAverage(k.s, n, k.Out(0));
       CalcHighLowDeviation(k.s, n, k.out[0], k.Out(1));
     }},
    {"CalcRegressionSlope", Spread,
     [](Call& k, float n) { CalcRegressionSlope(k.s, n, k.Out(0), k.s.AdjClose); }},
    {"CalcTrendRate", Spread, [](Call& k, float n) { CalcTrendRate(k.s, n, k.Out(0), k.s.AdjClose); }},
    {"CalcVolumeTrendRate", Spread,
     [](Call& k, float n) { CalcVolumeTrendRate(k.s, n, k.Out(0), k.s.Volume); }},
    {"CalcBollingerBands", Spread,
     [](Call& k, float n) {
       CalcBollingerBands(k.s, n, n, 2, k.Out(0), k.Out(1), k.s.AdjClose, k.Out(2));
       CalcBollingerBands(k.s, 13, n, 1.5f, k.Out(3), k.Out(1), k.s.RawClose, k.Out(2));
     }},
    {"CalcVwmaOscillator", Spread,
     [](Call& k, float n) {
       k.Scalars(CalcVwmaOscillator(k.s, k.Out(0), 4, n));
       k.Scalars(CalcVwmaOscillator(k.s, k.Out(1), n, 13));
     }},
    {"CalcTurnoverOscillator", Spread,
     [](Call& k, float n) {
       k.Scalars(CalcTurnoverOscillator(k.s, k.Out(0), 4, n));
       k.Scalars(CalcTurnoverOscillator(k.s, k.Out(1), n, 13));
     }},
    {"CalcMacd", Spread,
     [](Call& k, float n) {
       CalcMacd(k.s, 12, n, 9, k.Out(0), k.Out(1));
       CalcMacd(k.s, n, 26, n, k.Out(2), k.Out(3));
     }},
    {"CalcSpreadToOtherCode", Once,
     [](Call& k, float) {
       for (float code : {1001.0f, 1004.0f, 1301.0f, 9999.0f}) {
         // The routine may change the store it is given, so each code starts from a fresh copy and
         // no code sees what the one before left behind.
         BarStore s = k.s;
         Series out;
         out.fill(Untouched);
         // Scalars takes its arguments by reference: the outputs and the bar fields are read only
         // after the call in the first argument has returned, whatever order the arguments are
         // evaluated in. Other All calls below rely on the same.
         k.Scalars(CalcSpreadToOtherCode(s, code, s.AdjClose, out), out, s.LastBar, s.FirstBar, s.BarCount);
       }
     }},
    {"CalcPriorAverageBand", Spread,
     [](Call& k, float n) { CalcPriorAverageBand(k.s, n, k.Out(0), k.Out(1), k.Out(2), k.Out(3)); }},
    {"CalcRoundedSlope", Spread, [](Call& k, float n) { CalcRoundedSlope(k.s, n, k.Out(0), k.s.AdjClose); }},
    {"CalcAverageRateOfChange", Spread,
     [](Call& k, float n) {
       CalcAverageRateOfChange(k.s, 0, Params(20, {n, 5}), k.Out(0), 20);
       CalcAverageRateOfChange(k.s, 1, Params(20, {13, n}), k.Out(1), 20);
     }},
    // oscillators
    {"CalcRsi", Spread, [](Call& k, float n) { CalcRsi(k.s, n, n, k.Out(0), k.s.AdjClose); }},
    {"CalcRsi/start1", Spread, [](Call& k, float n) { CalcRsi(k.s, 1, n, k.Out(0), k.s.RawHigh); }},
    {"CalcStochasticK", Spread,
     [](Call& k, float n) { CalcStochasticK(k.s, n, n, k.Out(0), k.s.AdjHigh, k.s.AdjLow, k.s.AdjClose); }},
    {"CalcStochasticKDbl", Spread,
     [](Call& k, float n) { CalcStochasticKDbl(k.s, n, n, k.Out(0), k.high, k.low, k.close); }},
    {"CalcStochasticKOverN", Spread,
     [](Call& k, float n) { CalcStochasticKOverN(k.s, n, k.Out(0), k.s.AdjClose, k.s.AdjHigh, k.s.AdjLow); }},
    {"CalcWilliamsR", Spread,
     [](Call& k, float n) { CalcWilliamsR(k.s, n, k.Out(0), k.s.AdjHigh, k.s.AdjLow, k.s.AdjClose); }},
    {"CalcSlowStochastics", Spread,
     [](Call& k, float n) {
       CalcSlowStochastics(k.s, n, 3, 3, k.Out(0), k.Out(1), k.Out(2));
       CalcSlowStochastics(k.s, 14, n, n, k.Out(3), k.Out(1), k.Out(2));
     }},
    {"CalcSlowStochasticOf", Spread,
     [](Call& k, float n) {
       for (float start : {0.0f, 1.0f}) {
         CalcSlowStochasticOf(k.s, start, n, 3, k.Out(0), k.Out(1), k.s.AdjClose);
         // The start is recorded after the call rather than before it, so a value that the routine
         // hands back in it would show.
         k.Scalars(start);
       }
     }},
    {"CalcSlowStochasticClose", Spread,
     [](Call& k, float n) {
       float start = 0;
       CalcSlowStochasticClose(k.s, start, Params(30, {n, 3}), k.Out(0), k.Out(1), 30);
       k.Scalars(start);
     }},
    {"CalcRangePosition", Spread,
     [](Call& k, float n) {
       CalcRangePosition(k.s, n, k.Out(0), k.Out(1), k.s.AdjHigh, k.s.AdjLow, k.s.AdjClose);
     }},
    {"CalcRangePositionPair", Spread,
     [](Call& k, float n) { CalcRangePositionPair(k.s, n, 13, k.Out(0), k.Out(1)); }},
    {"CalcBullishCandleRatio", Spread, [](Call& k, float n) { CalcBullishCandleRatio(k.s, n, n, k.Out(0)); }},
    {"CalcPsychologicalLine", Spread,
     [](Call& k, float n) {
       CalcPsychologicalLine(k.s, 1, k.Out(0), k.Out(1), n, k.s.LastBar, k.s.AdjClose);
     }},
    {"CalcVariationCoefficient", Spread,
     [](Call& k, float n) { CalcVariationCoefficient(k.s, n, k.Out(0)); }},
    {"CalcHistoricalVolatility", Spread,
     [](Call& k, float n) { CalcHistoricalVolatility(k.s, n, k.Out(0), k.s.AdjClose); }},
    {"CalcNormalPercentile", Spread,
     [](Call& k, float n) {
       CalcNormalPercentile(k.s, n, n, k.Out(0), k.Out(1), 1, k.s.AdjHigh, k.s.AdjLow);
       CalcNormalPercentile(k.s, n, n, k.Out(2), k.Out(3), 2, k.s.AdjHigh, k.s.AdjLow);
     }},
    {"CalcRci", Spread, [](Call& k, float n) { CalcRci(k.s, n, k.Out(0), n, k.s.AdjClose); }},
    {"CalcRciDbl", Spread, [](Call& k, float n) { CalcRciDbl(k.s, n, k.Out(0), n, k.s.Volume); }},
    {"CalcAbcRatios", Spread,
     [](Call& k, float n) {
       // The last start, 400, lies beyond any bar of a 300-bar store. The two scalar results begin
       // as the filler for each start, so a call that sets neither is visible.
       for (int16_t first : {int16_t(1), int16_t(200), int16_t(400)}) {
         float top = Untouched, bottom = Untouched;
         CalcAbcRatios(k.s, first, n, k.Out(0), k.Out(1), k.Out(2), top, bottom);
         k.Scalars(top, bottom);
       }
     }},
    // volume and price structure
    {"CalcVolumeBalance", Spread,
     [](Call& k, float n) { k.Scalars(CalcVolumeBalance(k.s, n, k.Out(0), n, k.s.Volume)); }},
    {"CalcSeriesBalance", Spread,
     [](Call& k, float n) { CalcSeriesBalance(k.s, n, k.Out(0), n, k.s.AdjClose); }},
    {"CalcUpDownVolumeRatio", Spread, [](Call& k, float n) { CalcUpDownVolumeRatio(k.s, n, k.Out(0)); }},
    {"CalcVolumeSurge", Spread, [](Call& k, float n) { CalcVolumeSurge(k.s, n, k.Out(0)); }},
    {"CalcVolumePerRange", Spread, [](Call& k, float n) { CalcVolumePerRange(k.s, n, k.Out(0), k.Out(1)); }},
    {"CalcPriorHighLow", Spread,
     [](Call& k, float n) { CalcPriorHighLow(k.s, n, k.Out(0), k.Out(1), k.s.AdjHigh, k.s.AdjLow); }},
    {"CalcProjectedHighLow", Spread,
     [](Call& k, float n) { CalcProjectedHighLow(k.s, n, k.Wide(0), k.Wide(1), k.s.AdjHigh, k.s.AdjLow); }},
    {"CalcRollingCandles", Spread,
     [](Call& k, float n) { CalcRollingCandles(k.s, n, k.Out(0), k.Out(1), k.Out(2), k.Out(3)); }},
    {"CalcAverageCandles", Spread,
     [](Call& k, float n) { CalcAverageCandles(k.s, n, k.Out(0), k.Out(1), k.Out(2), k.Out(3)); }},
    {"CalcShiftedReference", Spread,
     [](Call& k, float n) {
       // Counting in float is exact for such small whole numbers, so the loop runs for all of 0 to
       // 7.
       for (float kind = 0; kind <= 7; ++kind) {
         CalcShiftedReference(k.s, n, k.Out(0), k.Out(1), k.Out(2), k.Out(3), kind);
         // The eight kinds share the four outputs without a reset in between, so each state is
         // recorded before the next kind writes over it. A cell that a kind leaves alone still
         // holds what an earlier kind put there.
         k.Scalars(k.out[0], k.out[1], k.out[2], k.out[3]);
       }
     }},
    // consensus and composites
    {"CalcDeviationConsensus", ShortSpread,
     [](Call& k, float n) { CalcDeviationConsensus(k.s, n, 12, k.Out(0), k.s.AdjClose, -5, 5); }},
    {"CalcDeviationConsensusByParam", ShortSpread,
     [](Call& k, float n) {
       CalcDeviationConsensusByParam(k.s, 144, Params(144, {2, n, 6, 0, -3, 3}), k.Out(0), k.s.AdjClose);
     }},
    {"CalcSlopeConsensus", ShortSpread,
     [](Call& k, float n) {
       CalcSlopeConsensus(k.s, 144, Params(144, {2, n, 6, 0, -1, 1}), k.Out(0), k.s.AdjClose);
     }},
    {"CalcStochasticConsensus", ShortSpread,
     [](Call& k, float n) {
       CalcStochasticConsensus(k.s, 145, Params(145, {2, n, 6, 0, 20, 80}), k.Out(0), k.s.AdjClose,
                               k.s.AdjHigh, k.s.AdjLow);
     }},
    {"CalcAverageCandleConsensus", ShortSpread,
     [](Call& k, float n) { CalcAverageCandleConsensus(k.s, n, k.Out(0), k.s.AdjOpen, k.s.AdjClose); }},
    {"CalcBreakoutConsensus", ShortSpread,
     [](Call& k, float n) {
       // Two starting bars, 1 and the middle of the store, each with an output of its own so that
       // both results stay to be hashed.
       CalcBreakoutConsensus(k.s, 1, n, k.Out(0), k.s.AdjOpen, k.s.AdjHigh, k.s.AdjLow, k.s.AdjClose);
       CalcBreakoutConsensus(k.s, 150, n, k.Out(1), k.s.AdjOpen, k.s.AdjHigh, k.s.AdjLow, k.s.AdjClose);
     }},
    {"CalcRisingAverageBreadth", ShortSpread,
     [](Call& k, float n) {
       CalcRisingAverageBreadth(k.s, 146, Params(146, {2, n, 0, 5, 25}), k.Out(0), k.Out(1), k.Out(2));
     }},
    {"CalcCompositeIndex5", Once, [](Call& k, float) { CalcCompositeIndex5(k.s, k.Out(0)); }},
    {"CalcCompositeIndex7", Once, [](Call& k, float) { CalcCompositeIndex7(k.s, k.Out(0)); }},
    {"CalcDmiAdx", Spread,
     [](Call& k, float n) {
       CalcDmiAdx(k.s, k.Out(0), k.Out(1), k.Out(2), n, 9);
       CalcDmiAdx(k.s, k.Out(3), k.Out(1), k.Out(2), 14, n);
     }},
};

void SeriesSections(Sections& out, const Case& k) {
  Call call(k.Store);
  for (const Routine& r : Routines) {
    Run(out, k.Name + " series " + r.Name, [&](Digester& d) {
      for (float n : r.Periods) {
        call.Reset();
        r.Run(call, n);
        // The period goes in with its outputs, so changing the list of periods changes the section
        // even where two periods happen to give the same cells.
        d.Add(n);
        call.AddTo(d);
      }
    });
  }
}

// ---- the trend score and its panel -----------------------------------------------------------------

constexpr float ScoreBars[] = {-1, 1, 2, 13, 30, 31, 100, 299, 300, 301, 302};

void TrendScoreSections(Sections& out, const Case& k) {
  const BarStore& s = k.Store;
  const float last = s.LastBar;
  Run(out, k.Name + " trendscore", [&](Digester& d) {
    // Bars below the first, around bar 31, and at and past the end of the store; each takes zeroed
    // arrays, so only that one call can have filled them.
    for (float P : ScoreBars) {
      Series score{}, smooth{};
      TrendScoreState state;
      // A value that the call has to deal with: the count recorded afterwards shows whether it was
      // set anew, added to or left.
      state.PeakCount = 99;
      CalcTrendScore(s, state, score, smooth, P);
      d.All(P, score, smooth, state.PeakCount);
    }
    Series score{}, smooth{};
    TrendScoreState state;
    CalcTrendScore(s, state, score, smooth, last);
    d.All(score, smooth, state.PeakCount);
    Line longScore, longSmooth;  // longer caller arrays, with values of the caller's below bar 31
    // The cells start with values that are not zero, so those the routine leaves alone can be told
    // from those it clears. The state is carried over from the call before, whose peak count it
    // still holds.
    longScore.fill(7.5f), longSmooth.fill(Untouched);
    CalcTrendScore(s, state, longScore, longSmooth, last);
    d.All(longScore, longSmooth, state.PeakCount);
  });
  Run(out, k.Name + " trendscore-series", [&](Digester& d) {
    TrendScoreSeries t;
    // The adversarial stores may claim any last bar; the clamp keeps the index within 2 and
    // BarCapacity + 1 so that the series can be built for each of them.
    BuildTrendScoreSeries(s, std::clamp(BarIndex(last), 2, BarCapacity + 1), t);
    d.All(t.Rsi, t.RsiSmooth, t.ValueRsi, t.Psy, t.Vwma4, t.Vwma13, t.Vwma26, t.HighLowDev,
          t.HighLowDevSmooth, t.Turnover4, t.Turnover13, t.TurnoverDev, t.TurnoverOsc, t.VwmaDev, t.VwmaOsc,
          t.PctR, t.PctRSmooth, t.Mean26, t.Dev26, t.Dev26Smooth, t.VwmaDev26, t.VwmaDev26Smooth, t.Rci,
          t.VolumeRatio, t.VolumeBalance);
  });
  Run(out, k.Name + " trendscore2", [&](Digester& d) {
    for (float P : ScoreBars) {
      Series score{}, smooth{};
      CalcTrendScore2(s, score, smooth, P);
      d.All(P, score, smooth);
    }
    Series score{}, smooth{};
    CalcTrendScore2(s, score, smooth, last);
    d.All(score, smooth);
  });
  Run(out, k.Name + " advice", [&](Digester& d) {
    Series score{}, smooth{};
    TrendScoreState state;
    CalcTrendScore(s, state, score, smooth, last);
    // The score is worked out once, for the last bar, and then every position is asked for,
    // including 0 and those beyond the last bar. Whether there is a box counts apart from its
    // text.
    for (int P = 0; P <= BarCapacity + 2; ++P) {
      // The advice functions take the smoothed series before the score, the other way round from
      // CalcTrendScore. Both arrays have the same type, so the compiler would accept them swapped.
      for (const auto& box :
           {StockAdviceBox(s, state, smooth, score, float(P)), IndexAdviceBox(s, smooth, score, float(P))}) {
        d.Add(box.has_value());
        if (box) d.Add(AdviceBoxText(*box));
      }
    }
  });
  // The panel shows weekly bars only: each store once as it is and once taken as weekly bars.
  Run(out, k.Name + " otsuge", [&](Digester& d) {
    Host h;
    // A text from before the first call: if a call leaves the box alone, it is still there and
    // gets recorded. The host is shared by the eight calls below, so each one starts from what the
    // previous one showed.
    h.form.txtBcond.Text = "前の表示";
    BarStore weekly = s;
    weekly.BarPeriod = PeriodWeekly;
    // The cast gives both elements the same pointer type, which a braced list in a for loop needs:
    // &s points to a const store and &weekly does not.
    for (const BarStore* store : {&s, static_cast<const BarStore*>(&weekly)})
      for (float P : {last, last - 1, 1.0f, 400.0f}) {
        TrendScoreState state;
        ShowTrendScore(h.otsuge, *store, state, P);
        d.All(P, state.PeakCount, h.form.picOtsuge, h.form.txtBcond.Text);
      }
    Series score{}, smooth{};
    TrendScoreState state;
    CalcTrendScore(s, state, score, smooth, last);
    WriteStockAdvice(h.otsuge, s, state, smooth, score, last);
    d.Add(h.form.txtBcond.Text);
    WriteIndexAdvice(h.otsuge, s, smooth, score, last - 1);
    d.Add(h.form.txtBcond.Text);
  });
}

// ---- the chart engine ------------------------------------------------------------------------------


// Every indicator number with its defaults, the host's three boxes unticked; for the market index also
// with all three ticked (overlaid, on the price scale, scaled to the shown bars).
void ShihyoSections(Sections& out, const Case& k) {
  // The adversarial stores are kept out even if one of them carries the index's code, so the
  // ticked pass runs for the sample files of the market index alone.
  const bool index = k.Sample && k.Store.StockCode == Nikkei225Code;
  for (int ticked : index ? std::vector{0, 1} : std::vector{0}) {
    const std::string kind = ticked ? " shihyo-ticked " : " shihyo ";
    for (int n = 1; n <= LastShihyoNumber; ++n) {
      Run(out, k.Name + kind + std::to_string(n), [&](Digester& d) {
        // A new host for each number, so parameters, messages and drawings of one number cannot
        // reach the next, and a section's hash does not depend on which numbers ran before it.
        Host h;
        for (CheckBox* box : {&h.form.chkKasane, &h.form.chkScale, &h.form.chkYScale}) box->Value = ticked;
        BarStore s = k.Store;
        // DrawShihyo is not given the number: it takes it from the selected entry of the list, so
        // the selection has to be made before the call.
        h.Select(n);
        DrawShihyo(h.c, s, h.t, h.w, h.p, h.messages);
        h.AddTo(d, k.Store, s);
      });
    }
  }
}

// A direct call of the chart engine on a fresh host: what it leaves on the host, and the results that it
// hands back, which it adds to the digest itself.
struct ChartCall {
  const char* Name;
  // The store is a copy that the call may change; Host::AddTo records whether it did. The digest
  // is for results that leave no trace on the host, such as a returned code.
  void (*Run)(Host&, BarStore&, Digester&);
};

// The candles that the packed charts draw over, as their dispatcher cases set them.
void AdjustedCandles(Host& h, BarStore& s, float id) {
  DrawDerivedCandles(h.c, s, h.w, h.p, id, s.AdjOpen, s.AdjHigh, s.AdjLow, s.AdjClose);
}

// The host's stock list with one my-fund entry for the store's security, selected.
void MyFundEntryShown(Host& h, const BarStore& s) {
  // The clamp keeps the index inside the arrays for stores whose last bar is 0 or far too high.
  const int last = std::clamp(BarIndex(s.LastBar), 1, BarCapacity);
  const float close = s.RawClose[size_t(last)];
  const double volume = s.Volume[size_t(last)];
  // The levels are taken from the store's own close and volume so that they fall near the shown
  // prices: a close of 1000 gives an entry at 900 and limits of about 1100 and 800. The entry date
  // is 40 bars back, bar 260 of 300, or bar 1 in a shorter store.
  h.f.MyFund[1] = {.Code = s.StockCode,
                   .EntryDate = s.BarDate[size_t(std::max(1, last - 40))],
                   .EntryPrice = close * 0.9f,
                   .VolumeHigh = float(volume * 2),
                   .VolumeLow = float(volume / 2),
                   .PriceHigh = close * 1.1f,
                   .PriceLow = close * 0.8f,
                   .IndicatorKind = 1,
                   .IndicatorLow = 20,
                   .IndicatorHigh = 80};
  h.f.MyFundMode = 1;
  // The list needs an entry before its first place can be selected.
  h.form.lstIndexDisp.AddItem("1 entry");
  h.form.lstIndexDisp.SetListIndex(0);
}

// Box sizes of an eighth and a fortieth of the range of the closes, and two that draw nothing.
std::vector<float> RenkoBoxes(const BarStore& s) {
  const auto [low, high] = std::minmax_element(s.AdjClose.begin(), s.AdjClose.end());
  const double range = double(*high) - *low;
  std::vector<float> boxes = {0, -1};
  // A store with equal closes has a range of 0 and one with infinite prices has no finite range:
  // both get only the two sizes that draw nothing. Closes from 800 to 1200 give a range of 400 and
  // the sizes 50 and 10.
  if (std::isfinite(range) && range > 0)
    for (double share : {8, 40})
      boxes.push_back(float(range / share));
  return boxes;
}

const ChartCall ChartCalls[] = {
    // alternative charts
    {"DrawRenkoChart",
     [](Host& h, BarStore& s, Digester&) {
       AdjustedCandles(h, s, 37);
       for (float box : RenkoBoxes(s)) DrawRenkoChart(h.c, s, h.w, box);
     }},
    {"DrawThreeLineBreak",
     [](Host& h, BarStore& s, Digester&) {
       AdjustedCandles(h, s, 33);
       for (float n : {33.0f, 34.0f}) DrawThreeLineBreak(h.c, s, h.w, n);
     }},
    {"DrawKagiChart",
     [](Host& h, BarStore& s, Digester&) {
       AdjustedCandles(h, s, 35);
       // Both chart numbers run through the same five settings, among them a reversal of 0 percent
       // with no width, in either mode. All ten calls draw on one host, so the section holds their
       // operations one after another.
       for (float n : {35.0f, 36.0f})
         for (auto [pct, width, mode] :
              {F3{2, 100, 0}, F3{2, 100, 1}, F3{5, 10, 0}, F3{0, 0, 0}, F3{0, 0, 1}})
           DrawKagiChart(h.c, s, h.w, n, pct, width, mode);
     }},
    {"DrawLaggedMaBars",
     [](Host& h, BarStore& s, Digester&) {
       for (float period : {0.0f, 1.0f, 5.0f, 25.0f, 75.0f, 300.0f})
         for (float kind : {1.0f, 2.0f, 3.0f, 4.0f}) DrawLaggedMaBars(h.c, s, h.w, h.p, period, kind);
     }},
    // markers
    {"MarkMaBuySignals",
     [](Host& h, BarStore& s, Digester& d) {
       AdjustedCandles(h, s, 49);
       MarkMaBuySignals(h.c, s, h.w);
       const MaSignalSeries b = MaSignalSeriesOf(s);
       d.All(b.M, b.Dev);
       // The codes are recorded bar by bar beside the markers, so a change in the rule shows even
       // where the drawing stays the same.
       for (int i = 10; i <= BarCapacity + 1; ++i) d.Add(MaBuySignalCode(s, b, i));
     }},
    {"MarkCompositeBuySignals",
     [](Host& h, BarStore& s, Digester& d) {
       AdjustedCandles(h, s, 127);
       MarkCompositeBuySignals(h.c, s, h.w);
       const CompositeSignalSeries b = CompositeSignalSeriesOf(s);
       d.All(b.V13, b.V26, b.V50, b.D13, b.D26, b.D50, b.T);
       for (int i = 26; i <= BarCapacity + 1; ++i) d.Add(CompositeBuySignalCode(s, b, i));
     }},
    // overlays
    {"DrawMovingAverage",
     [](Host& h, BarStore& s, Digester&) {
       for (float kind : {1.0f, 2.0f, 3.0f, 4.0f})
         for (float period : {0.0f, 1.0f, 5.0f, 25.0f, 75.0f, 300.0f})
           DrawMovingAverage(h.c, s, h.w, h.p, kind, period, Palette16(int(kind + period)));
     }},
    {"DrawMovingAverage/chkScale",
     [](Host& h, BarStore& s, Digester&) {
       h.form.chkScale.Value = 1;
       // Puts the price range into the chart state, with the box already ticked, before the line
       // is drawn on that scale.
       GetPriceRange(h.c, s, h.p, h.c.PriceTop, h.c.PriceBottom);
       DrawMovingAverage(h.c, s, h.w, h.p, 2, 13, Palette16(4));
     }},
    {"DrawShiftedAverage",
     [](Host& h, BarStore& s, Digester&) {
       for (float n : {93.0f, 94.0f})
         for (auto [shift, raise] : {F2{0, 0}, F2{5, 0}, F2{0, 5}, F2{-3, -2.5f}})
           DrawShiftedAverage(h.c, s, h.w, h.p, n, 13, shift, raise, Palette16(9));
     }},
    {"DrawFiveMovingAverages",
     [](Host& h, BarStore& s, Digester&) {
       for (float kind : {1.0f, 2.0f})
         for (float band : {0.0f, 1.0f})
           DrawFiveMovingAverages(h.c, s, h.w, h.p, kind, Params(45, {9, 13, 26, 52, 75, band}), 45,
                                  Palette16(2));
     }},
    {"DrawChannelStopLine",
     [](Host& h, BarStore& s, Digester&) {
       for (float period : {1.0f, 5.0f, 20.0f, 75.0f}) {
         Line upper{}, lower{};
         CalcProjectedHighLow(s, period, upper, lower, s.AdjHigh, s.AdjLow);
         DrawChannelStopLine(h.c, s, h.w, period, upper, lower, 13, 9);
         DrawChannelStopLineThick(h.c, s, h.w, period, upper, lower, 12, 1);
       }
     }},
    {"DrawParabolicSar",
     [](Host& h, BarStore& s, Digester& d) {
       AdjustedCandles(h, s, 133);
       for (auto [max, step] : {F2{0.2f, 0.02f}, F2{0.1f, 0.01f}, F2{0, 0}, F2{1, 0.5f}}) {
         // A new trend array for each setting, filled with the marker value: cells the routine
         // does not write are recognisable, and the settings cannot mix.
         Series trend;
         trend.fill(Untouched);
         DrawParabolicSar(h.c, s, h.w, 133, trend, max, step);
         d.Add(trend);
       }
     }},
    {"DrawIchimoku",
     [](Host& h, BarStore& s, Digester&) {
       h.c.IchimokuLineOn = {1, 1, 1, 1, 1, 1, 1};
       for (float colours : {0.0f, 1.0f})
         for (const F5& periods : {F5{26, 9, 26, 52, 26}, F5{9, 26, 52, 1, 300}}) {
           // Slots 0 to 4 of number 41 hold the five periods and slot 6 the choice of colours. The
           // second set has the periods in an unusual order, with 1 and 300 as its extremes.
           for (size_t k = 0; k < periods.size(); ++k) h.c.IndicatorParam[k][41] = periods[k];
           h.c.IndicatorParam[6][41] = colours;
           AdjustedCandles(h, s, 41);
           DrawIchimoku(h.c, s, h.w, 41);
         }
       // Draws once more with some lines off and one switched to 2. The parameters are those of
       // the last round: the periods 9, 26, 52, 1, 300 and colour choice 1. No candles are drawn
       // in between.
       h.c.IchimokuLineOn = {1, 0, 2, 1, 0, 1, 0};
       DrawIchimoku(h.c, s, h.w, 41);
     }},
    // consensus screens, with each choice of the price they read
    {"ShowSlopeConsensus",
     [](Host& h, BarStore& s, Digester&) {
       for (float price : {1.0f, 2.0f, 3.0f, 4.0f}) {
         h.c.IndicatorParam[3][144] = price;
         ShowSlopeConsensus(h.c, s, h.w, h.p, 144);
       }
     }},
    {"ShowStochasticConsensus",
     [](Host& h, BarStore& s, Digester&) {
       for (float kind : {1.0f, 2.0f, 3.0f}) {
         h.c.IndicatorParam[3][145] = kind;
         ShowStochasticConsensus(h.c, s, h.w, h.p, 145);
       }
     }},
    {"ShowRisingAverageBreadth",
     [](Host& h, BarStore& s, Digester&) {
       h.form.chkKasane.Value = 1;
       ShowRisingAverageBreadth(h.c, s, h.w, h.p, 146);
     }},
    // price and volume drawing
    {"DrawIndicatorLine",
     [](Host& h, BarStore& s, Digester&) {
       // The range of the series goes into the panel's top and bottom first; the line calls below
       // take their scale from the chart state.
       GetSeriesRange(h.c, s, h.p, h.c.ShihyoTop, h.c.ShihyoBottom, s.AdjClose, 1);
       for (float n : {0.0f, 1.0f, 25.0f, 301.0f}) DrawIndicatorLine(h.c, s, h.w, n, s.AdjClose);
       DrawIndicatorLineSkipZero(h.c, s, h.w, 0, s.RawClose);
     }},
    {"DrawPriceLine",
     [](Host& h, BarStore& s, Digester&) {
       GetPriceRange(h.c, s, h.p, h.c.PriceTop, h.c.PriceBottom);
       for (float id : {0.0f, 45.0f})
         for (float period : {1.0f, 25.0f}) DrawPriceLine(h.c, s, h.w, id, period, s.AdjClose, 3);
       Line ahead{};
       // Line is longer than a store's series: the cells behind the copied ones stay 0 and are the
       // ones that a line drawn ahead of the last bar can reach.
       std::copy(s.AdjLow.begin(), s.AdjLow.end(), ahead.begin());
       for (float n : {0.0f, 5.0f, 100.0f}) DrawPriceLineAhead(h.c, s, h.w, 40, n, ahead, 5);
     }},
    {"DrawLineChart",
     [](Host& h, BarStore& s, Digester&) { DrawLineChart(h.c, s, h.w, h.p, 98, s.AdjClose); }},
    {"DrawPriceOverlay",
     [](Host& h, BarStore& s, Digester& d) {
       for (float id : {97.0f, 102.0f})
         for (float shift : {0.0f, 3.0f}) {
           // A copy for each call, since the routine may change the series it is given. What it
           // leaves in the copy is recorded, and the store keeps its raw closes.
           Series v = s.RawClose;
           DrawPriceOverlay(h.c, s, h.w, h.p, id, v, shift);
           d.Add(v);
         }
     }},
    {"DrawCandlesNoGrid", [](Host& h, BarStore& s, Digester&) { DrawCandlesNoGrid(h.c, s, h.w, h.p); }},
    {"DrawCandleChart", [](Host& h, BarStore& s, Digester&) { DrawCandleChart(h.c, s, h.w, h.p, h.f, h.l); }},
    {"DrawCandleChart/myfund",
     [](Host& h, BarStore& s, Digester&) {
       MyFundEntryShown(h, s);
       DrawCandleChart(h.c, s, h.w, h.p, h.f, h.l);
     }},
    {"DrawDerivedCandles",
     [](Host& h, BarStore& s, Digester&) {
       for (int overlaid : {0, 1})
         for (float id : {0.0f, 33.0f, 69.0f}) {
           h.form.chkKasane.Value = overlaid;
           AdjustedCandles(h, s, id);
         }
     }},
    {"DrawHighlightCandles",
     [](Host& h, BarStore& s, Digester&) {
       AdjustedCandles(h, s, 69);
       // Three bar ranges: the whole store, one whose end lies before its start (60 to 50), and
       // one that reaches beyond both ends (-5 to 400).
       DrawHighlightCandles(h.c, h.w, s.RawOpen, s.RawHigh, s.RawLow, s.RawClose, 11, 1, s.LastBar);
       DrawHighlightCandles(h.c, h.w, s.RawOpen, s.RawHigh, s.RawLow, s.RawClose, 10, 60, 50);
       DrawHighlightCandles(h.c, h.w, s.AdjOpen, s.AdjHigh, s.AdjLow, s.AdjClose, 4, -5, 400);
     }},
    {"DrawVolumeBars", [](Host& h, BarStore& s, Digester&) { DrawVolumeBars(h.c, s, h.w, h.p, h.f, h.l); }},
    {"DrawVolumeBars/myfund",
     [](Host& h, BarStore& s, Digester&) {
       MyFundEntryShown(h, s);
       h.form.chkYScale.Value = 1;
       DrawVolumeBars(h.c, s, h.w, h.p, h.f, h.l);
     }},
    {"DrawMeanSigmaLines",
     [](Host& h, BarStore& s, Digester&) {
       GetSeriesRange(h.c, s, h.p, h.c.ShihyoTop, h.c.ShihyoBottom, s.AdjClose, 0);
       DrawMeanSigmaLines(h.c, s, h.w, s.AdjClose);
       DrawReferenceLines(h.c, h.w, 10, 50, 90);
     }},
    {"DrawVolumeAtPrice",
     [](Host& h, BarStore& s, Digester&) {
       double max = 0, min = 0;
       GetVolumeRange(h.c, s, h.p, max, min);
       GetPriceRange(h.c, s, h.p, h.c.PriceTop, h.c.PriceBottom);
       DrawVolumeAtPrice(h.c, s, h.w);
     }},
    {"DrawSpreadBars",
     [](Host& h, BarStore& s, Digester&) {
       DrawSpreadBars(h.c, s, h.w, 1, s.AdjHigh, s.AdjLow);
       DrawSpreadBars(h.c, s, h.w, 13, s.AdjClose, s.AdjOpen);
     }},
    // panes, ranges and grids
    {"ranges",
     [](Host& h, BarStore& s, Digester& d) {
       for (int yscale : {0, 1}) {
         h.form.chkYScale.Value = yscale;
         const BarWindow window = ShownBarWindow(h.c, s, h.p, 1);
         // Values that a call would hardly produce, so that a volume range which was not written
         // can be told from one that came out as 0.
         double max = -1, min = -1;
         GetVolumeRange(h.c, s, h.p, max, min);
         float top = 0, bottom = 0, first = 0, seriesTop = 0, seriesBottom = 0;
         GetPriceRange(h.c, s, h.p, top, bottom);
         GetOhlcRange(h.c, s, h.p, 69, s.AdjOpen, s.AdjHigh, s.AdjLow, s.AdjClose, first, 0, top, bottom);
         GetSeriesRange(h.c, s, h.p, seriesTop, seriesBottom, s.AdjClose, 20);
         d.All(window.First, window.Last, max, min, top, bottom, first, seriesTop, seriesBottom);
       }
       d.Add(FirstTradedBar(s));
     }},
    {"grids",
     [](Host& h, BarStore& s, Digester&) {
       GetPriceRange(h.c, s, h.p, h.c.PriceTop, h.c.PriceBottom);
       for (auto form : {PriceGridForm::Plain, PriceGridForm::Log, PriceGridForm::Candle})
         for (float label : {0.0f, 68.0f})
           DrawPriceGrid(h.c, h.w, h.c.PriceTop, h.c.PriceBottom, form, 8, label);
       DrawDateAxis(h.c, s, h.w, h.c.PriceTop, h.c.PriceBottom);
       GetSeriesRange(h.c, s, h.p, h.c.ShihyoTop, h.c.ShihyoBottom, s.AdjClose, 1);
       DrawPanelGrid(h.c, h.w, h.p, 10, 30, 50, 70, 90);
       DrawSignedPanelGrid(h.c, h.w, h.p, 0, 0);
       DrawVolumeGuides(h.c, h.w, 1, 2, 3, 4, 5);
     }},
    // bar-picking tools and the count box
    {"balance",
     [](Host& h, BarStore& s, Digester& d) {
       const float last = s.LastBar;
       // With 300 bars the first pair is 280 and 290. The others are a pair in falling order, the
       // first bar alone and the last bar alone.
       for (int16_t dir : {int16_t(6), int16_t(4)})
         for (auto [from, to] : {F2{last - 20, last - 10}, F2{50, 40}, F2{1, 1}, F2{last, last}}) {
           for (auto found : {FindVolumeBalance(s, dir, int(from), int(to)),
                              FindPriceBalance(s, dir, 67, int(from), int(to)),
                              FindPriceBalance(s, dir, 66, int(from), int(to))})
             d.All(found.has_value(), found.value_or(BarPeriodFound{-1, -1}).From,
                   found.value_or(BarPeriodFound{-1, -1}).To);
           // The three calls below share these two variables, so each starts from the period that
           // the one before left. The values after the last of them are recorded, while `from` and
           // `to` stay as they were for the next direction.
           float f = from, t = to;
           FindVolumeBalancePeriod(h.c, s, h.w, h.messages, dir, f, t);
           FindPriceBalancePeriod(h.c, s, h.w, h.messages, dir, 67, f, t);
           FindPriceBalancePeriod(h.c, s, h.w, h.messages, dir, 66, f, t);
           d.All(f, t);
         }
     }},
    {"DrawWaveTargets",
     [](Host& h, BarStore& s, Digester&) {
       for (int k = 1; k <= 3; ++k) h.c.IndicatorParam[size_t(k)][109] = 1;
       GetPriceRange(h.c, s, h.p, h.c.PriceTop, h.c.PriceBottom);
       for (float falling : {0.0f, 1.0f}) {
         h.c.IndicatorParam[0][109] = falling;
         // With 300 bars the first pair is 240 and 280; the others are a long wave, one of no
         // length and one that runs backwards.
         for (auto [from, to] : {F2{s.LastBar - 60, s.LastBar - 20}, F2{10, 200}, F2{50, 50}, F2{80, 30}})
           DrawWaveTargets(h.c, s, h.w, h.messages, 109, from, to);
       }
     }},
    {"ShowNewHighLowCounts",
     [](Host& h, BarStore& s, Digester& d) {
       for (auto [high, low] : {F2{52, 52}, F2{0, 0}, F2{400, 10}, F2{-5, 1}}) {
         ShowNewHighLowCounts(s, h.messages, high, low);
         d.All(high, low);
       }
     }},
};

void ChartSections(Sections& out, const Case& k) {
  for (const ChartCall& call : ChartCalls) {
    Run(out, k.Name + " chart " + call.Name, [&](Digester& d) {
      Host h;
      // Host and store are fresh for each row, so rows can be added or moved without changing the
      // hash of another row. The row's own results go in before the state of the host.
      BarStore s = k.Store;
      call.Run(h, s, d);
      h.AddTo(d, k.Store, s);
    });
  }
}

// ---- one store -------------------------------------------------------------------------------------

void StoreSections(Sections& out, const Case& k) {
  Run(out, k.Name + " store", [&](Digester& d) {
    d.Add(k.Store);
    // A file that was missing or damaged shows here by name, which helps to tell a changed reader
    // from changed calculations in the sections below.
    for (const ReadResult& r : k.Reads) d.Add(r);
  });
  if (k.Sample) {
    Run(out, k.Name + " readers", [&](Digester& d) {
      BarStore s = k.Store;
      Series o, h, l, c;
      SeriesD v;
      SeriesI16 split;
      // Both readers have the same signature, which the braced list needs. They share the store
      // copy, so the second starts from the bar counts that the first left.
      for (auto read : {&ReadPriceFileInto, &ReadDailyPriceFileInto}) {
        // The arrays get marker values before each reader, so cells that a short or failed read
        // did not fill are recognisable. The split column holds small integers and uses -7.
        o.fill(Untouched), h.fill(Untouched), l.fill(Untouched), c.fill(Untouched), v.fill(Untouched),
            split.fill(-7);
        d.All(read(s, s.StockCode, o, h, l, c, v, split), o, h, l, c, v, split, s.LastBar, s.FirstBar,
              s.BarCount);
      }
      // The path is built without opening the file; "none" stands for a code or period that has no
      // path.
      d.Add(PriceFilePath(s.DataFolder, s.StockCode, s.BarPeriod).value_or("none"));
    });
  }
  SeriesSections(out, k);
  TrendScoreSections(out, k);
  ShihyoSections(out, k);
  ChartSections(out, k);
}

// ---- the windows and lists over the folder ---------------------------------------------------------

struct Folders {
  fs::path Data, Program;
};

// The option range window loaded over the folder on a fixed day, and its manual recalculation.
void OptionRangeSections(Sections& out, const Folders& folders) {
  // The window refers to the members declared above it, so it must come last: it is built after
  // them and destroyed before them.
  struct Window {
    Desktop desktop{Screen::FromPixels(1920, 1080)};
    BarStore s;
    TrendScoreState score;
    FixedClock clock;
    RecordingProgramStarter programs;
    RecordingMessageBoxService messages;
    frm225option w;
    explicit Window(const Folders& f, Date today)
        : clock(today), w(desktop, s, score, clock, programs, messages) {
      // Set before Show, so that whatever the window loads when it is shown already comes from
      // this folder.
      w.ProgramFolder = f.Program;
      w.Show();
    }
    void AddTo(Digester& d) const {
      d.All(w, s, score.PeakCount, messages, w.TrendScore, w.TrendScoreSmooth, w.VolumeAverage5, w.Deviation5,
            w.SmoothedDeviation5);
      for (const std::string& p : programs.Started) d.Add(p);
    }
  };
  for (Date today : {Date{2026, 12, 18}, Date{2026, 12, 10}, Date{2027, 1, 8}}) {
    Run(out, "option load " + DateText(today), [&](Digester& d) {
      Window window(folders, today);
      window.AddTo(d);
      // The recording starter is told to fail before the click, so the second record holds what
      // the window does when the program does not start. It comes on top of the state after
      // loading, which was recorded first.
      window.programs.Succeed = false;
      window.w.Command2_Click();
      window.AddTo(d);
    });
  }
  // Numbers with a fraction, thousands separators and blanks, digits of full width, texts that are
  // no number or have one only at the start, nothing at all, and 1e40, which is larger than a
  // float can hold.
  for (const char* typed : {"28000", "28000.5", "999994", "999995", "1e9", "28,000", "２８，０００",
                            "２８０００", "-28000", "abc", "28000円", "0", "0.3", " 28000 ", "", "1e40"}) {
    // The quotes keep the empty text and the leading blank visible in the section's name.
    Run(out, std::string("option manual \"") + typed + "\"", [&](Digester& d) {
      Window window(folders, {2026, 12, 18});
      window.w.Text1.Text = typed;
      window.w.Command1_Click();
      window.AddTo(d);
    });
  }
}

// The my-fund list read from the program folder, sorted, shown and checked against the folder's prices;
// the stock lists built from it and from the user's stock file; names, markets and date lists.
void ListSections(Sections& out, const Folders& folders) {
  // Each section takes a new store, so a code or prices loaded by one do not reach the next.
  const auto freshStore = [&] {
    BarStore s;
    s.DataFolder = (folders.Data / "").string();
    s.BarPeriod = PeriodDaily;
    return s;
  };
  MyFundList fund;
  fund.MyFundNo = 1;
  // Fills the list that the next three sections start from, so this one has to run first. The
  // later ones work on copies of it or only show it.
  Run(out, "myfund read",
      [&](Digester& d) { d.All(ReadMyFundFile(fund, folders.Program / "INPTMP1"), fund); });
  Run(out, "myfund sort", [&](Digester& d) {
    MyFundList f = fund;
    SortMyFundAscending(f);
    d.Add(f);
    SortMyFundDescending(f);
    d.Add(f);
    ClearMyFundSlot(f, 1);
    float a = 1.5f, b = -2;
    SwapSingle(a, b);
    d.All(f, a, b);
    // The written file is read back as bytes, so the digest covers the file format and not just
    // the success of the write. Its own name leaves the list that was read above in place.
    const fs::path written = folders.Program / "INPTMP9";
    d.Add(WriteMyFundFile(f, written));
    d.Add(ReadFileBytes(written).value_or("none"));
  });
  Run(out, "myfund entries", [&](Digester& d) {
    Host h;
    BarStore s = freshStore();
    for (int16_t slot = 0; slot <= 20; ++slot) {
      // Each slot starts from the list as it was read, so a change made while showing one entry
      // does not carry over. Slots 0 and 20 are the ends of the loop, with 0 below the first
      // entry.
      MyFundList f = fund;
      f.MyFundSlot = slot;
      ShowMyFundEntry(f, s, h.entry, h.messages);
      d.All(h.form, s.StockCode);
      // Empties the inputs only after they were recorded, so that the next slot does not show this
      // one's values where it leaves a box alone.
      ClearMyFundInputs(h.entry);
    }
    d.Add(h.messages);
  });
  Run(out, "myfund alerts", [&](Digester& d) {
    Host h;
    BarStore s = freshStore();
    ShowMyFundList(fund, s, h.list, h.wait, h.messages);
    d.All(h.form, s, h.messages);
  });
  Run(out, "stocklist myfund", [&](Digester& d) {
    Host h;
    BarStore s = freshStore();
    MyFundList f;
    f.MyFundNo = 1;
    const ListBuildFailure failure = LoadMyFundList2(f, s, h.l, folders.Program);
    d.All(failure.Number, failure.File, f, s.StockCode, h.form);
    // Building the list also leaves an index file in the data folder; its bytes count, or "none"
    // if there is none.
    d.Add(ReadFileBytes(folders.Data / "IDXUSER").value_or("none"));
    // The steps build on each other: each starts from the entry that the last one selected, so
    // their order is part of the test. The repeated 5 and 4 walk on in one direction, and the 7
    // comes in between.
    for (int16_t dir :
         {int16_t(5), int16_t(5), int16_t(5), int16_t(4), int16_t(7), int16_t(4), int16_t(4), int16_t(4)}) {
      SelectIndexListItem(s, h.l, h.w, h.messages, dir);
      d.All(s.StockCode, h.form.txtIndexMake.Text, h.form.txtCode.Text, h.form.lstIndexDisp.ListIndex());
    }
    d.Add(h.messages);
    // The second form of the loader reports through the message boxes instead of a returned
    // failure. It gets its own host and list, so the selections above do not touch it.
    Host shown;
    MyFundList g;
    g.MyFundNo = 1;
    LoadMyFundList(g, s, shown.l, shown.messages, folders.Program);
    d.All(g, s.StockCode, shown.form, shown.messages);
  });
  Run(out, "stocklist user", [&](Digester& d) {
    Host h;
    BarStore s = freshStore();
    MyFundList f;
    f.MyFundNo = 1;
    LoadUserStockText2(f, s, h.l, h.messages);
    d.All(h.form, h.messages);
    Host shown;
    LoadUserStockText(f, s, shown.l, shown.messages);
    d.All(shown.form, shown.messages);
    d.Add(ReadFileBytes(folders.Data / "IDXUSER").value_or("none"));
  });
  Run(out, "stocklist names", [&](Digester& d) {
    Host h;
    BarStore s = freshStore();
    for (float code : {0.0f, -5.0f, 999.0f, 1001.0f, 1004.0f, 1301.0f, 2000.0f, 3401.0f, 4502.0f, 6758.0f,
                       7203.0f, 9827.0f, 9984.0f, 9999.0f, 1234.5f, 12345.0f}) {
      float c = code;
      StockIndexRecord rec;
      ReadResult read;
      d.Add(LookUpStockName(s, c, rec, read));
      d.All(c, rec.Code, StockNameText(rec), read);
      s.StockCode = code;
      d.All(LookUpCurrentStockName(s, h.form.txtName, read), h.form.txtName.Text, read);
    }
    // One reader serves all the codes, and they do not come in rising order: 1001 is asked for
    // after 1301, and 999 after 3000. An answer that depended on the reader's earlier position
    // would show here.
    StockIndexReader reader(s);
    for (float code : {1301.0f, 1001.0f, 2000.0f, 3000.0f, 999.0f, 9984.0f, 10000.0f}) {
      StockIndexRecord rec;
      d.Add(reader.Read(code, rec));
      d.All(rec.Code, StockNameText(rec));
    }
    for (int16_t rec = -1; rec <= 60; ++rec) {
      std::string name;
      d.All(GetMarketName(s, rec, name), name);
    }
    // Removes the placeholder names that Host put in, so that the list holds just what is loaded
    // from the program folder.
    h.form.lstShihyo.Clear();
    d.All(LoadIndicatorNames(h.p, folders.Program), h.form.lstShihyo.Items());
  });
  Run(out, "stocklist dates", [&](Digester& d) {
    Host h;
    for (int16_t period : {PeriodDaily, PeriodWeekly, PeriodMonthly}) {
      BarStore s = freshStore();
      s.BarPeriod = period;
      d.Add(ReadBarDates(s));
      d.Add(ReadDailyDates(s));
      // Set after the reads, so that the lists are filled for 250 bars whatever the date files
      // gave. The host is kept for all three periods, so entries left from the one before would
      // show.
      s.LastBar = 250;
      FillDateList(s, h.w);
      FillDateList2(s, h.form.LstDate2);
      d.All(h.form.lstDate.Items(), h.form.LstDate2.Items(), h.form.LstDate2.ListIndex());
    }
  });
}

// The pure tables and functions that take no store.
void TableSections(Sections& out, const Folders& folders) {
  Run(out, "tables dispatcher", [](Digester& d) {
    for (int n = -1; n <= LastShihyoNumber + 1; ++n) {
      // A fresh state for each number, including those just outside the valid ones, so that
      // parameters completed for one number cannot pass for another's.
      ChartState c;
      CompleteShihyoParams(c, n);
      for (const auto& slot : c.IndicatorParam) d.Add(slot);
      const ShihyoDefaultRow* row = FindShihyoDefaults(n);
      const FixedShihyoRange* range = FindFixedShihyoRange(n);
      d.All(HasShihyoCase(n), IsChartCase(float(n)), row != nullptr, range != nullptr, ParamColumn(float(n)));
      // Not every number has a fixed range: whether one was found is recorded above in any case,
      // its values only when there is something to read.
      if (range) d.All(range->Top, range->Bottom, range->Guides);
    }
    for (float top : {0.0f, 101.0f, -55.5f, 1234.0f, 1e9f})
      for (float bottom : {0.0f, -1.0f, -101.0f, 37.5f}) {
        float step = -1;
        GetGridStep(top, bottom, step);
        d.All(PairSumGuides(top, bottom), SymmetricGuides(top, 10), SymmetricGuides(top, 100),
              AbcGuides(top, bottom), step);
      }
  });
  Run(out, "tables numbers", [](Digester& d) {
    // The halves tell the rounding rules apart: 2.5 becomes 2 when halves go to the even number
    // and 3 when they go away from zero. The large values and the NaN have no int of their own.
    for (double v : {-1e10, -2.5, -0.5, 0.0, 0.5, 1.5, 2.5, 299.5, 300.5, 1e10, std::nan("")})
      d.Add(BarIndex(v));
    // An eighth is exact in binary, so the steps add no error and the loop reaches 8 itself: 129
    // values.
    for (float x = -8; x <= 8; x += 0.125f) d.Add(CalcNormalCdf(x));
    for (int16_t kind = 0; kind <= 9; ++kind)
      for (int16_t v = -1100; v <= 1100; v += 25) {
        // Starts as -1 for each value, so a value that falls in no zone is visible as the one that
        // left it unchanged.
        int16_t zone = -1;
        ClassifyOscillator(v, kind, zone);
        d.Add(zone);
      }
    for (int16_t v = -10; v <= 110; v += 5) {
      int16_t zone = -1;
      ClassifyZone(v, 0, 20, 40, 60, 80, 100, zone);
      d.Add(zone);
    }
    for (double v : {0.0, 0.04, 0.05, 0.15, 12345.65, 1e9 + 0.05, 123456789.95}) d.Add(RoundVolume(v));
  });
  Run(out, "tables advice", [](Digester& d) {
    // The scores cover 0 to 100 in halves, which a float holds exactly, and a few beyond: below 0,
    // above 100, NaN, and the first float above 90, which tells "at least 90" from "more than 90".
    std::vector<float> scores = {-1, 0, 100, 100.5f, std::nextafter(90.0f, 100.0f), 1e9f, std::nanf("")};
    for (int k = 0; k <= 200; ++k) scores.push_back(k * 0.5f);
    for (float s : scores) {
      for (int state = 0; state <= int(AdviceState::Turning); ++state) {
        for (int16_t peaks = 0; peaks <= 16; ++peaks)
          for (const std::string& line : StockAdviceLines(s, AdviceState(state), peaks)) d.Add(line);
        for (const std::string& line : IndexAdviceLines(s, AdviceState(state))) d.Add(line);
      }
      d.Add(AdviceHeader(261218, s));
    }
    // The 108 combinations hold each order of the three values, including ties, with the fourth
    // value below, between or equal to them.
    for (float a : {10.0f, 20.0f, 30.0f})
      for (float b : {10.0f, 20.0f, 30.0f})
        for (float c : {10.0f, 20.0f, 30.0f})
          for (float m : {15.0f, 20.0f, 25.0f}) {
            const AdviceFlags f = CalcAdviceFlags(a, b, c, m);
            d.All(f.ScoreDir, f.SmoothDir, f.ScoreSide, f.ScoreCross, f.ScoreGap, ChooseAdviceState(f));
          }
    for (float date : {0.0f, 10101.0f, 261218.0f, 800101.0f, 991231.0f, -5.0f})
      d.Add(AdviceHeader(date, 55.5f));
  });
  Run(out, "tables tools", [](Digester& d) {
    Host h;
    for (auto [cur, base] :
         {F2{290, 260}, F2{100, 20}, F2{20, 100}, F2{250, 50}, F2{200, 120}, F2{5, 5}, F2{300, 151}})
      DrawEqualDaysLine(h.c, h.w, h.messages, 0, cur, base);
    LayoutPriceChart(h.w);
    ScalePriceChart(h.w, 0, 100, 1900, 0);
    ScaleCalendar(h.w, 0, 1, 1900, 0);
    ScaleIndicatorChart(h.w, 0, 101, 1900, -1);
    d.All(h.form, h.c, h.messages);
  });
  Run(out, "tables platform", [](Digester& d) {
    // Each value is formatted as float and as double, since the shortest text differs: a third has
    // about 8 digits as a float and 16 or more as a double. Zero goes in with both signs.
    for (double v : {0.0, -0.0, 0.5, -0.25, 1.0 / 3, 12345.678, 28000.0, 1e7, 1e15, 1e16, -9.87654321e-5,
                     1e300, std::nan(""), HUGE_VAL}) {
      d.All(NumberText(float(v)), NumberText(v), PlainNumber(float(v)), PlainNumber(v));
      for (const char* pattern : {"####0", "######0.#0", "#####0.0", "0.00", "####0円"})
        d.Add(FormatPattern(v, pattern));
    }
    for (const char* t : {" 12.5e3x", "-.5", "+", "", "1e400", "２８０００", "abc", "  -0"})
      d.Add(TextValue(t));
    for (const char* t : {"日経平均", "ｱｲｳ", "ＡＢＣ１２３　－＋", "a\tb ", "\xff\xfe"}) {
      // The text is converted to CP932 and back, so a character lost on the way shows in the
      // second result. The last sample is not valid UTF-8. The cut at 3 columns can fall inside a
      // character that takes two.
      const std::string cp932 = Utf8ToCp932(t);
      d.All(cp932, Cp932ToUtf8(cp932), HalfWidthAscii(t), DisplayColumns(t), CutToColumns(t, 3),
            PadToColumns(t, 9), TrimBlanks(t));
    }
    // The days run over the end of February in a leap year. The check with Day + 1 asks about
    // dates that do not exist, such as 30 February on the 29th.
    for (Date day{2020, 2, 25}; day < Date{2020, 3, 5}; day = AddDays(day, 1))
      d.All(Weekday(day), DateText(day), DaysBetween({2000, 1, 1}, day),
            IsValidDate(day.Year, day.Month, day.Day + 1));
  });
  Run(out, "tables records", [](Digester& d) {
    const PriceRecord bars[] = {{1, 2, 0.5f, 1.5f, 1234.5, 0}, {-0.0f, 3e38f, 1e-40f, 7, 1e300, -100}, {}};
    const std::string file = EncodePriceFile(bars);
    d.Add(file);
    for (size_t cut : {size_t(0), size_t(3), size_t(13), PriceRecordLength}) {
      // Records of 0, 3 and 13 bytes show what decoding gives for fields that the bytes do not
      // reach. The text is kept in a variable because the span only points into it.
      const std::string bytes = EncodePriceRecord(bars[1]).substr(0, cut);
      const PriceRecord r = DecodePriceRecord(std::as_bytes(std::span(bytes.data(), bytes.size())));
      d.All(r.Open, r.High, r.Low, r.Close, r.Volume, r.SplitPercent);
    }
  });
  Run(out, "tables otsuge", [](Digester& d) {
    Host h;
    ScaleOtsuge(h.otsuge, 0, 100, 10, 0);
    SetOtsugeBackColor(h.otsuge);
    // Both messages go to the same window, and each is recorded on its own before the next
    // replaces it.
    WriteNoAdvice(h.otsuge);
    d.All(h.form.picOtsuge, h.form.txtBcond.Text);
    WriteShortDataAdvice(h.otsuge);
    d.All(h.form.picOtsuge, h.form.txtBcond.Text);
  });
  Run(out, "tables option", [](Digester& d) {
    for (const OptionLevel& level : OptionLevels)
      for (float price : {0.3f, 250.0f, 9999.0f, 28000.0f, 28125.0f, 28375.5f, 33333.0f, -28000.0f})
        d.All(StrikePrice(level.Rule, LevelValue(price, level.Factor)), StrikeText(level, price),
              PriceText(price));
    for (double factor : RangeFactors) d.Add(RangeText(28000, factor));
    d.All(CloseDateText(20261218), RangeBaseText(20261218), CloseDateText(0));
    for (const char* typed :
         {"28000", "２８０００．５", "－１２", "+5", " 7 ", "abc", "1e40", "-1e40", "", "28,000"})
      d.Add(ManualPrice(typed));
    for (float s : {-1.0f, 0.0f, 55.9f, 100.0f}) d.Add(TrendScoreText(s));
    for (float a : {-1.0f, 0.0f, 1.0f})
      for (float b : {-1.0f, 0.0f, 1.0f})
        for (float c : {-1.0f, 0.0f, 1.0f}) d.Add(TrendMarkText(TrendMark(a, b, c)));
  });
  Run(out, "tables sq", [&](Digester& d) {
    const auto holidays = ReadHolidays(folders.Data / "holidays");
    d.Add(holidays.has_value());
    // If the holiday file cannot be read, the dates are worked out with an empty list; the flag
    // above keeps that apart from a file without entries.
    const std::vector<HolidayEntry> list = holidays.value_or(std::vector<HolidayEntry>{});
    for (const HolidayEntry& e : list) d.All(e.Month, e.Day);
    for (const char* text : {"5/3", " 12/31 ", "05/03", "13/1", "2/30", "x", "", "1/1/1"}) {
      const HolidayEntry e = ParseHolidayEntry(text);
      d.All(e.Month, e.Day);
    }
    for (int year = 2020; year <= 2028; ++year)
      for (int month = 1; month <= 12; ++month) d.Add(DateText(SQDate(year, month, list)));
    // Goes through the 365 days of 2026 and ends when the next day falls into 2027. Each day gives
    // the countdown and the tooltip of three contract dates, so a change on the day a contract
    // rolls over is covered.
    for (Date day{2026, 1, 1}; day.Year == 2026; day = AddDays(day, 1)) {
      const SQSchedule sq = ContractMonths(day, list);
      for (int k = 0; k < 3; ++k)
        d.All(SQCountdownText(k, DaysBetween(day, sq.Dates[size_t(k)]), sq.CurrentIsThisMonth),
              SQTooltipText(sq.Dates[size_t(k)]));
    }
  });
  Run(out, "tables folder", [&](Digester& d) {
    BarStore s;
    // Reads the folder from the Driver that WorkFolder wrote, so the recorded name is the relative
    // one and not a folder of the machine.
    d.All(ReadDataFolder(s, folders.Program), s.DataFolder);
    s.DataFolder = (folders.Data / "").string();
    // Bar periods are 1 to 3; 4 records how the date and price readers answer to a period that
    // does not exist.
    s.BarPeriod = 4;
    s.StockCode = 1004;
    d.Add(ReadBarDates(s));
    d.Add(ReadPriceFile(s));
    s.BarPeriod = PeriodDaily;
    s.StockCode = 1111;
    d.All(ReadPriceFile(s), s);
    for (float code : {1004.0f, 2000.0f, 999.0f, 12345.0f, 1301.5f})
      for (int16_t period : {int16_t(0), PeriodDaily, PeriodWeekly, PeriodMonthly})
        d.Add(PriceFilePath("F/", code, period).value_or("none"));
  });
}

// ---- the work folder -------------------------------------------------------------------------------

// A private copy of the data folder and of the program folder's files, with a Driver that names the
// copy, made the current folder while the digest runs and removed when it is done.
class WorkFolder {
 public:
  // The current folder is remembered first, as the constructor changes it and Remove has to go
  // back to it.
  WorkFolder(const fs::path& data, const fs::path& program) : before_(fs::current_path()) {
    std::string name = (fs::temp_directory_path() / "result_digest.XXXXXX").string();
    // mkdtemp replaces the six X in place, so it needs a buffer that can be written. If it fails
    // there is no folder to remove, which is why this stands before the try block.
    if (!::mkdtemp(name.data())) throw std::runtime_error("cannot make a work folder in " + name);
    root_ = name;
    // The destructor does not run for an object whose constructor throws, so a folder that was
    // only half filled has to be removed here before the error is passed on.
    try {
      fs::copy(data, root_ / Paths().Data, fs::copy_options::recursive);
      fs::create_directory(root_ / Paths().Program);
      // Only the files directly in the program folder are copied, unlike the data folder, which is
      // copied with its subfolders.
      for (const auto& entry : fs::directory_iterator(program))
        if (entry.is_regular_file())
          fs::copy_file(entry.path(), root_ / Paths().Program / entry.path().filename());
      fs::current_path(root_);
      // Comes after the copy, so that it replaces a Driver taken over from the program folder, and
      // after the change of folder, because its path is relative to the work folder.
      if (!WriteTextLines(Paths().Program / "Driver", {(Paths().Data / "").string()}))
        throw std::runtime_error("cannot write the Driver of the work folder");
    } catch (...) {
      Remove();
      throw;
    }
  }
  ~WorkFolder() { Remove(); }
  WorkFolder(const WorkFolder&) = delete;
  WorkFolder& operator=(const WorkFolder&) = delete;
  // Relative names that hold only while the work folder is the current folder, that is, during the
  // life of a WorkFolder.
  static const Folders& Paths() {
    static const Folders folders{"data", "program"};
    return folders;
  }

 private:
  void Remove() {
    // Leaves the folder before deleting it. The error codes keep this from throwing, as it runs in
    // the destructor and while another error is handled; a folder that cannot be removed stays
    // behind without a message.
    std::error_code ec;
    fs::current_path(before_, ec);
    fs::remove_all(root_, ec);
  }
  fs::path before_, root_;
};

int Main(int argc, char** argv) {
  if (argc < 2 || argc > 3) {
    std::fprintf(stderr, "usage: result_digest <data-folder> [<program-folder>]\n");
    return 2;
  }
  const fs::path data = argv[1], program = argc == 3 ? argv[2] : argv[1];
  std::error_code ec;
  if (!fs::is_directory(data, ec) || !fs::is_directory(program, ec)) {
    // Names the data folder if that one is wrong, otherwise the program folder. Usage errors and
    // wrong folders return 2, failures during the run return 1.
    std::fprintf(stderr, "result_digest: %s is not a folder\n",
                 (fs::is_directory(data, ec) ? program : data).c_str());
    return 2;
  }
  // Made absolute while the current folder is still the caller's; the WorkFolder constructor
  // changes it.
  const fs::path dataPath = fs::absolute(data), programPath = fs::absolute(program);
  // Must stay a named variable for the rest of Main: its destructor removes the folder that all
  // the sections below read and write.
  const WorkFolder work(dataPath, programPath);
  const Folders& folders = WorkFolder::Paths();

  std::vector<Case> cases = SampleCases(folders.Data);
  for (Case& k : AdversarialCases(folders.Data)) cases.push_back(std::move(k));

  // The stores are independent of each other: they run side by side, their sections in store order.
  std::vector<Sections> perCase(cases.size());
  // One place per store, made before the threads start: each thread writes only the places of the
  // stores it took, and the vectors do not grow, so no lock is needed.
  std::vector<std::exception_ptr> failed(cases.size());
  // hardware_concurrency may return 0 when the number is unknown, which the clamp turns into one
  // thread. More than six are not started. The number has no effect on the output.
  const unsigned threads = std::clamp(std::thread::hardware_concurrency(), 1u, 6u);
  std::vector<std::thread> pool;
  std::atomic<size_t> next = 0;
  for (unsigned t = 0; t < threads; ++t)
    pool.emplace_back([&] {
      // The atomic counter gives each store to exactly one thread. The try block is the body of
      // the loop, so a thread goes on with the next store after one has failed.
      for (size_t i; (i = next++) < cases.size();) try {
          StoreSections(perCase[i], cases[i]);
        } catch (...) {
          // An exception that leaves a thread's function ends the whole program, so it is kept
          // here and thrown again on the main thread.
          failed[i] = std::current_exception();
        }
    });
  Sections folderWide;
  // Runs on the main thread beside the pool, which works because the table sections only read the
  // folder.
  TableSections(folderWide, folders);
  // The results and failures may be read only after all threads have ended.
  for (std::thread& t : pool) t.join();
  // The first failure in store order is reported and the others are dropped. As nothing has been
  // printed yet, a failed run leaves no partial list that could be taken for a result.
  for (const std::exception_ptr& e : failed)
    if (e) std::rethrow_exception(e);
  // The window and list operations write into the folder: they run after every read of it.
  OptionRangeSections(folderWide, folders);
  ListSections(folderWide, folders);

  Digest all;
  const auto print = [&](const Section& s) {
    char hash[24];
    // Padded to 16 digits, so that all hashes have the same width; with the closing zero byte that
    // takes 17 of the 24 characters.
    std::snprintf(hash, sizeof hash, "%016llx", static_cast<unsigned long long>(s.Hash));
    const std::string line = s.Name + "  " + hash + "\n";
    std::fputs(line.c_str(), stdout);
    // The whole line counts, with its name and line end, so a section that is missing, renamed or
    // moved changes the last line even if all other hashes agree.
    all.Add(line);
  };
  // Printed in store order and not in the order in which the threads finished, so the output is
  // the same for any number of threads.
  for (const Sections& sections : perCase)
    for (const Section& s : sections) print(s);
  for (const Section& s : folderWide) print(s);
  std::printf("all %016llx\n", static_cast<unsigned long long>(all.Value()));
  return 0;
}

}  // namespace
}  // namespace deriza

int main(int argc, char** argv) {
  try {
    // With the handler here, an exception unwinds Main before the message is printed, and the work
    // folder is removed on the way. Without one, the program could end without running the
    // destructors.
    return deriza::Main(argc, argv);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "result_digest: %s\n", e.what());
    return 1;
  }
}
