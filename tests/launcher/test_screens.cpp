// Offscreen pictures of the three windows, saved under the build folder for a look by eye, with a few
// checks that the artwork and colours arrive.
#include <gtest/gtest.h>
#include <unistd.h>

#include <QApplication>
#include <QImage>
#include <QTimer>
#include <QWidget>
#include <filesystem>
#include <memory>

#include "launcher/frmDeRiza.h"
#include "launcher/frmKwEnv.h"
#include "launcher/frmSplash.h"
#include "platform/qt/qt_view.h"
#include "support/temp_folder.h"

namespace deriza {
namespace fs = std::filesystem;
namespace {

class LauncherScreens : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char name[] = "test_launcher_screens";
    static char* argv[] = {name, nullptr};
    if (!QApplication::instance()) app_ = new QApplication(argc, argv);
    fs::create_directories(LAUNCHER_SCREENSHOTS);
  }

  QImage Save(Form& form, const char* name) {
    const std::string path = (fs::path(LAUNCHER_SCREENSHOTS) / name).string();
    EXPECT_TRUE(SaveFormPng(form, path)) << path;
    return QImage(QString::fromStdString(path));
  }
  static int Px(double twips) { return static_cast<int>(twips / 15); }
  static QColor At(const QImage& img, double x, double y) { return img.pixelColor(Px(x), Px(y)); }

  TempFolder temp{"deriza_launcher_screens"};
  fs::path dir = temp.path();
  Desktop desktop{Screen::FromPixels(1920, 1080)};
  RecordingProgramStarter programs;
  RecordingMessageBoxService messages;
  FixedClock clock{Date{2024, 3, 4}};
  BarStore store;
  TrendScoreState score;
  frmDeRiza main{desktop, {store, score, clock, programs, messages, dir}};
  static inline QApplication* app_ = nullptr;
};

TEST_F(LauncherScreens, StartUpWindowGrowingAndAtFullSize) {
  frmSplash splash(desktop, main);
  splash.Show();
  desktop.AdvanceTime(8 * 200);
  const QImage growing = Save(splash, "frmSplash_growing.png");
  EXPECT_EQ(growing.width(), Px(splash.Width));
  desktop.AdvanceTime(10 * 200);  // the first full-size tick shows the title band
  ASSERT_EQ(splash.GtitleFLG, 1);
  const QImage full = Save(splash, "frmSplash.png");
  ASSERT_EQ(full.size(), QSize(1920, 1080));
  // The title band is the red band at four fifths of the height, over the start-up picture.
  const QColor band = At(full, 600, 16200 * 0.85);
  EXPECT_GT(band.red(), 100);
  EXPECT_LT(band.blue(), 80);
  const QColor logo = At(full, 600, 600);
  EXPECT_GT(logo.blue(), logo.red());
}

TEST_F(LauncherScreens, MainWindow) {
  main.Show();
  const QImage img = Save(main, "frmDeRiza.png");
  ASSERT_FALSE(img.isNull());
  // The client area starts below the menu bar, where the back colour begins.
  int menuBar = 0;
  while (menuBar < img.height() && img.pixelColor(2, menuBar) != QColor(128, 0, 0)) ++menuBar;
  ASSERT_GT(menuBar, 0);
  ASSERT_LT(menuBar, 60);
  auto client = [&](double x, double y) { return img.pixelColor(Px(x), menuBar + Px(y)); };
  // The back colour where nothing stands, a white button face and the blue one.
  EXPECT_EQ(client(300, 4500), QColor(128, 0, 0));
  EXPECT_GT(client(720 + 300, 5310 + 412).lightness(), 200);
  const QColor blue = client(720 + 300, 6480 + 412);
  EXPECT_GT(blue.blue(), 150);
  EXPECT_LT(blue.red(), 120);
}

TEST_F(LauncherScreens, SettingsWindow) {
  main.Show();
  main.PressShortcut(ShortcutKey::F9);
  frmKwEnv* env = main.SettingsWindow();
  ASSERT_NE(env, nullptr);
  env->txtDrv(0).Text = "/home/kabu/data/";
  env->txtDrv(1).Text = "/home/kabu/recv/";
  const QImage img = Save(*env, "frmKwEnv.png");
  ASSERT_FALSE(img.isNull());
}

// What the window manager is told: each window shows only the buttons its design gives it, and every
// one keeps its size (minimum = maximum), so none can be maximised or resized.
TEST_F(LauncherScreens, EveryWindowKeepsItsSizeAndOnlyItsButtons) {
  QtDesktop qt(desktop);
  desktop.SetScreen(Screen::FromPixels(1920, 1080));
  frmSplash splash(desktop, main);
  splash.Show();
  main.Show();
  main.PressShortcut(ShortcutKey::F9);
  main.Command1(6).Click();
  constexpr Qt::WindowFlags Min = Qt::WindowMinimizeButtonHint, Max = Qt::WindowMaximizeButtonHint,
                            Close = Qt::WindowCloseButtonHint, Title = Qt::WindowTitleHint;
  struct Case {
    Form* Window;
    Qt::WindowType Type;
    Qt::WindowFlags Present, Absent;
  } cases[] = {
      {&splash, Qt::Tool, Qt::FramelessWindowHint, Title | Min | Max | Close},
      {&main, Qt::Window, Title | Min | Close, Max},
      {main.SettingsWindow(), Qt::Window, Title, Min | Max | Close | Qt::WindowSystemMenuHint},
      {main.OptionRangeWindow(), Qt::Window, Title | Min | Close, Max},
  };
  for (const Case& c : cases) {
    ASSERT_NE(c.Window, nullptr);
    const QWidget* w = qt.WidgetOf(*c.Window);
    ASSERT_NE(w, nullptr) << c.Window->Name();
    EXPECT_EQ(w->windowFlags() & Qt::WindowType_Mask, c.Type) << c.Window->Name();
    EXPECT_EQ(w->windowFlags() & c.Present, c.Present) << c.Window->Name();
    EXPECT_EQ(w->windowFlags() & c.Absent, Qt::WindowFlags()) << c.Window->Name();
    const QSize size(Px(c.Window->Width), Px(c.Window->Height));
    EXPECT_EQ(w->minimumSize(), size) << c.Window->Name();
    EXPECT_EQ(w->maximumSize(), size) << c.Window->Name();
  }
  // The start-up window grows by its timer alone, fixed at every size it takes.
  desktop.AdvanceTime(8 * 200);
  qt.SyncAll();
  EXPECT_EQ(qt.WidgetOf(splash)->maximumSize(), QSize(Px(splash.Width), Px(splash.Height)));
  EXPECT_GT(splash.Width, 3450);
}

TEST_F(LauncherScreens, EndingStopsTheEventLoopWithEveryWindow) {
  QtDesktop qt(desktop);
  main.Show();
  main.Command1(6).Click();
  main.PressShortcut(ShortcutKey::F9);
  QWidget* option = qt.WidgetOf(*main.OptionRangeWindow());
  ASSERT_NE(option, nullptr);
  ASSERT_TRUE(option->isVisible());
  QTimer::singleShot(0, [&] { main.Command1(5).Click(); });
  QTimer::singleShot(5000, [] { QCoreApplication::exit(1); });  // only if the end never comes
  EXPECT_EQ(QApplication::exec(), 0);
  EXPECT_TRUE(desktop.Ended());
  EXPECT_EQ(qt.WidgetOf(main), nullptr);
  EXPECT_EQ(qt.WidgetOf(*main.OptionRangeWindow()), nullptr);
  EXPECT_EQ(qt.WidgetOf(*main.SettingsWindow()), nullptr);
}

}  // namespace
}  // namespace deriza
