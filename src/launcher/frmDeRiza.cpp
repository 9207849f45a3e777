/*
 * Builds the launcher's main window from tables and turns clicks into actions. The constructor
 * places the buttons and pictures, fills the data menu and hooks up the events. A click on a
 * button or menu item arrives as an index, which picks a row of kMainButtons or kDataMenu, and
 * that row's Action selects one of the private helpers shared by both routes. The helpers start
 * other programs through context_, or show a child window that this form owns. Failures to start a
 * program or to write the chart flag file end in a message box, and the launcher stays open.
 */
#include "launcher/frmDeRiza.h"

#include <string>

#include "launcher/launcher_files.h"
#include "launcher/launcher_tables.h"

namespace deriza {
namespace {

constexpr std::string_view kTitle = "Mirvane";

}  // namespace

// ProgramContext holds references, so the store, score, clock, starter and message service must
// outlive this window; moving the context moves only its folder path.
frmDeRiza::frmDeRiza(Desktop& desktop, ProgramContext context)
    : Form(desktop, "frmDeRiza"), context_(std::move(context)) {
  Caption = std::string(kTitle);
  BackColor = Rgb(128, 0, 0);
  // A fixed layout: the window keeps its size, and without a maximise button nothing can enlarge it.
  BorderStyle = FormBorder::FixedSingle;
  MaxButton = false;
  Icon = ":/launcher/icon.png";
  Width = 14355;
  Height = 8655;
  // The qualified name is needed because the form's own member Font hides the type here. It is set
  // before the button loop, which hands it on to each button.
  Font = deriza::Font{"ＭＳ ゴシック", 9.75, false};

  struct Place {
    double Left, Top;
  };
  // Entry i belongs to row i of kMainButtons, so both tables must keep the same order and length.
  // The order is not left to right: in the lower row index 4 stands at 7020, 5 at 10170 and 6 at
  // 720, and the place at 3870 stays empty.
  constexpr Place kButtonPlaces[] = {{720, 5310},  {3870, 5310}, {7020, 5310}, {10170, 5310},
                                     {7020, 6480}, {10170, 6480}, {720, 6480}};
  for (size_t i = 0; i < kMainButtons.size(); ++i) {
    CommandButton& b = Command1[i];
    b.Move(kButtonPlaces[i].Left, kButtonPlaces[i].Top, 3075, 825);
    b.Picture = std::string(kMainButtons[i].Face);
    b.BackColor = kMainButtons[i].Blue ? Rgb(0, 0, 255) : Rgb(255, 255, 255);
    b.Font = Font;
  }

  Image1(0).Move(2970, 720, 10200, 1875);
  Image1(0).Picture = ":/launcher/main_banner.png";
  Image1(1).Move(8370, 2970, 4800, 1875);
  Image1(1).Picture = ":/launcher/main_chart.png";
  Image2.Move(540, 810, 2010, 2955);
  Image2.Picture = ":/launcher/main_side.png";
  Image3.Move(6210, 7560, 7485, 645);
  Image3.Picture = ":/launcher/main_maker.png";
  for (Image* image : {&Image1(0), &Image1(1), &Image2, &Image3}) image->Stretch = true;

  // Sized to its text by the view; the size here is that of the text in the window's fonts.
  Label1.Move(3690, 7740, 2040, 405);
  Label1.Caption = "企画・制作";
  Label1.ForeColor = Rgb(128, 255, 128);
  Label1.Transparent = true;
  Label1.Font = deriza::Font{"ＭＳ ゴシック", 20.25, true};
  Label1.AutoSize = true;

  dmenu.Caption = std::string(kDataMenuCaption);
  // The menu array has 11 items, so kDataMenu may not hold more rows than that.
  for (size_t i = 0; i < kDataMenu.size(); ++i) {
    datamenu[i].Caption = std::string(kDataMenu[i].Caption);
    datamenu[i].Shortcut = kDataMenu[i].Shortcut;
  }

  // The handlers capture this, so the form must stay at its address for as long as they can be
  // called.
  OnLoad = [this] { Form_Load(); };
  OnQueryUnload = [this](bool& cancel, UnloadMode mode) { Form_QueryUnload(cancel, mode); };
  Command1.OnClick([this](int index) { Command1_Click(index); });
  datamenu.OnClick([this](int index) { datamenu_Click(index); });
}

void frmDeRiza::Form_Load() { CenterOnScreen(0.4); }

// Neither parameter is used: closing this window ends the whole program whatever the reason, and
// the close is not cancelled.
void frmDeRiza::Form_QueryUnload(bool&, UnloadMode) { EndProgram(); }

void frmDeRiza::Command1_Click(int Index) {
  // A negative index becomes a huge size_t, so at() throws for it just as for one past the end.
  const MainButton& b = kMainButtons.at(static_cast<size_t>(Index));
  switch (b.Action) {
    case LauncherAction::StartProgram: return StartProgram(b.Program);
    // ChartMode is a row number in kChartModes, not the mode value that goes into the flag file.
    case LauncherAction::StartChart: return StartChart(b.ChartMode, b.Program);
    case LauncherAction::OptionRange: return ShowOptionRange();
    case LauncherAction::Settings: return ShowSettings();
    case LauncherAction::EndProgram: return EndProgram();
    case LauncherAction::None: return;
  }
}

void frmDeRiza::datamenu_Click(int Index) {
  const DataMenuItem& item = kDataMenu.at(static_cast<size_t>(Index));
  switch (item.Action) {
    case LauncherAction::StartProgram: return StartProgram(item.Program);
    case LauncherAction::StartChart: return;  // no menu item starts the chart
    case LauncherAction::OptionRange: return ShowOptionRange();
    case LauncherAction::Settings: return ShowSettings();
    case LauncherAction::EndProgram: return EndProgram();
    case LauncherAction::None: return;
  }
}

void frmDeRiza::StartProgram(std::string_view program) {
  if (context_.Programs.Start(std::string(program))) return;
  context_.Messages.Show("プログラム「" + std::string(program) +
                             "」を起動できません。\r\n"
                             "インストールされ、PATH の通ったフォルダーにあるか確かめてください。",
                         kTitle, MsgBoxStyle::Critical);
}

void frmDeRiza::StartChart(int chartMode, std::string_view program) {
  const ChartMode& mode = kChartModes.at(static_cast<size_t>(chartMode));
  // Without its flag line the chart program would start in whatever mode the last one left.
  if (!WriteChartFlag(context_.ProgramFolder, mode.Mode, mode.Title)) {
    context_.Messages.Show("ファイル「" + std::string(kChartFlagFile) + "」に書き込めないため、「" + std::string(program) +
                               "」を起動できません。\r\nフォルダーへの書き込みが許されているか確かめてください。",
                           kTitle, MsgBoxStyle::Critical);
    return;
  }
  StartProgram(program);
}

void frmDeRiza::ShowOptionRange() {
  // A window that is still loaded is reused, so a second click brings up the same one.
  if (!optionRange_ || !optionRange_->Loaded()) {
    // The closed window is destroyed before its successor is built; assigning the new one directly
    // would have both exist for a moment.
    optionRange_.reset();
    optionRange_ = std::make_unique<frm225option>(GetDesktop(), context_.Store, context_.Score, context_.Today,
                                                  context_.Programs, context_.Messages);
    optionRange_->ProgramFolder = context_.ProgramFolder;
  }
  optionRange_->Show();
}

void frmDeRiza::ShowSettings() {
  if (!settings_ || !settings_->Loaded()) {
    settings_.reset();
    settings_ = std::make_unique<frmKwEnv>(GetDesktop(), context_.Messages, context_.ProgramFolder);
  }
  settings_->Show();
}

void frmDeRiza::EndProgram() { GetDesktop().End(); }

}  // namespace deriza
