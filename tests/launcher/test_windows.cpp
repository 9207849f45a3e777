/*
 * Drives the launcher's windows on a simulated desktop, with virtual time and with recorders in
 * place of real program starts and message boxes. A test acts as a user would, through buttons and
 * shortcut keys, then reads the outcome from the controls, the recorders and the bytes of the
 * files in a temporary folder. A main window has to be shown first, by the test or by the start-up
 * window's hand-over, since the settings and option range windows are opened from it. Files are
 * compared byte for byte because their encoding, quoting and line ends are part of what is
 * checked.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "launcher/frmDeRiza.h"
#include "launcher/frmKwEnv.h"
#include "launcher/frmSplash.h"
#include "marketdata/bar_store.h"
#include "optionrange/option_levels.h"
#include "platform/files.h"
#include "platform/text.h"
#include "support/large_files.h"
#include "support/temp_folder.h"

namespace deriza {
namespace fs = std::filesystem;
namespace {

// Records what the desktop tells its view: which forms were shown or brought to the front, and when.
class ViewLog final : public DesktopView {
 public:
  // Called for a first showing and also when an open form is brought to the front, so the number
  // of entries for a form counts both. The time is taken from the form's own desktop at the moment
  // of the call, which gives the exact virtual millisecond however far the test advances in one
  // step.
  void FormShown(Form& f) override {
    Shown.push_back(&f);
    ShownAt.push_back(f.GetDesktop().VirtualTime());
  }
  void FormHidden(Form&) override {}
  void FormUnloaded(Form&) override {}
  void FormRefresh(Form&) override {}
  void FormDestroyed(Form&) override {}
  // Counted rather than flagged, so that a test can tell one end of the program from a repeated
  // one.
  void ProgramEnded() override { ++Ended; }
  // Runs parallel to ShownAt: both grow in the same call, so entry i of one belongs to entry i of
  // the other. The pointers own nothing and the tests only compare them by address.
  std::vector<const Form*> Shown;
  std::vector<int64_t> ShownAt;
  int Ended = 0;
};

// Each test gets a new fixture, hence an empty folder, a desktop at time zero and empty recorders.
// The 1920 x 1080 pixel screen is 28800 x 16200 twips at 15 twips a pixel, which is where the
// positions expected below come from.
class LauncherWindows : public ::testing::Test {
 protected:
  // The body runs after all the members are built, so the view is attached only once the main
  // window already exists.
  LauncherWindows() { desktop.SetView(&view); }

  // Writes the bytes exactly as given, without converting them, so a test can also store text in a
  // wrong encoding. Binary mode keeps the \r\n as it is, and an existing file is replaced.
  void WriteFile(const char* name, const std::string& cp932) {
    std::ofstream(dir / name, std::ios::binary | std::ios::trunc) << cp932;
  }
  // The marker keeps a file that cannot be read apart from an empty one, which gives an empty
  // string.
  std::string Bytes(const char* name) const { return ReadFileBytes(dir / name).value_or("<missing>"); }
  // The assertion returns from this helper only: an unhandled key marks the test as failed, but
  // the test goes on with its next line.
  void Press(ShortcutKey key) { ASSERT_TRUE(main.PressShortcut(key)); }

  TempFolder temp{"deriza_launcher"};
  fs::path dir = temp.path();
  Desktop desktop{Screen::FromPixels(1920, 1080)};
  ViewLog view;
  RecordingProgramStarter programs;
  RecordingMessageBoxService messages;
  FixedClock clock{Date{2024, 3, 4}};
  BarStore store;
  TrendScoreState score;
  // Declared last because it is built from the members above it. It is also destroyed first, while
  // the desktop and the view still exist.
  frmDeRiza main{desktop, {store, score, clock, programs, messages, dir}};
};

TEST_F(LauncherWindows, SplashGrowsToTheScreenAndHandsOverTwoSecondsAfterTheFirstFullTick) {
  frmSplash splash(desktop, main);
  splash.Show();
  EXPECT_EQ(splash.Left, 28800 - 3450);
  EXPECT_EQ(splash.Top, 0);
  EXPECT_EQ(splash.imgLogo.Width, 3450);
  EXPECT_EQ(splash.imgLogo.Height, 2610);
  EXPECT_FALSE(splash.Timer2.Running());

  // The first tick adds a twentieth of the screen each way: 3450 + 1440 = 4890 wide and 2610 + 810
  // = 3420 high. The logo has to follow the window.
  desktop.AdvanceTime(200);
  EXPECT_EQ(splash.Width, 4890);
  EXPECT_EQ(splash.imgLogo.Width, 4890);
  EXPECT_EQ(splash.imgLogo.Height, 3420);

  // The clock now stands at 17 x 200 = 3400 ms. The tick that reaches the full size still counts
  // as growth, so neither the title nor the hand-over timer may have started.
  desktop.AdvanceTime(16 * 200);  // tick 17 reaches the full size
  EXPECT_EQ(splash.Width, 28800);
  EXPECT_EQ(splash.Height, 16200);
  EXPECT_EQ(splash.imgLogo.Width, 28800);
  EXPECT_EQ(splash.GtitleFLG, 0);
  EXPECT_FALSE(splash.imgtitle.Visible);
  EXPECT_FALSE(splash.Timer2.Running());

  // The title band starts at four fifths of the height, 16200 x 0.8 = 12960, and is a tenth of it
  // high, 1620.
  desktop.AdvanceTime(200);  // tick 18, at 3600 ms, finds it full
  EXPECT_EQ(splash.GtitleFLG, 1);
  EXPECT_TRUE(splash.imgtitle.Visible);
  EXPECT_EQ(splash.imgtitle.Left, 0);
  EXPECT_EQ(splash.imgtitle.Top, 12960);
  EXPECT_EQ(splash.imgtitle.Width, 28800);
  EXPECT_EQ(splash.imgtitle.Height, 1620);
  EXPECT_TRUE(splash.Timer2.Running());

  // The ticks after it re-arm the hand-over without restarting it.
  desktop.AdvanceTime(1999);
  // The time is 3600 + 1999 = 5599 ms, one short of the hand-over. Nine more ticks have passed,
  // from 3800 to 5400 ms; had the last of them restarted the wait, it would run until 7400 ms.
  EXPECT_TRUE(splash.Loaded());
  EXPECT_FALSE(main.Loaded());
  // Steps past the due time to 5601 ms. The log must still say 5600, the moment the timer fired
  // and not the end of the step.
  desktop.AdvanceTime(2);
  EXPECT_FALSE(splash.Loaded());
  EXPECT_FALSE(splash.Timer1.Running());
  EXPECT_TRUE(main.Visible());
  ASSERT_EQ(view.Shown.back(), &main);
  EXPECT_EQ(view.ShownAt.back(), 3600 + 2000);
  // Centred across the screen, but placed at 0.4 of the free height, a little above the middle:
  // 7545 x 0.4 = 3018 twips.
  EXPECT_EQ(main.Left, (28800 - 14355) / 2.0);
  EXPECT_EQ(main.Top, (16200 - 8655) * 0.4);
}

TEST_F(LauncherWindows, ChartButtonsWriteTheFlagLineBeforeStartingTheChart) {
  main.Show();
  // Clicked twice so that an appended second line would show: the file must hold one line after
  // both clicks, while the program is started each time.
  main.Command1(0).Click();
  main.Command1(0).Click();
  const std::string mode0 = "0,\"" + Utf8ToCp932("分析チャート") + "\"\r\n";
  EXPECT_EQ(Bytes("QZTOTAL.FLG"), mode0);
  EXPECT_EQ(programs.Started, (std::vector<std::string>{"QzChart", "QzChart"}));
  main.Command1(2).Click();
  EXPECT_EQ(Bytes("QZTOTAL.FLG"), "1,\"" + Utf8ToCp932("マイファンド・分析チャート") + "\"\r\n");
  EXPECT_EQ(programs.Started.size(), 3u);
  EXPECT_TRUE(messages.Messages.empty());
}

TEST_F(LauncherWindows, ButtonsAndMenuItemsStartTheirProgramsByName) {
  main.Show();
  for (int i : {1, 3, 4}) main.Command1(i).Click();
  EXPECT_EQ(programs.Started, (std::vector<std::string>{"Qzinp", "VtOrlen2", "Brevlo"}));
  EXPECT_EQ(Bytes("QZTOTAL.FLG"), "<missing>");  // only the chart buttons write it

  // Emptied so that the list below holds the starts of the shortcut keys alone.
  programs.Started.clear();
  for (ShortcutKey key : {ShortcutKey::F1, ShortcutKey::F2, ShortcutKey::F3, ShortcutKey::F4, ShortcutKey::F5,
                          ShortcutKey::F6, ShortcutKey::F7, ShortcutKey::F8})
    Press(key);
  EXPECT_EQ(programs.Started, (std::vector<std::string>{"KwTorvex", "KwPalmiq", "KwDrosk", "KwVelmor", "KwQuenta",
                                                        "KwOstrik", "KwNubrel", "Brevlo"}));
  main.datamenu(9).Click();  // the separator does nothing
  EXPECT_EQ(programs.Started.size(), 8u);
  EXPECT_TRUE(messages.Messages.empty());
}

TEST_F(LauncherWindows, AProgramThatCannotStartIsReported) {
  main.Show();
  // Makes the recorder answer each start as failed. Every failure must give its own message with
  // the program's name and leave the main window open.
  programs.Succeed = false;
  main.Command1(3).Click();
  Press(ShortcutKey::F5);
  ASSERT_EQ(messages.Messages.size(), 2u);
  EXPECT_NE(messages.Messages[0].Text.find("「VtOrlen2」を起動できません"), std::string::npos);
  EXPECT_NE(messages.Messages[1].Text.find("「KwQuenta」"), std::string::npos);
  EXPECT_EQ(messages.Messages[0].Style, MsgBoxStyle::Critical);
  EXPECT_TRUE(main.Visible());
}

TEST_F(LauncherWindows, NoChartStartWithoutItsFlagLine) {
  // The folder does not exist, so the flag file cannot be created. The chart program must then
  // stay unstarted, and the single message must name the file instead of the program.
  frmDeRiza elsewhere(desktop, {store, score, clock, programs, messages, dir / "missing-folder"});
  elsewhere.Show();
  elsewhere.Command1(2).Click();
  EXPECT_TRUE(programs.Started.empty());
  ASSERT_EQ(messages.Messages.size(), 1u);
  EXPECT_NE(messages.Messages[0].Text.find("QZTOTAL.FLG"), std::string::npos);
}

TEST_F(LauncherWindows, SettingsWindowReadsCancelsAndWrites) {
  // The second field is there to show two things: only the first reaches the text box, and a
  // cancel leaves the whole line untouched.
  WriteFile("Driver", "/home/kabu/data/,\"old\"\r\n");
  const std::string driverBefore = Bytes("Driver");
  main.Show();
  Press(ShortcutKey::F9);
  frmKwEnv* env = main.SettingsWindow();
  ASSERT_NE(env, nullptr);
  EXPECT_TRUE(env->Visible());
  EXPECT_EQ(env->Left, (28800 - 5790) / 2.0);
  EXPECT_EQ(env->Top, (16200 - 2340) / 2.0);
  EXPECT_EQ(env->txtDrv(0).Text, "/home/kabu/data/");
  EXPECT_EQ(env->txtDrv(1).Text, "");  // XDriver is missing

  env->txtDrv(0).Text = "/elsewhere/";
  env->cmdCancel.Click();
  EXPECT_FALSE(env->Loaded());
  EXPECT_EQ(Bytes("Driver"), driverBefore);
  EXPECT_EQ(Bytes("XDriver"), "<missing>");

  Press(ShortcutKey::F9);  // a fresh window that reads the files again
  env = main.SettingsWindow();
  EXPECT_EQ(env->txtDrv(0).Text, "/home/kabu/data/");
  // An emptied field is still written, as a bare line end, which replaces the old line with its
  // second field.
  env->txtDrv(0).Text = "";
  env->txtDrv(1).Text = "/受信/";
  env->cmdWrite.Click();
  EXPECT_FALSE(env->Loaded());
  EXPECT_EQ(Bytes("Driver"), "\r\n");
  EXPECT_EQ(Bytes("XDriver"), Utf8ToCp932("/受信/") + "\r\n");
  EXPECT_TRUE(messages.Messages.empty());
}

TEST_F(LauncherWindows, FoldersAreWrittenWithTheirSeparator) {
  struct Case {
    const char* typed;
    std::string line;
  } const cases[] = {
      {"/home/kabu/data", "/home/kabu/data/"},
      {"/home/kabu/data/", "/home/kabu/data/"},
      {"/data,2024", "\"/data,2024/\""},  // quoted for its comma, the separator inside the quotes
      {"", ""},
  };
  main.Show();
  for (const Case& c : cases) {
    Press(ShortcutKey::F9);
    main.SettingsWindow()->txtDrv(0).Text = c.typed;
    main.SettingsWindow()->txtDrv(1).Text = c.typed;
    main.SettingsWindow()->cmdWrite.Click();
    EXPECT_EQ(Bytes("Driver"), c.line + "\r\n") << c.typed;
    EXPECT_EQ(Bytes("XDriver"), c.line + "\r\n") << c.typed;
  }
  // The readers find the files of the suite below the folder written.
  Press(ShortcutKey::F9);
  // Typed without a trailing separator. The reader's folder is joined to a file name by plain
  // string addition, so without the added separator the result would end in "dataholidays".
  main.SettingsWindow()->txtDrv(0).Text = (dir / "data").string();
  main.SettingsWindow()->cmdWrite.Click();
  BarStore s;
  ASSERT_TRUE(ReadDataFolder(s, dir));
  EXPECT_EQ(s.DataFolder + "holidays", (dir / "data" / "holidays").string());
  EXPECT_TRUE(messages.Messages.empty());
}

TEST_F(LauncherWindows, AFolderWithACommaReadsBackWholeAndAnUnstorableOneIsRefused) {
  main.Show();
  Press(ShortcutKey::F9);
  main.SettingsWindow()->txtDrv(0).Text = "/data,2024/";
  main.SettingsWindow()->txtDrv(1).Text = "/recv/";
  main.SettingsWindow()->cmdWrite.Click();
  EXPECT_EQ(Bytes("Driver"), "\"/data,2024/\"\r\n");
  Press(ShortcutKey::F9);
  EXPECT_EQ(main.SettingsWindow()->txtDrv(0).Text, "/data,2024/");

  // Neither file changes while one of the two cannot be stored as typed.
  main.SettingsWindow()->txtDrv(0).Text = "/new/";
  // A leading quote cannot be stored so that it reads back. Because this is the second field, the
  // test also shows that both are checked before the first file, which could take "/new/", is
  // written.
  main.SettingsWindow()->txtDrv(1).Text = "\"/recv/";
  main.SettingsWindow()->cmdWrite.Click();
  // The window stays open with the message, so what was typed is not lost.
  EXPECT_TRUE(main.SettingsWindow()->Visible());
  EXPECT_EQ(Bytes("Driver"), "\"/data,2024/\"\r\n");
  EXPECT_EQ(Bytes("XDriver"), "/recv/\r\n");
  ASSERT_EQ(messages.Messages.size(), 1u);
  EXPECT_NE(messages.Messages[0].Text.find("受信データ先"), std::string::npos);
}

// A settings file that is there but gives no setting leaves its field empty and is said at once; the
// folder written then reads back as Shift_JIS.
TEST_F(LauncherWindows, SettingsWindowSaysWhichFileGivesNoSetting) {
  WriteFile("Driver", "/\xe6\xa0\xaa\xe4\xbe\xa1/\r\n");  // "/株価/" saved as UTF-8
  WriteFile("XDriver", "/recv/\r\n");
  main.Show();
  Press(ShortcutKey::F9);
  frmKwEnv* env = main.SettingsWindow();
  EXPECT_EQ(env->txtDrv(0).Text, "");
  EXPECT_EQ(env->txtDrv(1).Text, "/recv/");
  ASSERT_EQ(messages.Messages.size(), 1u);
  EXPECT_EQ(messages.Messages[0].Text,
            "設定ファイルを読み込めませんでした。\r\n\r\n"
            "設定ファイルが Mirvane の文字コード（Shift_JIS）で書かれていません：" +
                (dir / "Driver").string() +
                "\r\n\r\nその欄は空欄にしています。"
                "フォルダー名を入力して書込を押すと、設定ファイルを書き直します。");
  EXPECT_EQ(messages.Messages[0].Title, "環境設定");
  EXPECT_EQ(messages.Messages[0].Style, MsgBoxStyle::Exclamation);

  env->txtDrv(0).Text = "/株価/";
  env->cmdWrite.Click();
  // The same two characters as in the UTF-8 file above, now two bytes each.
  EXPECT_EQ(Bytes("Driver"), "/\x8a\x94\x89\xbf/\r\n");
  Press(ShortcutKey::F9);
  EXPECT_EQ(main.SettingsWindow()->txtDrv(0).Text, "/株価/");
  // Still the one message from the first opening: the rewritten file is read without complaint.
  EXPECT_EQ(messages.Messages.size(), 1u);
}

// 書込 onto a named pipe in place of Driver returns at once with the window's write-failure message and
// writes nothing there, whether or not something reads the pipe; XDriver is not written either.
TEST_F(LauncherWindows, WritingOntoAPipeReturnsAtOnceWithTheMessage) {
  ASSERT_EQ(::mkfifo((dir / "Driver").c_str(), 0600), 0);
  for (bool readerWaits : {false, true}) {
    SCOPED_TRACE(readerWaits ? "a reader waits" : "no reader");
    // O_NONBLOCK lets the read end open at once although nothing has the pipe open for writing; a
    // plain open would block the test here.
    const int reader = readerWaits ? ::open((dir / "Driver").c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC) : -1;
    // Cleared in each pass, so the counts below mean the same both times: one message from reading
    // the pipe when the window loads, a second from the refused write.
    messages.Messages.clear();
    main.Show();
    Press(ShortcutKey::F9);
    frmKwEnv* env = main.SettingsWindow();
    ASSERT_EQ(messages.Messages.size(), 1u);
    const std::string told = "ファイルの代わりに名前付きパイプがあります：" + (dir / "Driver").string();
    EXPECT_NE(messages.Messages[0].Text.find(told), std::string::npos);
    env->txtDrv(0).Text = "/data/";
    env->txtDrv(1).Text = "/recv/";
    env->cmdWrite.Click();
    ASSERT_EQ(messages.Messages.size(), 2u);
    EXPECT_EQ(messages.Messages[1].Text,
              "ファイル「Driver」に書き込めません。\r\n"
              "フォルダーへの書き込みが許されているか確かめてください。");
    EXPECT_TRUE(env->Visible());
    EXPECT_EQ(Bytes("XDriver"), "<missing>");
    if (reader >= 0) {
      char got[8];
      // Zero means that no writer has the pipe open and -1 that a read would have to wait; either
      // way no byte came through.
      EXPECT_LE(::read(reader, got, sizeof got), 0);  // nothing arrived
      ::close(reader);
    }
    // Closes the window so that the F9 of the next pass loads a new one and reads the pipe again.
    // An open window would only come to the front, without the first message.
    env->cmdCancel.Click();
  }
}

// The option range window tells a data folder whose files are far larger than their formats, and a
// Driver that is not Shift_JIS, for what they are.
TEST_F(LauncherWindows, OptionRangeWindowTellsFilesThatItCannotTake) {
  const fs::path data = dir / "data";
  std::vector<PriceRecord> bars;
  // The closes rise by one a record, 28001, 28002 and so on, so the close found tells which record
  // was taken as the last: 28300 is that of record 300.
  for (int i = 1; i <= BarCapacity; ++i) bars.push_back({28000, 28100, 27900, 28000.0f + i, 1000, 0});
  fs::create_directories(data / "d" / "1");
  std::ofstream(data / "d" / "1" / "d1004", std::ios::binary) << EncodePriceFile(bars);
  for (const fs::path& file :
       {data / "d" / "1" / "d1004", data / "w" / "1" / "w1004", data / "date.day", data / "holidays"})
    if (!MakeHugeFile(file)) GTEST_SKIP() << "no sparse files here";
  WriteFile("Driver", data.string() + "/\r\n");
  main.Show();
  main.Command1(6).Click();
  frm225option* option = main.OptionRangeWindow();
  EXPECT_EQ(option->Text1.Text, "28300");  // the last close of the records before the zeros
  EXPECT_EQ(option->Label8(0).Caption, "");
  ASSERT_EQ(messages.Messages.size(), 1u);
  const std::string& text = messages.Messages[0].Text;
  const std::string tooLarge = "ファイルが大きすぎて、このデータのファイルとして読み込めません：";
  EXPECT_NE(text.find(tooLarge + (data / "holidays").string() + "\r\n表示できない項目：SQ日までの日数"),
            std::string::npos);
  EXPECT_NE(text.find(tooLarge + (data / "date.day").string() + "\r\n表示できない項目：終値の日付"),
            std::string::npos);
  EXPECT_EQ(option->Label2(ReferenceRow).Caption, "");  // no date from an earlier calendar

  // Unloaded so that the next click loads the window and reads the settings again, now from a
  // Driver that starts with a UTF-8 byte order mark.
  option->Unload();
  messages.Messages.clear();
  WriteFile("Driver", "\xef\xbb\xbf" + data.string() + "/\r\n");
  main.Command1(6).Click();
  ASSERT_EQ(messages.Messages.size(), 1u);
  EXPECT_EQ(messages.Messages[0].Text,
            "次のデータに問題があります。\r\n\r\n"
            "設定ファイルが Mirvane の文字コード（Shift_JIS）で書かれていません：" +
                (dir / "driver").string() + "\r\nメイン画面の環境設定でデータフォルダを設定してください。");
}

TEST_F(LauncherWindows, OpenWindowsComeToTheFrontWithoutLoadingAgain) {
  main.Show();
  Press(ShortcutKey::F9);
  frmKwEnv* env = main.SettingsWindow();
  // Text that is in no file, so it survives only if the second F9 does not load the window again.
  env->txtDrv(0).Text = "typed";
  Press(ShortcutKey::F9);
  EXPECT_EQ(main.SettingsWindow(), env);
  EXPECT_EQ(env->txtDrv(0).Text, "typed");

  main.Command1(6).Click();
  frm225option* option = main.OptionRangeWindow();
  ASSERT_NE(option, nullptr);
  EXPECT_TRUE(option->Visible());
  option->Text1.Text = "typed";
  main.Command1(6).Click();
  EXPECT_EQ(main.OptionRangeWindow(), option);
  EXPECT_EQ(option->Text1.Text, "typed");
  // Two entries for each window, one for opening it and one for bringing it to the front.
  EXPECT_EQ(std::count(view.Shown.begin(), view.Shown.end(), option), 2);
  EXPECT_EQ(std::count(view.Shown.begin(), view.Shown.end(), env), 2);
  EXPECT_EQ(view.Shown.back(), option);
}

TEST_F(LauncherWindows, EveryWayOutEndsTheWholeProgram) {
  enum class Way { Button5, CtrlQ, CloseMainWindow };
  for (Way way : {Way::Button5, Way::CtrlQ, Way::CloseMainWindow}) {
    // Each way out needs its own desktop, since the one before it has ended. The main window is
    // declared after the desktop and the log, so it is destroyed before them.
    Desktop d{Screen::FromPixels(1920, 1080)};
    ViewLog log;
    d.SetView(&log);
    frmDeRiza m(d, {store, score, clock, programs, messages, dir});
    m.Show();
    m.Command1(6).Click();
    m.PressShortcut(ShortcutKey::F9);
    ASSERT_TRUE(m.OptionRangeWindow()->Visible());
    switch (way) {
      case Way::Button5: m.Command1(5).Click(); break;
      case Way::CtrlQ: EXPECT_TRUE(m.PressShortcut(ShortcutKey::CtrlQ)); break;
      case Way::CloseMainWindow: EXPECT_TRUE(m.Unload(UnloadMode::ControlMenu)); break;
    }
    EXPECT_TRUE(d.Ended());
    // Exactly one end, although several windows are unloaded on the way.
    EXPECT_EQ(log.Ended, 1);
    for (const Form* f : d.Forms()) EXPECT_FALSE(f->Loaded()) << f->Name();
  }
  // The recorder is shared by the three passes: neither the option range window nor any way out
  // may start an outside program.
  EXPECT_TRUE(programs.Started.empty());
}

}  // namespace
}  // namespace deriza
