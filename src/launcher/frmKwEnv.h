#pragma once
// The settings window "環境設定": the price-data folder (Driver) and the received-data folder (XDriver).
#include <filesystem>

#include "platform/ui/ui.h"

namespace deriza {

class frmKwEnv final : public Form {
 public:
  // The settings files live in `programFolder` (the current folder when empty).
  frmKwEnv(Desktop& desktop, MessageBoxService& messages, std::filesystem::path programFolder = {});

  CommandButton cmdWrite{*this, "cmdWrite"};
  CommandButton cmdCancel{*this, "cmdCancel"};
  deriza::Frame Frame1{*this, "Frame1"};
  Label Label2{*this, "Label2"};
  Label Label1{*this, "Label1"};
  // 0 the price-data folder, 1 the received-data folder.
  ControlArray<TextBox, 2> txtDrv{*this, "txtDrv"};

  void Form_Load();
  void cmdWrite_Click();
  void cmdCancel_Click();

 private:
  MessageBoxService* messages_;
  std::filesystem::path folder_;
};

}  // namespace deriza
