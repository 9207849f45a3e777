// The host-window contract: roles found by control name, shared windows, and clear errors for a
// missing window or control.
#include <gtest/gtest.h>

#include "hostwindows/host_windows.h"
#include "support/host_form.h"

namespace deriza {
namespace {

// One host window that carries every role's controls.

TEST(HostWindows, MissingRoleWindowIsAClearError) {
  // Nothing is supplied to this host, so each accessor has to throw instead of returning a
  // reference to a window that is not there.
  HostWindows host;
  struct Case {
    std::function<void()> use;
    const char* says;
  };
  // The second column is the role name that the error text must contain, so that whoever reads it
  // knows which window was not supplied.
  const Case cases[] = {
      {[&] { host.Chart(); }, "ChartWindow"},
      {[&] { host.Indicator(); }, "IndicatorPanel"},
      {[&] { host.StockList(); }, "StockListWindow"},
      {[&] { host.Otsuge(); }, "OtsugePanel"},
      {[&] { host.MyFundEntry(); }, "MyFundEntryWindow"},
      {[&] { host.MyFundList(); }, "MyFundListWindow"},
      {[&] { host.MyFundWait(); }, "MyFundWaitWindow"},
      {[&] { host.LstDate2(); }, "LstDate2"},
      {[&] { host.txtName(); }, "txtName"},
  };
  for (const Case& c : cases) {
    try {
      c.use();
      // ADD_FAILURE records the failure and lets the loop go on to the remaining roles, whereas
      // FAIL would leave the test at the first one.
      ADD_FAILURE() << c.says << " did not fail";
    } catch (const HostWindowError& e) {
      EXPECT_NE(std::string(e.what()).find(c.says), std::string::npos) << e.what();
    }
  }
}

// Comparing addresses shows that the accessors hand out the form's own controls and not copies.
// The window must therefore stay alive as long as the host is used.
TEST(HostWindows, RolesShareOneWindowAndReachItsControls) {
  Desktop desktop;
  frmHost w(desktop);
  HostWindows host;
  host.SetChartWindow(w);
  host.SetIndicatorPanel(w);
  host.SetStockListWindow(w);
  host.SetOtsugePanel(w);
  host.SetMyFundEntryWindow(w);
  host.SetMyFundListWindow(w);
  host.SetMyFundWaitWindow(w);
  host.SetLstDate2Window(w);
  host.SetTxtNameWindow(w);
  EXPECT_EQ(&host.Chart().PicCalender, &w.PicCalender);
  EXPECT_EQ(&host.Chart().Window, &w);
  EXPECT_EQ(&host.Indicator().chkYScale, &w.chkYScale);
  EXPECT_EQ(&host.StockList().txtIndexMake, &w.txtIndexMake);
  EXPECT_EQ(&host.Otsuge().picOtsuge, &w.picOtsuge);
  EXPECT_EQ(&host.MyFundEntry().txtitem(10), &w.txtitem(10));
  // Index 10 is the last valid txtitem. A bad index raises std::out_of_range, which is separate
  // from the HostWindowError for windows and controls.
  EXPECT_THROW(host.MyFundEntry().txtitem(11), std::out_of_range);
  EXPECT_EQ(&host.MyFundList().grdSht, &w.grdSht);
  EXPECT_EQ(&host.MyFundWait().Label1, &w.Label1);
  EXPECT_EQ(&host.LstDate2(), &w.LstDate2);
  EXPECT_EQ(&host.txtName(), &w.txtName);
  // The operations write through the contract onto the host's models.
  host.Chart().txtCode.Text = "1301";
  EXPECT_EQ(w.txtCode.Text, "1301");
}

TEST(HostWindows, WindowWithoutARoleControlIsRefusedByName) {
  Desktop desktop;
  Form w(desktop, "frmChart");
  PictureBox PicChart{w, "PicChart"}, PicShihyo{w, "PicShihyo"};
  TextBox PicCalender{w, "PicCalender"};  // right name, wrong kind
  ListBox lstDate{w, "lstDate"};
  TextBox txtBarDisp{w, "txtBarDisp"}, txtCode{w, "txtCode"};
  // Ten elements have the indexes 0 to 9, so txtitem(10) is the control that the entry role fails
  // to find.
  ControlArray<TextBox, 10> txtitem{w, "txtitem"};  // one short
  Label lblCounter{w, "lblCounter"};
  HostWindows host;
  try {
    host.SetChartWindow(w);
    FAIL() << "accepted a window without the picture box PicCalender";
  } catch (const HostWindowError& e) {
    EXPECT_NE(std::string(e.what()).find("PicCalender"), std::string::npos) << e.what();
  }
  try {
    host.SetMyFundEntryWindow(w);
    FAIL() << "accepted a window without txtitem(10)";
  } catch (const HostWindowError& e) {
    EXPECT_NE(std::string(e.what()).find("txtitem(10)"), std::string::npos) << e.what();
  }
  // The failed SetChartWindow must not leave a half-filled role behind, so asking for the chart
  // still throws.
  EXPECT_THROW(host.Chart(), HostWindowError) << "a refused window is not supplied";
  // A refused window leaves the one supplied before in place.
  frmHost good(desktop);
  host.SetChartWindow(good);
  // A replacement is checked completely before it takes effect, so the refused window does not
  // displace the good one.
  EXPECT_THROW(host.SetChartWindow(w), HostWindowError);
  EXPECT_EQ(&host.Chart().Window, &good);
  // The single-control role follows the same rule: this window has no txtName.
  EXPECT_THROW(host.SetTxtNameWindow(w), HostWindowError);
}

}  // namespace
}  // namespace deriza
