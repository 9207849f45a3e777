#pragma once
// The main window "Mirvane": seven picture buttons and the data menu start the suite's sibling
// programs, open the option range and settings windows, or end the program.
#include <filesystem>
#include <memory>

#include "launcher/frmKwEnv.h"
#include "marketdata/bar_store.h"
#include "optionrange/frm225option.h"
#include "platform/dates.h"
#include "platform/process.h"
#include "platform/ui/ui.h"
#include "trendscore/trend_score.h"

namespace deriza {

// What the program's windows share: the analysis state that lives as long as the program and the
// services that reach outside it.
struct ProgramContext {
  BarStore& Store;
  TrendScoreState& Score;
  const Clock& Today;
  ProgramStarter& Programs;
  MessageBoxService& Messages;
  // Where Driver, XDriver and QZTOTAL.FLG are; the current folder when empty.
  std::filesystem::path ProgramFolder;
};

class frmDeRiza final : public Form {
 public:
  frmDeRiza(Desktop& desktop, ProgramContext context);

  ControlArray<CommandButton, 7> Command1{*this, "Command1"};
  ControlArray<Image, 2> Image1{*this, "Image1"};
  Image Image2{*this, "Image2"};
  Label Label1{*this, "Label1"};
  Image Image3{*this, "Image3"};
  Menu dmenu{*this, "dmenu"};
  ControlArray<MenuItem, 11> datamenu{*this, "datamenu", dmenu};

  void Form_Load();
  void Form_QueryUnload(bool& cancel, UnloadMode mode);
  void Command1_Click(int Index);
  void datamenu_Click(int Index);

  // The option range and settings windows once opened (null before); each is built anew when it opens
  // after it was closed, so that its load starts from a fresh window.
  frm225option* OptionRangeWindow() const { return optionRange_.get(); }
  frmKwEnv* SettingsWindow() const { return settings_.get(); }

 private:
  void StartProgram(std::string_view program);
  void StartChart(int chartMode, std::string_view program);
  void ShowOptionRange();
  void ShowSettings();
  void EndProgram();

  ProgramContext context_;
  std::unique_ptr<frm225option> optionRange_;
  std::unique_ptr<frmKwEnv> settings_;
};

}  // namespace deriza
