#include "launcher/frmKwEnv.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "launcher/launcher_files.h"
#include "marketdata/bar_store.h"
#include "platform/files.h"

namespace deriza {
namespace {

constexpr std::string_view kTitle = "環境設定";

// The two settings by the index of their text box.
struct Setting {
  std::string_view File;
  std::string_view Label;
};
// The order must match txtDrv, and it is the reverse of the screen: index 0 is the lower box (top
// 720), index 1 the upper one (top 240). The names repeat the label captions set in the
// constructor, so change both together.
constexpr std::array<Setting, 2> kSettings{{{kDriverFile, "株価データ先"}, {kXDriverFile, "受信データ先"}}};

}  // namespace

// The message service is kept as a pointer and must outlive the window. With an empty folder,
// folder_ / File is the bare file name, which resolves against the current folder.
frmKwEnv::frmKwEnv(Desktop& desktop, MessageBoxService& messages, std::filesystem::path programFolder)
    : Form(desktop, "frmKwEnv"), messages_(&messages), folder_(std::move(programFolder)) {
  Caption = std::string(kTitle);
  BorderStyle = FormBorder::FixedSingle;
  ControlBox = false;
  MaxButton = false;
  Icon = ":/launcher/icon.png";
  Width = 5790;
  Height = 2340;

  const deriza::Font buttonFont{"ＭＳ Ｐゴシック", 12, true};
  cmdWrite.Move(240, 240, 1095, 495);
  cmdWrite.Caption = "書込";
  cmdWrite.Font = buttonFont;
  cmdCancel.Move(1680, 240, 1095, 495);
  cmdCancel.Caption = "中止";
  cmdCancel.Font = buttonFont;

  Frame1.Move(240, 840, 5295, 1215);
  Label2.Move(120, 240, 1440, 300);
  Label2.Caption = "受信データ先";
  Label1.Move(120, 720, 1440, 300);
  Label1.Caption = "株価データ先";
  for (Label* label : {&Label2, &Label1}) {
    // Positions inside the frame count from its corner: the label at 240 in a frame at 840 stands
    // at 1080 in the window.
    label->Container = &Frame1;
    label->Font = buttonFont;
    label->AutoSize = true;
  }
  txtDrv(1).Move(1680, 240, 3375, 375);
  txtDrv(0).Move(1680, 720, 3375, 375);
  for (TextBox& box : txtDrv) {
    box.Container = &Frame1;
    box.Font = deriza::Font{"ＭＳ ゴシック", 14.25, false};
  }

  OnLoad = [this] { Form_Load(); };
  cmdWrite.OnClick = [this] { cmdWrite_Click(); };
  cmdCancel.OnClick = [this] { cmdCancel_Click(); };
}

void frmKwEnv::Form_Load() {
  CenterOnScreen();
  // A missing settings file is an empty field: writing creates it. A file that is there but gives no
  // setting (one not in Shift_JIS, a folder, a pipe) leaves its field empty as well, and the user
  // hears why before writing over it.
  std::string problems;
  for (size_t i = 0; i < kSettings.size(); ++i) {
    txtDrv[i].Text.clear();
    const ReadResult read = ReadSettingFile(folder_ / kSettings[i].File, txtDrv[i].Text);
    if (!read && read.Status != ReadStatus::Missing) problems += "\r\n\r\n" + ReadResultText(read);
  }
  if (!problems.empty())
    messages_->Show("設定ファイルを読み込めませんでした。" + problems +
                        "\r\n\r\nその欄は空欄にしています。フォルダー名を入力して書込を押すと、"
                        "設定ファイルを書き直します。",
                    kTitle, MsgBoxStyle::Exclamation);
}

void frmKwEnv::cmdWrite_Click() {
  // Both settings must read back as typed (with the separator that the readers need) before either
  // file is replaced.
  std::array<std::string, 2> lines;
  for (size_t i = 0; i < kSettings.size(); ++i) {
    const auto line = FolderSettingLine(FolderWithSeparator(txtDrv[i].Text));
    if (!line) {
      messages_->Show(std::string(kSettings[i].Label) +
                          "のフォルダー名は、このままでは正しく保存できません。\r\n"
                          "先頭の「\"」、「,」と「\"」を併せた名前、Shift_JIS にない文字は使えません。",
                      kTitle, MsgBoxStyle::Critical);
      // The window stays open with the typed text, so the entry can be corrected and written
      // again.
      return;
    }
    lines[i] = *line;
  }
  for (size_t i = 0; i < kSettings.size(); ++i) {
    if (!WriteTextLines(folder_ / kSettings[i].File, {lines[i]})) {
      messages_->Show("ファイル「" + std::string(kSettings[i].File) +
                          "」に書き込めません。\r\nフォルダーへの書き込みが許されているか確かめてください。",
                      kTitle, MsgBoxStyle::Critical);
      return;
    }
  }
  // Reached only when both files were written; a failed write returns above and leaves the window
  // open.
  Unload();
}

void frmKwEnv::cmdCancel_Click() { Unload(); }

}  // namespace deriza
