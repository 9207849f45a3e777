// The window rendered offscreen by the Qt view after a load over the sample data, saved as a PNG in
// the build folder for a look; so is the window after a close that is no price, a holidays file with
// items that are not dates, and typed values, one grouped by threes and one that is not a number.
#include <QApplication>
#include <QImage>
#include <gtest/gtest.h>

#include <filesystem>

#include "optionrange/frm225option.h"
#include "platform/qt/qt_view.h"
#include "sample_data.h"

namespace deriza {
namespace {

QApplication& App() {
  static int argc = 1;
  static char name[] = "optionrange_screenshot_tests";
  static char* argv[] = {name, nullptr};
  static QApplication app(argc, argv);
  return app;
}

std::string ShotPath(const std::string& name) {
  return (std::filesystem::path(OPTIONRANGE_SCREENSHOT).parent_path() / name).string();
}

QColor At(const QImage& image, double leftTwips, double topTwips) {
  return image.pixelColor(int(leftTwips / kTwipsPerPixel), int(topTwips / kTwipsPerPixel));
}

struct Window {
  explicit Window(const std::string& name) : data(name) {
    data.WriteAll();
    w.ProgramFolder = data.Root();
  }
  sample::Folder data;
  Desktop desktop{Screen::FromPixels(1920, 1080)};
  BarStore store;
  TrendScoreState score;
  FixedClock clock{{2021, 1, 25}};
  RecordingProgramStarter programs;
  RecordingMessageBoxService messages;
  frm225option w{desktop, store, score, clock, programs, messages};
};

TEST(OptionRangeScreenshot, RendersTheLoadedWindow) {
  App();
  Window window("screenshot");
  frm225option& w = window.w;
  w.Load();
  ASSERT_TRUE(window.messages.Messages.empty());

  const QImage image = RenderForm(w);
  ASSERT_FALSE(image.isNull());
  EXPECT_TRUE(image.save(OPTIONRANGE_SCREENSHOT, "PNG")) << OPTIONRANGE_SCREENSHOT;

  // The pictures are found, and the coloured controls show their backs.
  EXPECT_NE(At(image, 600, 300), QColor(192, 255, 192)) << "banner picture missing";
  EXPECT_NE(At(image, 3050, 700), QColor(192, 255, 192)) << "title picture missing";
  EXPECT_EQ(At(image, 11300, 8740), QColor(255, 224, 192));   // Label8(2), right of its text
  EXPECT_EQ(At(image, 10700, 3100), QColor(255, 255, 0));     // Label6(0)
  EXPECT_EQ(At(image, 10850, 2000), QColor(224, 224, 224));   // Label6(2)
  EXPECT_EQ(At(image, 200, 8000), QColor(192, 255, 192));     // the form
}

// A close that is no price, holidays that are not dates and typed values: the window after each, and
// whether it said something (the message boxes are the Qt view's own).
TEST(OptionRangeScreenshot, RendersNoPricesBadHolidaysAndAGroupedPrice) {
  App();
  struct Case {
    std::string Name;
    float Close;           // the last daily close, 0 for the sample's
    const char* Holidays;  // the holidays file, or the sample's
    const char* Typed;     // typed into Text1 after the load, or nothing
    bool Says;
  } cases[] = {
      {"tiny_close", 0.3f, nullptr, nullptr, true},
      {"holidays_not_dates", 0, "1/1,1/2,abc\r\n２/12\r\n", nullptr, true},
      {"typed_grouped", 0, nullptr, "28,000", false},
      {"typed_abc", 0, nullptr, "abc", true},
  };
  for (const Case& c : cases) {
    Window window("screenshot_" + c.Name);
    if (c.Close != 0) {
      std::vector<sample::Bar> bars = sample::DailyBarsOf(sample::DailyBars);
      bars.back().Close = c.Close;
      sample::WritePrices(window.data.Data() / "d/1/d1004", bars);
    }
    if (c.Holidays) sample::WriteText(window.data.Data() / "holidays", c.Holidays);
    frm225option& w = window.w;
    w.Load();
    if (c.Typed) {
      w.Text1.Text = c.Typed;
      w.Command1.Click();
    }
    EXPECT_EQ(window.messages.Messages.size(), c.Says ? 1u : 0u) << c.Name;
    const std::string path = ShotPath("frm225option_" + c.Name + ".png");
    EXPECT_TRUE(SaveFormPng(w, path)) << path;
  }
}

}  // namespace
}  // namespace deriza
