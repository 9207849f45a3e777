// Entry of DeRiza: the start-up window, then the main window, on the Qt rendering of the windows.
#include <QApplication>
#include <QDir>
#include <QIcon>
#include <QJsonArray>
#include <QJsonObject>
#include <QLibraryInfo>
#include <QPluginLoader>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <set>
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

// The keys (in lower case, as Qt compares them) of the platform plugins in the folders where Qt looks
// for them.
std::set<std::string> InstalledPlatforms() {
  QStringList folders;
  for (const QString& f :
       qEnvironmentVariable("QT_QPA_PLATFORM_PLUGIN_PATH").split(QDir::listSeparator(), Qt::SkipEmptyParts))
    folders << f;
  for (const QString& f :
       qEnvironmentVariable("QT_PLUGIN_PATH").split(QDir::listSeparator(), Qt::SkipEmptyParts))
    folders << f + "/platforms";
  folders << QLibraryInfo::path(QLibraryInfo::PluginsPath) + "/platforms";
  std::set<std::string> keys;
  for (const QString& folder : folders)
    for (const QFileInfo& file : QDir(folder).entryInfoList(QDir::Files)) {
      const QJsonObject data = QPluginLoader(file.absoluteFilePath()).metaData().value("MetaData").toObject();
      for (const QJsonValue& key : data.value("Keys").toArray())
        keys.insert(key.toString().toLower().toStdString());
    }
  return keys;
}

// The plugins that QT_QPA_PLATFORM names ("name:options;name:options"), when none of them is among
// `installed`; empty when one is (then what failed is the display it opens), and when nothing is
// installed where Qt looks (then this search cannot tell).
std::vector<std::string> MissingPlatforms(const std::set<std::string>& installed) {
  std::vector<std::string> named;
  for (const QString& entry : qEnvironmentVariable("QT_QPA_PLATFORM").split(';', Qt::SkipEmptyParts)) {
    const QString name = entry.section(':', 0, 0).trimmed();
    if (installed.contains(name.toLower().toStdString())) return {};
    named.push_back(name.toStdString());
  }
  return installed.empty() ? std::vector<std::string>{} : named;
}

// What the user is told when QT_QPA_PLATFORM names no installed platform plugin.
[[noreturn]] void NoPlatform(const std::vector<std::string>& named, const std::set<std::string>& installed) {
  std::string plugins, keys;
  for (const std::string& name : named) plugins += (plugins.empty() ? "\"" : "\" or \"") + name;
  for (const std::string& key : installed) keys += (keys.empty() ? "" : ", ") + key;
  std::fprintf(
      stderr,
      "DeRiza cannot open its windows: no Qt platform plugin %s\" is installed (QT_QPA_PLATFORM=%s).\n"
      "Installed platform plugins: %s.\n"
      "Set QT_QPA_PLATFORM to one of them, or unset it to open the windows on the display, for example:\n"
      "  env -u QT_QPA_PLATFORM xvfb-run -a -s '-screen 0 1920x1080x24' %s\n",
      plugins.c_str(), std::getenv("QT_QPA_PLATFORM"), keys.c_str(), Program);
  std::fflush(stderr);
  std::_Exit(2);
}

// While the application starts, Qt's messages wait here: one that cannot open the display it was given,
// or find the platform plugin it was told to use, ends the start with a fatal message and an abort,
// which becomes one of the clear messages above and status 2. Once started, the waiting messages go
// to Qt's own handler.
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
  if (Set("QT_QPA_PLATFORM")) {
    const std::set<std::string> installed = InstalledPlatforms();
    if (const std::vector<std::string> missing = MissingPlatforms(installed); !missing.empty())
      NoPlatform(missing, installed);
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
