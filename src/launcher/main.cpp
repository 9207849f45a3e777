// Entry of DeRiza: the start-up window, then the main window, on the Qt rendering of the windows.
#include <QApplication>
#include <QIcon>
#include <cstdio>
#include <cstdlib>
#include <memory>

#include "launcher/frmDeRiza.h"
#include "launcher/frmSplash.h"
#include "marketdata/bar_store.h"
#include "platform/dates.h"
#include "platform/process.h"
#include "platform/qt/qt_view.h"
#include "trendscore/trend_score.h"

namespace {

bool Set(const char* name) {
  const char* value = std::getenv(name);
  return value && *value;
}

}  // namespace

int main(int argc, char** argv) {
  // Qt aborts when it finds no display; say instead how to run the program without one.
  if (!Set("DISPLAY") && !Set("WAYLAND_DISPLAY") && !Set("QT_QPA_PLATFORM")) {
    std::fprintf(stderr,
                 "DeRiza is a desktop program and no display was found (DISPLAY and WAYLAND_DISPLAY are unset).\n"
                 "Run it under a virtual display, for example:\n"
                 "  xvfb-run -a -s '-screen 0 1920x1080x24' %s\n",
                 argc > 0 ? argv[0] : "DeRiza");
    return 2;
  }
  QApplication app(argc, argv);
  QApplication::setApplicationName("DeRiza");
  QApplication::setWindowIcon(QIcon(":/launcher/icon.png"));

  deriza::Desktop desktop;
  deriza::QtDesktop view(desktop);  // the real screen size
  deriza::SystemClock clock;
  deriza::SystemProgramStarter programs;
  deriza::QtMessageBoxService messages;
  // The analysis state lives as long as the program.
  auto store = std::make_unique<deriza::BarStore>();
  deriza::TrendScoreState score;

  deriza::frmDeRiza mainWindow(desktop, {*store, score, clock, programs, messages, {}});
  deriza::frmSplash splash(desktop, mainWindow);
  splash.Show();
  return app.exec();
}
