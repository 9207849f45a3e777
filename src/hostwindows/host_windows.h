#pragma once
// The host-window contract: the shared operations draw on and read controls of windows that the host
// program supplies. Each role is a set of references to the controls it needs, looked up by name on
// the window the host hands over; several roles may share one window. Supplying a window that lacks
// a control of the role throws HostWindowError naming it; asking for a role whose window was not
// supplied throws HostWindowError naming the role. Nothing runs on a missing control.
#include <array>
#include <optional>
#include <stdexcept>
#include <string>

#include "platform/ui/ui.h"

namespace deriza {

class HostWindowError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

struct ChartWindow {
  explicit ChartWindow(Form& window);
  Form& Window;
  PictureBox& PicChart;     // price pane
  PictureBox& PicShihyo;    // indicator and volume pane
  PictureBox& PicCalender;  // date strip
  ListBox& lstDate;
  TextBox& txtBarDisp;
  TextBox& txtCode;
};

struct IndicatorPanel {
  explicit IndicatorPanel(Form& window);
  Form& Window;
  ListBox& lstShihyo;
  CheckBox& chkKasane;
  CheckBox& chkScale;
  CheckBox& chkYScale;
};

struct StockListWindow {
  explicit StockListWindow(Form& window);
  Form& Window;
  ListBox& lstIndexDisp;
  TextBox& txtIndexMake;
};

struct OtsugePanel {
  explicit OtsugePanel(Form& window);
  Form& Window;
  PictureBox& picOtsuge;
  TextBox& txtBcond;
};

struct MyFundEntryWindow {
  static constexpr int ItemCount = 11;
  explicit MyFundEntryWindow(Form& window);
  Form& Window;
  Label& lblCounter;
  // txtitem(0) to txtitem(10); another index throws std::out_of_range.
  TextBox& txtitem(int index) const;

 private:
  std::array<TextBox*, ItemCount> items_;
};

struct MyFundListWindow {
  explicit MyFundListWindow(Form& window);
  Form& Window;
  Grid& grdSht;
};

struct MyFundWaitWindow {
  explicit MyFundWaitWindow(Form& window);
  Form& Window;
  Label& Label1;
};

// The windows a host supplies, one per role it uses.
class HostWindows {
 public:
  void SetChartWindow(Form& window) { Supply(chart_, window); }
  void SetIndicatorPanel(Form& window) { Supply(indicator_, window); }
  void SetStockListWindow(Form& window) { Supply(stockList_, window); }
  void SetOtsugePanel(Form& window) { Supply(otsuge_, window); }
  void SetMyFundEntryWindow(Form& window) { Supply(entry_, window); }
  void SetMyFundListWindow(Form& window) { Supply(list_, window); }
  void SetMyFundWaitWindow(Form& window) { Supply(wait_, window); }
  // The free controls: on whichever window holds them.
  void SetLstDate2Window(Form& window);
  void SetTxtNameWindow(Form& window);

  const ChartWindow& Chart() const { return Need(chart_, "ChartWindow"); }
  const IndicatorPanel& Indicator() const { return Need(indicator_, "IndicatorPanel"); }
  const StockListWindow& StockList() const { return Need(stockList_, "StockListWindow"); }
  const OtsugePanel& Otsuge() const { return Need(otsuge_, "OtsugePanel"); }
  const MyFundEntryWindow& MyFundEntry() const { return Need(entry_, "MyFundEntryWindow"); }
  const MyFundListWindow& MyFundList() const { return Need(list_, "MyFundListWindow"); }
  const MyFundWaitWindow& MyFundWait() const { return Need(wait_, "MyFundWaitWindow"); }
  ListBox& LstDate2() const;
  TextBox& txtName() const;

 private:
  // The role is found in full before it replaces the one supplied before.
  template <class Role>
  static void Supply(std::optional<Role>& role, Form& window) {
    Role found(window);
    role.emplace(found);
  }
  template <class Role>
  static const Role& Need(const std::optional<Role>& role, const char* name) {
    if (!role) throw HostWindowError(std::string("the host has not supplied the ") + name + " window");
    return *role;
  }
  std::optional<ChartWindow> chart_;
  std::optional<IndicatorPanel> indicator_;
  std::optional<StockListWindow> stockList_;
  std::optional<OtsugePanel> otsuge_;
  std::optional<MyFundEntryWindow> entry_;
  std::optional<MyFundListWindow> list_;
  std::optional<MyFundWaitWindow> wait_;
  ListBox* lstDate2_ = nullptr;
  TextBox* txtName_ = nullptr;
};

}  // namespace deriza
