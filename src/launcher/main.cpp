// Entry of DeRiza: the start-up window, then the main window, on the Qt rendering of the windows.
#include <QApplication>
#include <QIcon>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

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

const char* Program = "DeRiza";

// What the user is told when the program has no display to open its windows on: `why` says what was
// found, `detail` (may be empty) what the windowing system answered.
[[noreturn]] void NoDisplay(const std::string& why, const std::string& detail) {
  std::fprintf(stderr,
               "DeRiza is a desktop program and no display could be opened (%s).\n"
               "%s%s"
               "Run it under a virtual display, for example:\n"
               "  xvfb-run -a -s '-screen 0 1920x1080x24' %s\n",
               why.c_str(), detail.c_str(), detail.empty() ? "" : "\n", Program);
  std::fflush(stderr);
  std::_Exit(2);
}

// The display variables that name a display, for the message.
std::string DisplayNamed() {
  std::string named;
  for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY"})
    if (Set(name)) named += (named.empty() ? "" : ", ") + std::string(name) + "=" + std::getenv(name);
  return named.empty() ? "DISPLAY and WAYLAND_DISPLAY are unset" : named;
}

// While the application starts, Qt's messages wait here: one that cannot open the display it was given
// ends the start with a fatal message and an abort, which becomes the clear message above and status
// 2. Once started, the waiting messages go to Qt's own handler.
struct HeldMessage {
  QtMsgType Type;
  std::string Category, Text;
};
std::vector<HeldMessage> held;
QtMessageHandler qtHandler = nullptr;

void WhileStarting(QtMsgType type, const QMessageLogContext& context, const QString& text) {
  if (type != QtFatalMsg) {
    held.push_back({type, context.category ? context.category : "", text.toStdString()});
    return;
  }
  std::string detail;
  for (const HeldMessage& m : held)
    if (m.Category.starts_with("qt.qpa")) detail += (detail.empty() ? "Qt: " : "\nQt: ") + m.Text;
  NoDisplay(DisplayNamed(), detail);
}

void Started() {
  qInstallMessageHandler(qtHandler);
  for (const HeldMessage& m : held) {
    const QMessageLogContext context(nullptr, 0, nullptr, m.Category.c_str());
    if (qtHandler) qtHandler(m.Type, context, QString::fromStdString(m.Text));
  }
  held.clear();
}

}  // namespace

int main(int argc, char** argv) {
  if (argc > 0) Program = argv[0];
  // Qt aborts when it finds no display; say instead how to run the program without one.
  if (!Set("DISPLAY") && !Set("WAYLAND_DISPLAY") && !Set("QT_QPA_PLATFORM"))
    NoDisplay(DisplayNamed(), "");
  qtHandler = qInstallMessageHandler(WhileStarting);
  QApplication app(argc, argv);
  Started();
  QApplication::setApplicationName("DeRiza");
  QApplication::setWindowIcon(QIcon(":/launcher/icon.png"));

  deriza::Desktop desktop;
  deriza::QtDesktop view(desktop);  // the real screen size
  deriza::SystemClock clock;
  deriza::SystemProgramStarter programs;
  deriza::QtMessageBoxService messages(&view);
  // The analysis state lives as long as the program.
  auto store = std::make_unique<deriza::BarStore>();
  deriza::TrendScoreState score;

  deriza::frmDeRiza mainWindow(desktop, {*store, score, clock, programs, messages, {}});
  deriza::frmSplash splash(desktop, mainWindow);
  splash.Show();
  return app.exec();
}
