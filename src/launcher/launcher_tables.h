#pragma once
// What the main window's picture buttons and data menu items do.
#include <array>
#include <string_view>

#include "platform/ui/controls.h"

namespace deriza {

enum class LauncherAction {
  StartProgram,  // start `Program` by its bare name
  StartChart,    // write the chart mode `ChartMode` to QZTOTAL.FLG, then start `Program`
  OptionRange,   // open the option range window, or bring it to the front
  Settings,      // open the settings window, or bring it to the front
  EndProgram,    // close every window and stop
  None,          // the menu separator
};

struct ChartMode {
  int Mode;
  std::string_view Title;
};
inline constexpr std::array<ChartMode, 2> kChartModes{{
    {0, "分析チャート"},
    {1, "マイファンド・分析チャート"},
}};

struct MainButton {
  LauncherAction Action;
  std::string_view Program;
  int ChartMode;  // index into kChartModes for StartChart
  bool Blue;      // a blue button; the others are white
  std::string_view Face;  // the picture on the button, a resource path
};
inline constexpr std::array<MainButton, 7> kMainButtons{{
    {LauncherAction::StartChart, "QzChart", 0, false, ":/launcher/button0.png"},
    {LauncherAction::StartProgram, "Qzinp", 0, false, ":/launcher/button1.png"},
    {LauncherAction::StartChart, "QzChart", 1, false, ":/launcher/button2.png"},
    {LauncherAction::StartProgram, "VtOrlen2", 0, false, ":/launcher/button3.png"},
    {LauncherAction::StartProgram, "Brevlo", 0, false, ":/launcher/button4.png"},
    {LauncherAction::EndProgram, "", 0, false, ":/launcher/button5.png"},
    {LauncherAction::OptionRange, "", 0, true, ":/launcher/button6.png"},
}};

struct DataMenuItem {
  std::string_view Caption;  // "&" marks the access key; "-" is a separator
  ShortcutKey Shortcut;
  LauncherAction Action;
  std::string_view Program;
};
inline constexpr std::array<DataMenuItem, 11> kDataMenu{{
    {"銘柄管理(&0)", ShortcutKey::F1, LauncherAction::StartProgram, "KwTorvex"},
    {"株価修正(&1)", ShortcutKey::F2, LauncherAction::StartProgram, "KwPalmiq"},
    {"日足ｶﾚﾝﾀﾞｰ編集(&2)", ShortcutKey::F3, LauncherAction::StartProgram, "KwDrosk"},
    {"祝祭日登録(&3)", ShortcutKey::F4, LauncherAction::StartProgram, "KwVelmor"},
    {"通信データ処理(&4)", ShortcutKey::F5, LauncherAction::StartProgram, "KwQuenta"},
    {"信用残データ変換(&5)", ShortcutKey::F6, LauncherAction::StartProgram, "KwOstrik"},
    {"信用残修正(&6)", ShortcutKey::F7, LauncherAction::StartProgram, "KwNubrel"},
    {"株価受信変換(&7)", ShortcutKey::F8, LauncherAction::StartProgram, "Brevlo"},
    {"環境設定(&8)", ShortcutKey::F9, LauncherAction::Settings, ""},
    {"-", ShortcutKey::None, LauncherAction::None, ""},
    {"終了(&9)", ShortcutKey::CtrlQ, LauncherAction::EndProgram, ""},
}};
inline constexpr std::string_view kDataMenuCaption = "データ処理(&1)";

}  // namespace deriza
