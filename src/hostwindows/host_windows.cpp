/*
 * Binds the host's forms to typed window objects by looking up controls by name. Each window
 * constructor resolves its controls at once through NeedControl, so a missing control shows up as
 * a HostWindowError when the object is built and not at first use. HostWindows works differently
 * for its two single controls: a setter must supply the window first, and the accessor throws
 * until that has happened. The objects refer to controls that belong to the forms, so a form must
 * outlive what was bound to it.
 */
#include "hostwindows/host_windows.h"

namespace deriza {

namespace {

// Gives the wording for the error text of NeedControl; a kind without its own case reads as
// "control".
const char* KindName(ControlKind kind) {
  switch (kind) {
    case ControlKind::Label: return "label";
    case ControlKind::TextBox: return "text box";
    case ControlKind::ListBox: return "list box";
    case ControlKind::CheckBox: return "check box";
    case ControlKind::Grid: return "grid";
    case ControlKind::PictureBox: return "picture box";
    default: return "control";
  }
}

// The lookup goes by T, name and index; kind and role serve the error text alone, so a kind that
// does not match T would go unnoticed until a lookup fails. A negative index names a plain
// control, any other an element of a control array: index 3 of txtitem is reported as
// "txtitem(3)".
template <class T>
T& NeedControl(Form& window, const char* role, const char* name, ControlKind kind, int index = -1) {
  if (T* c = window.Find<T>(name, index)) return *c;
  std::string control = index < 0 ? name : std::string(name) + "(" + std::to_string(index) + ")";
  throw HostWindowError(std::string(role) + ": window \"" + window.Name() + "\" has no " + KindName(kind) + " " +
                        control);
}

}  // namespace

// The first lookup that fails throws out of the constructor, so no partly bound ChartWindow can
// exist.
ChartWindow::ChartWindow(Form& w)
    : Window(w),
      PicChart(NeedControl<PictureBox>(w, "ChartWindow", "PicChart", ControlKind::PictureBox)),
      PicShihyo(NeedControl<PictureBox>(w, "ChartWindow", "PicShihyo", ControlKind::PictureBox)),
      PicCalender(NeedControl<PictureBox>(w, "ChartWindow", "PicCalender", ControlKind::PictureBox)),
      lstDate(NeedControl<ListBox>(w, "ChartWindow", "lstDate", ControlKind::ListBox)),
      txtBarDisp(NeedControl<TextBox>(w, "ChartWindow", "txtBarDisp", ControlKind::TextBox)),
      txtCode(NeedControl<TextBox>(w, "ChartWindow", "txtCode", ControlKind::TextBox)) {}

IndicatorPanel::IndicatorPanel(Form& w)
    : Window(w),
      lstShihyo(NeedControl<ListBox>(w, "IndicatorPanel", "lstShihyo", ControlKind::ListBox)),
      chkKasane(NeedControl<CheckBox>(w, "IndicatorPanel", "chkKasane", ControlKind::CheckBox)),
      chkScale(NeedControl<CheckBox>(w, "IndicatorPanel", "chkScale", ControlKind::CheckBox)),
      chkYScale(NeedControl<CheckBox>(w, "IndicatorPanel", "chkYScale", ControlKind::CheckBox)) {}

StockListWindow::StockListWindow(Form& w)
    : Window(w),
      lstIndexDisp(NeedControl<ListBox>(w, "StockListWindow", "lstIndexDisp", ControlKind::ListBox)),
      txtIndexMake(NeedControl<TextBox>(w, "StockListWindow", "txtIndexMake", ControlKind::TextBox)) {}

OtsugePanel::OtsugePanel(Form& w)
    : Window(w),
      picOtsuge(NeedControl<PictureBox>(w, "OtsugePanel", "picOtsuge", ControlKind::PictureBox)),
      txtBcond(NeedControl<TextBox>(w, "OtsugePanel", "txtBcond", ControlKind::TextBox)) {}

MyFundEntryWindow::MyFundEntryWindow(Form& w)
    : Window(w), lblCounter(NeedControl<Label>(w, "MyFundEntryWindow", "lblCounter", ControlKind::Label)) {
  // The elements 0 to ItemCount - 1 must all exist on the form; a single gap makes the
  // construction fail with that element's index in the message.
  for (int i = 0; i < ItemCount; ++i)
    items_[static_cast<std::size_t>(i)] = &NeedControl<TextBox>(w, "MyFundEntryWindow", "txtitem", ControlKind::TextBox, i);
}

TextBox& MyFundEntryWindow::txtitem(int index) const {
  // Checked before the cast to an unsigned type, where a negative index would turn into a huge
  // one.
  if (index < 0 || index >= ItemCount) ThrowControlIndex("txtitem", index, ItemCount);
  return *items_[static_cast<std::size_t>(index)];
}

MyFundListWindow::MyFundListWindow(Form& w)
    : Window(w), grdSht(NeedControl<Grid>(w, "MyFundListWindow", "grdSht", ControlKind::Grid)) {}

MyFundWaitWindow::MyFundWaitWindow(Form& w)
    : Window(w), Label1(NeedControl<Label>(w, "MyFundWaitWindow", "Label1", ControlKind::Label)) {}

// The pointer is assigned after the lookup has succeeded, so a failing call leaves an earlier
// binding in place, and a later successful one replaces it.
void HostWindows::SetLstDate2Window(Form& window) {
  lstDate2_ = &NeedControl<ListBox>(window, "LstDate2", "LstDate2", ControlKind::ListBox);
}

// Independent of SetLstDate2Window: the two controls may come from different forms and be supplied
// in either order.
void HostWindows::SetTxtNameWindow(Form& window) {
  txtName_ = &NeedControl<TextBox>(window, "txtName", "txtName", ControlKind::TextBox);
}

// Turns a call made before SetLstDate2Window into an error that names the control, instead of
// dereferencing a null pointer.
ListBox& HostWindows::LstDate2() const {
  if (!lstDate2_) throw HostWindowError("the host has not supplied the window with the date list LstDate2");
  return *lstDate2_;
}

TextBox& HostWindows::txtName() const {
  if (!txtName_) throw HostWindowError("the host has not supplied the window with the text box txtName");
  return *txtName_;
}

}  // namespace deriza
