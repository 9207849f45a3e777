#pragma once
// One host window of models that carries the controls of every role a host hands to the shared
// operations (chart window, indicator panel, stock list, trend-score panel, my-fund windows and the
// free controls), for tests of those operations.
#include "platform/ui/ui.h"

namespace deriza {

class frmHost : public Form {
 public:
  explicit frmHost(Desktop& d) : Form(d, "frmHost") {}
  PictureBox PicChart{*this, "PicChart"}, PicShihyo{*this, "PicShihyo"}, PicCalender{*this, "PicCalender"};
  ListBox lstDate{*this, "lstDate"};
  TextBox txtBarDisp{*this, "txtBarDisp"}, txtCode{*this, "txtCode"};
  ListBox lstShihyo{*this, "lstShihyo"};
  CheckBox chkKasane{*this, "chkKasane"}, chkScale{*this, "chkScale"}, chkYScale{*this, "chkYScale"};
  ListBox lstIndexDisp{*this, "lstIndexDisp"};
  TextBox txtIndexMake{*this, "txtIndexMake"};
  PictureBox picOtsuge{*this, "picOtsuge"};
  TextBox txtBcond{*this, "txtBcond"};
  ControlArray<TextBox, 11> txtitem{*this, "txtitem"};
  Label lblCounter{*this, "lblCounter"};
  Grid grdSht{*this, "grdSht"};
  Label Label1{*this, "Label1"};
  ListBox LstDate2{*this, "LstDate2"};
  TextBox txtName{*this, "txtName"};
};

}  // namespace deriza
