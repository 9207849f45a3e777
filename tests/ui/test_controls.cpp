// Control models, control arrays, lookup by name, forms, menus, timers and message boxes, headless.
#include <gtest/gtest.h>

#include "platform/ui/ui.h"

namespace deriza {
namespace {

// Drives the headless control models through one small form whose controls attach themselves to it
// by name as they are constructed. The form tests build a fresh desktop and form, act on the
// controls directly and read back state or the values their handlers recorded. Time is virtual: it
// moves through the desktop's AdvanceTime, which ticks the timers of a loaded form, or through a
// timer's own Advance. The message box and palette tests at the end need neither desktop nor form.
class frmSample : public Form {
 public:
  explicit frmSample(Desktop& d) : Form(d, "frmSample") {}
  // Nine elements take indexes 0 to 8, so 9 is the first one refused.
  ControlArray<Label, 9> Label2{*this, "Label2"};
  ControlArray<CommandButton, 7> Command1{*this, "Command1"};
  TextBox Text1{*this, "Text1"};
  ListBox lstDate{*this, "lstDate"};
  Grid grdSht{*this, "grdSht"};
  Menu dmenu{*this, "dmenu"};
  // The array receives dmenu as its parent, so dmenu has to be declared first: members are
  // constructed in declaration order.
  ControlArray<MenuItem, 4> datamenu{*this, "datamenu", dmenu};
  // The order of the two timers matters: when both are due at the same moment, Timer1 ticks first.
  Timer Timer1{*this, "Timer1"};
  Timer Timer2{*this, "Timer2"};
};

struct SampleTest : ::testing::Test {
  // Declared before the form, which takes it by reference, and therefore destroyed after it. The
  // 1920 x 1080 pixels become 28800 x 16200 screen units, 15 to a pixel, the figures the centring
  // test works with.
  Desktop desktop{Screen::FromPixels(1920, 1080)};
  frmSample form{desktop};
};

TEST_F(SampleTest, ControlArraysCarryNameAndIndexAndRejectOtherIndexes) {
  EXPECT_EQ(form.Label2(8).Name(), "Label2");
  EXPECT_EQ(form.Label2(8).Index(), 8);
  EXPECT_EQ(form.Label2(2).DisplayName(), "Label2(2)");
  EXPECT_EQ(form.Text1.Index(), -1);
  EXPECT_THROW(form.Label2(9), std::out_of_range);
  EXPECT_THROW(form.Label2(-1), std::out_of_range);
  EXPECT_THROW(form.Command1[7], std::out_of_range);

  std::vector<int> clicked;
  // One handler serves the whole array and is passed the index of the element pressed.
  form.Command1.OnClick([&](int i) { clicked.push_back(i); });
  form.Command1(6).Click();
  form.Command1(0).Click();
  form.Command1(3).Enabled = false;
  form.Command1(3).Click();  // a disabled button cannot be pressed
  EXPECT_EQ(clicked, (std::vector<int>{6, 0}));
}

TEST_F(SampleTest, LookupByNameAndIndex) {
  struct Case {
    const char* name;
    int index;
    Control* expected;
  };
  const Case cases[] = {
      {"Label2", 3, &form.Label2(3)},   {"label2", 3, &form.Label2(3)},  // names ignore case
      {"LABEL2", 0, &form.Label2(0)},   {"Label2", -1, nullptr},          // an array needs its index
      {"Label2", 9, nullptr},           {"Text1", -1, &form.Text1},
      {"Text1", 0, nullptr},            {"datamenu", 3, &form.datamenu(3)},
      {"Label", 3, nullptr},            {"", -1, nullptr},
  };
  for (const Case& c : cases) EXPECT_EQ(form.FindControl(c.name, c.index), c.expected) << c.name << " " << c.index;
  EXPECT_EQ(form.Find<Label>("Label2", 1), &form.Label2(1));
  EXPECT_EQ(form.Find<TextBox>("Label2", 1), nullptr);  // wrong kind
  {
    // The inner scope destroys the control while the form lives on, so the later lookup shows that
    // no dangling pointer stays registered.
    Label extra{form, "Extra"};
    EXPECT_EQ(form.FindControl("extra"), &extra);
  }
  EXPECT_EQ(form.FindControl("Extra"), nullptr);  // gone with the control
}

TEST_F(SampleTest, ListSelectionAndEntries) {
  ListBox& l = form.lstDate;
  EXPECT_EQ(l.ListIndex(), -1);
  EXPECT_THROW(l.SetListIndex(0), std::out_of_range);  // nothing to select
  for (const char* s : {"20210104", "20210105", "20210106"}) l.AddItem(s);
  EXPECT_EQ(l.ListCount(), 3);
  EXPECT_EQ(l.List(2), "20210106");
  l.SetListIndex(2);
  EXPECT_EQ(l.ListIndex(), 2);
  l.SetListIndex(-1);
  EXPECT_EQ(l.ListIndex(), -1);
  // -1 is the one negative index accepted, meaning no selection; 3 equals the entry count and is
  // the first index past the end.
  for (int bad : {-2, 3, 300}) {
    EXPECT_THROW(l.SetListIndex(bad), std::out_of_range) << bad;
    EXPECT_EQ(l.ListIndex(), -1) << "a refused index keeps the selection";
  }
  EXPECT_THROW(l.List(3), std::out_of_range);
  // An entry is selected first so that Clear has a selection to reset, and the revision is read
  // after that so that the increase comes from Clear alone.
  l.SetListIndex(1);
  const unsigned rev = l.Revision();
  l.Clear();
  EXPECT_EQ(l.ListCount(), 0);
  EXPECT_EQ(l.ListIndex(), -1);
  EXPECT_GT(l.Revision(), rev);
}

TEST_F(SampleTest, GridCurrentCellAndBounds) {
  Grid& g = form.grdSht;
  g.SetRows(1000);
  g.SetCols(11);
  g.SetTextMatrix(0, 1, "コード");
  g.SetRow(999);
  g.SetCol(10);
  g.SetText("◎");
  EXPECT_EQ(g.TextMatrix(999, 10), "◎");
  EXPECT_EQ(g.Text(), "◎");
  EXPECT_THROW(g.SetRow(1000), std::out_of_range);
  EXPECT_THROW(g.SetCol(-1), std::out_of_range);
  EXPECT_THROW(g.TextMatrix(5, 11), std::out_of_range);
  EXPECT_EQ(g.Row(), 999);
  // The current column was 10; with three columns left it is pulled back to 2, the last valid one.
  g.SetCols(3);  // cells of the remaining columns stay
  EXPECT_EQ(g.TextMatrix(0, 1), "コード");
  EXPECT_EQ(g.Col(), 2);
}

TEST_F(SampleTest, LoadOnceQueryUnloadAndEnd) {
  int loads = 0;
  std::vector<UnloadMode> asked;
  bool keep = true;
  form.OnLoad = [&] { ++loads; };
  form.OnQueryUnload = [&](bool& cancel, UnloadMode mode) {
    asked.push_back(mode);
    cancel = keep;
  };
  form.Show();
  form.Show();  // brought to the front, not loaded again
  EXPECT_EQ(loads, 1);
  EXPECT_TRUE(form.Visible());
  EXPECT_FALSE(form.Unload(UnloadMode::ControlMenu));
  EXPECT_TRUE(form.Loaded());
  keep = false;
  // Called without a mode, Unload reports UnloadMode::Code to the query handler.
  EXPECT_TRUE(form.Unload());
  EXPECT_FALSE(form.Loaded());
  EXPECT_FALSE(form.Visible());
  EXPECT_EQ(asked, (std::vector<UnloadMode>{UnloadMode::ControlMenu, UnloadMode::Code}));
  form.Show();
  EXPECT_EQ(loads, 2);

  desktop.End();  // no query: every window closes at once
  EXPECT_EQ(asked.size(), 2u);
  EXPECT_FALSE(form.Loaded());
  EXPECT_TRUE(desktop.Ended());
  form.Show();
  EXPECT_FALSE(form.Visible()) << "nothing shows after the end";
}

TEST_F(SampleTest, CentringUsesTheScreen) {
  form.Width = 14355;
  form.Height = 8655;
  // The fraction applies to the vertical slack only: 7545 x 0.4 = 3018 from the top, while the
  // horizontal slack of 14445 is halved to 7222.5.
  form.CenterOnScreen(0.4);
  EXPECT_DOUBLE_EQ(form.Left, (28800 - 14355) / 2.0);
  EXPECT_DOUBLE_EQ(form.Top, (16200 - 8655) * 0.4);
}

TEST_F(SampleTest, ShortcutsClickTheirItem) {
  std::vector<int> chosen;
  form.datamenu.OnClick([&](int i) { chosen.push_back(i); });
  form.datamenu(0).Shortcut = ShortcutKey::F9;
  form.datamenu(1).Caption = "-";
  form.datamenu(3).Shortcut = ShortcutKey::CtrlQ;
  form.Show();
  EXPECT_TRUE(form.PressShortcut(ShortcutKey::CtrlQ));
  EXPECT_TRUE(form.PressShortcut(ShortcutKey::F9));
  EXPECT_FALSE(form.PressShortcut(ShortcutKey::F1));
  form.datamenu(1).Click();  // a separator does nothing
  form.datamenu(3).Enabled = false;
  EXPECT_FALSE(form.PressShortcut(ShortcutKey::CtrlQ));
  EXPECT_EQ(chosen, (std::vector<int>{3, 0}));
  EXPECT_EQ(form.Menus(), (std::vector<Menu*>{&form.dmenu}));
  EXPECT_EQ(form.ItemsOf(form.dmenu).size(), 4u);
}

// The start-up window's pattern: a 200 ms timer that arms a 2000 ms one on every tick from the third
// on; arming again with the same values must not restart the countdown.
TEST_F(SampleTest, TimersInVirtualTime) {
  std::vector<int64_t> ticks1, ticks2;
  form.Timer2.SetEnabled(false);
  form.Timer1.SetInterval(200);
  form.Timer1.OnTimer = [&] {
    ticks1.push_back(desktop.VirtualTime());
    if (ticks1.size() >= 3) {
      form.Timer2.SetInterval(2000);
      form.Timer2.SetEnabled(true);
    }
  };
  form.Timer2.OnTimer = [&] {
    ticks2.push_back(desktop.VirtualTime());
    form.Unload();
  };
  // The clock still moves to 1000 while the form is not loaded, which is why the first tick comes
  // at 1200 and not at 200.
  desktop.AdvanceTime(1000);
  EXPECT_TRUE(ticks1.empty()) << "timers run only on a loaded form";
  form.Show();
  desktop.AdvanceTime(5000);
  // Ticks at 1200, 1400, ...; the third (1600) arms Timer2, which fires at 3600, after Timer1's tick
  // of the same moment (declaration order), and unloads the form: nothing ticks after that.
  ASSERT_EQ(ticks1.size(), 13u);
  EXPECT_EQ(ticks1.front(), 1200);
  EXPECT_EQ(ticks1.back(), 3600);
  EXPECT_EQ(ticks2, (std::vector<int64_t>{3600}));
  // The advance runs its full length, 1000 + 5000, although the form unloaded itself at 3600.
  EXPECT_EQ(desktop.VirtualTime(), 6000);
}

TEST_F(SampleTest, TimersDueAtTheEndOfAnAdvanceAllFire) {
  std::vector<int> fired;
  form.Timer1.SetInterval(200);
  form.Timer2.SetInterval(400);
  form.Timer2.SetEnabled(true);
  form.Timer1.OnTimer = [&] { fired.push_back(1); };
  form.Timer2.OnTimer = [&] { fired.push_back(2); };
  form.Show();
  // The end of the span is included: Timer1 fires at 200 and 400, Timer2 at 400.
  desktop.AdvanceTime(400);
  EXPECT_EQ(fired, (std::vector<int>{1, 1, 2}));
  desktop.AdvanceTime(0);  // nothing left due
  EXPECT_EQ(fired.size(), 3u);
}

TEST_F(SampleTest, TimerChangesRestartOnlyWhenTheyChangeSomething) {
  form.Show();
  Timer& t = form.Timer1;
  int fired = 0;
  t.OnTimer = [&] { ++fired; };
  t.SetInterval(200);
  t.Advance(150);
  t.SetInterval(200);  // same value: runs on
  t.SetEnabled(true);
  // 150 + 50 reaches the interval of 200 only if the two setters above left the elapsed time
  // alone.
  t.Advance(50);
  EXPECT_EQ(fired, 1);
  t.Advance(150);
  t.SetInterval(300);  // a new interval starts afresh
  // The 150 already elapsed is dropped by the new interval; had it counted, the timer would have
  // fired 150 into this step.
  t.Advance(299);
  EXPECT_EQ(fired, 1);
  t.Advance(1);
  EXPECT_EQ(fired, 2);
  t.SetEnabled(false);
  t.Advance(1000);
  // Even a direct Tick does not reach the handler while the timer is disabled.
  t.Tick();
  EXPECT_EQ(fired, 2);
  t.SetEnabled(true);
  t.SetInterval(0);  // interval 0 stops it
  t.Advance(1000);
  EXPECT_EQ(fired, 2);
}

TEST(MessageBoxes, RecordedAndAnswered) {
  RecordingMessageBoxService boxes;
  // Only one answer is queued, so the second box finds none left and returns Ok.
  boxes.Answers.push_back(MsgBoxResult::Cancel);
  MessageBoxService& service = boxes;
  EXPECT_EQ(service.Show("銘柄を選択して下さい", "銘柄コード選択エラー", MsgBoxStyle::Critical), MsgBoxResult::Cancel);
  EXPECT_EQ(service.Show("a", "b", MsgBoxStyle::SystemModal), MsgBoxResult::Ok);
  ASSERT_EQ(boxes.Messages.size(), 2u);
  EXPECT_EQ(boxes.Messages[0].Title, "銘柄コード選択エラー");
  EXPECT_EQ(boxes.Messages[0].Style, 16);
  EXPECT_EQ(boxes.Messages[1].Style, 4096);
}

TEST(Palette, IndexesAndWrap) {
  EXPECT_EQ(Palette16(9), Rgb(0, 0, 255));
  EXPECT_EQ(Palette16(14), Rgb(255, 255, 0));
  EXPECT_EQ(Palette16(16), Palette16(0));
  // Negative indexes wrap upwards; a bare C++ remainder would leave -1 as it is.
  EXPECT_EQ(Palette16(-1), Palette16(15));
  EXPECT_EQ(PaletteIndexOf(Rgb(0, 128, 128)), 3);
  EXPECT_EQ(PaletteIndexOf(Rgb(1, 2, 3)), -1);
}

}  // namespace
}  // namespace deriza
