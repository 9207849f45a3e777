// The window rendered offscreen by the Qt view after a load over the sample data, saved as a PNG in
// the build folder for a look.
#include <QApplication>
#include <QImage>
#include <gtest/gtest.h>

#include "optionrange/frm225option.h"
#include "platform/qt/qt_view.h"
#include "sample_data.h"

namespace deriza {
namespace {

QColor At(const QImage& image, double leftTwips, double topTwips) {
  return image.pixelColor(int(leftTwips / kTwipsPerPixel), int(topTwips / kTwipsPerPixel));
}

TEST(OptionRangeScreenshot, RendersTheLoadedWindow) {
  int argc = 1;
  char name[] = "optionrange_screenshot_tests";
  char* argv[] = {name, nullptr};
  QApplication app(argc, argv);

  sample::Folder data("screenshot");
  data.WriteAll();
  Desktop desktop{Screen::FromPixels(1920, 1080)};
  BarStore store;
  TrendScoreState score;
  FixedClock clock{{2021, 1, 25}};
  RecordingProgramStarter programs;
  RecordingMessageBoxService messages;
  frm225option w(desktop, store, score, clock, programs, messages);
  w.ProgramFolder = data.Root();
  w.Load();
  ASSERT_TRUE(messages.Messages.empty());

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

}  // namespace
}  // namespace deriza
