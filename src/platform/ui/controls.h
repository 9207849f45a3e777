#pragma once
// Control models of the windows: the state each control shows and the events it raises, with no
// toolkit behind them. Places and sizes are twips (15 to a pixel), relative to the form's client area
// or to the frame that holds the control.
//
// Plain properties are public fields (`Label1.Caption = "..."`); a property whose change has a side
// effect or a valid range is a pair of methods (`SetListIndex`, `SetInterval`, `SetRow`). Invalid
// indexes throw std::out_of_range with the control's name, never touching memory outside the control.
// Events are std::function handlers (`OnClick`, `OnTimer`); the raising methods (`Click()`, `Tick()`)
// are what the Qt view calls for the user and what tests call directly.
#include <array>
#include <cstddef>
#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/ui/color.h"

namespace deriza {

class Desktop;
class Form;
class Frame;

struct Font {
  std::string Name = "ＭＳ Ｐゴシック";
  double Size = 9;  // points
  bool Bold = false;
  friend bool operator==(const Font&, const Font&) = default;
};

enum class Alignment { Left = 0, Right = 1, Center = 2 };
enum class ControlBorder { None = 0, FixedSingle = 1 };

enum class ControlKind {
  Label, TextBox, CommandButton, Image, Frame, CheckBox, ListBox, Grid, PictureBox, Timer, Menu,
  MenuItem,
};

// Every control: its name and index on its form (index -1 outside a control array). A control
// registers itself with the form it is constructed for and stays at one address for its life.
class Control {
 public:
  Control(Form& form, std::string name, int index = -1);
  virtual ~Control();
  Control(const Control&) = delete;
  Control& operator=(const Control&) = delete;

  virtual ControlKind Kind() const = 0;
  const std::string& Name() const { return name_; }
  int Index() const { return index_; }
  Form& Parent() const { return *form_; }
  // "Label8(2)" or "Text1", for messages.
  std::string DisplayName() const;

 private:
  Form* form_;
  std::string name_;
  int index_;
};

// A control with a place on the form.
class VisualControl : public Control {
 public:
  using Control::Control;
  double Left = 0, Top = 0, Width = 0, Height = 0;
  bool Visible = true;
  bool Enabled = true;
  std::string ToolTipText;
  Frame* Container = nullptr;  // the frame that holds it; places are then relative to the frame
  // Moves the keyboard focus to this control (the view applies it when the form is shown).
  void SetFocus();
  void Move(double left, double top, double width, double height) {
    Left = left, Top = top, Width = width, Height = height;
  }
};

class Label final : public VisualControl {
 public:
  using VisualControl::VisualControl;
  ControlKind Kind() const override { return ControlKind::Label; }
  std::string Caption;
  Color ForeColor = kWindowText;
  Color BackColor = kButtonFace;
  bool Transparent = false;  // the form shows through the label's back
  deriza::Font Font;
  deriza::Alignment Alignment = deriza::Alignment::Left;
  bool AutoSize = false;  // the view sizes the label to its caption and writes the size back
  ControlBorder BorderStyle = ControlBorder::None;
};

class TextBox final : public VisualControl {
 public:
  using VisualControl::VisualControl;
  ControlKind Kind() const override { return ControlKind::TextBox; }
  std::string Text;  // lines of a multi-line box end in CR LF, as the windows write them
  bool MultiLine = false;
  Color ForeColor = kWindowText;
  Color BackColor = kWindowBack;
  deriza::Font Font;
  deriza::Alignment Alignment = deriza::Alignment::Left;
  ControlBorder BorderStyle = ControlBorder::FixedSingle;
};

class CommandButton final : public VisualControl {
 public:
  using VisualControl::VisualControl;
  ControlKind Kind() const override { return ControlKind::CommandButton; }
  std::string Caption;  // "&" marks the access key
  std::string Picture;  // resource name of a picture face (":/launcher/button0.png"), or empty
  Color BackColor = kButtonFace;
  deriza::Font Font;
  std::function<void()> OnClick;
  // The user presses the button: raises OnClick when the button is enabled.
  void Click();
};

class Image final : public VisualControl {
 public:
  using VisualControl::VisualControl;
  ControlKind Kind() const override { return ControlKind::Image; }
  std::string Picture;   // resource name, or empty
  bool Stretch = false;  // true: the picture fills the control; false: shown at its own size
};

class Frame final : public VisualControl {
 public:
  using VisualControl::VisualControl;
  ControlKind Kind() const override { return ControlKind::Frame; }
  std::string Caption;
  Color ForeColor = kWindowText;
  Color BackColor = kButtonFace;
  deriza::Font Font;
};

class CheckBox final : public VisualControl {
 public:
  using VisualControl::VisualControl;
  ControlKind Kind() const override { return ControlKind::CheckBox; }
  std::string Caption;
  int Value = 0;  // 0 unticked, 1 ticked
  Color ForeColor = kWindowText;
  Color BackColor = kButtonFace;
  deriza::Font Font;
};

class ListBox final : public VisualControl {
 public:
  using VisualControl::VisualControl;
  ControlKind Kind() const override { return ControlKind::ListBox; }
  Color ForeColor = kWindowText;
  Color BackColor = kWindowBack;
  deriza::Font Font;

  void AddItem(std::string text);
  void Clear();  // also selects nothing
  int ListCount() const { return static_cast<int>(items_.size()); }
  // Entry text by index 0..ListCount()-1.
  const std::string& List(int index) const;
  // Selected index, -1 for none.
  int ListIndex() const { return selected_; }
  // -1 selects nothing; 0..ListCount()-1 an entry; anything else throws std::out_of_range.
  void SetListIndex(int index);
  const std::vector<std::string>& Items() const { return items_; }
  // Grows with every change of the entries (the view rebuilds its list only then).
  unsigned Revision() const { return revision_; }

 private:
  std::vector<std::string> items_;
  int selected_ = -1;
  unsigned revision_ = 0;
};

// A grid of text cells with fixed heading rows and columns; row 0 and column 0 are the headings by
// default. Cell addresses outside Rows() x Cols() throw std::out_of_range.
class Grid final : public VisualControl {
 public:
  Grid(Form& form, std::string name, int index = -1);
  ControlKind Kind() const override { return ControlKind::Grid; }
  Color ForeColor = kWindowText;
  Color BackColor = kWindowBack;
  Color FixedBackColor = kButtonFace;
  deriza::Font Font;
  int FixedRows = 1;
  int FixedCols = 1;

  int Rows() const { return rows_; }
  int Cols() const { return cols_; }
  void SetRows(int rows);  // keeps the cells that remain; at least 1
  void SetCols(int cols);
  int Row() const { return row_; }
  int Col() const { return col_; }
  void SetRow(int row);
  void SetCol(int col);
  // The current cell.
  const std::string& Text() const { return TextMatrix(row_, col_); }
  void SetText(std::string text) { SetTextMatrix(row_, col_, std::move(text)); }
  const std::string& TextMatrix(int row, int col) const;
  void SetTextMatrix(int row, int col, std::string text);
  // Column width in twips; 0 or less leaves the view's default.
  double ColWidth(int col) const;
  void SetColWidth(int col, double twips);
  unsigned Revision() const { return revision_; }

 private:
  std::size_t CellIndex(int row, int col) const;
  int rows_ = 2, cols_ = 2, row_ = 1, col_ = 1;
  std::vector<std::string> cells_;
  std::vector<double> colWidths_;
  unsigned revision_ = 0;
};

// A timer counts down while it is enabled, its interval is above 0 and its form is loaded. Enabling a
// stopped timer or changing its interval starts the countdown afresh; setting the values it already
// has changes nothing, so a countdown under way runs on. Ticks come from the Qt view (a QTimer) or
// from virtual time (`Advance`, `Desktop::AdvanceTime`) in tests.
class Timer final : public Control {
 public:
  using Control::Control;
  ControlKind Kind() const override { return ControlKind::Timer; }
  std::function<void()> OnTimer;

  int Interval() const { return interval_; }  // milliseconds
  void SetInterval(int ms);
  bool Enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  bool Running() const;
  // Milliseconds until the next tick of a running timer.
  int Remaining() const { return remaining_; }
  // The countdown ran out: starts the next one and raises OnTimer (nothing when not running).
  void Tick();
  // Virtual time of this timer alone: ticks as often as `ms` milliseconds hold intervals.
  void Advance(int ms);
  // Grows with every fresh start of the countdown (the view restarts its QTimer then).
  unsigned Generation() const { return generation_; }

 private:
  friend class Form;     // a form that loads starts its timers' countdowns
  friend class Desktop;  // virtual time runs every timer's countdown
  void Restart();
  int interval_ = 0;
  bool enabled_ = true;
  int remaining_ = 0;
  unsigned generation_ = 0;
};

// Shortcut keys of menu items.
enum class ShortcutKey {
  None,
  F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
  CtrlA, CtrlB, CtrlC, CtrlD, CtrlE, CtrlF, CtrlG, CtrlH, CtrlI, CtrlJ, CtrlK, CtrlL, CtrlM,
  CtrlN, CtrlO, CtrlP, CtrlQ, CtrlR, CtrlS, CtrlT, CtrlU, CtrlV, CtrlW, CtrlX, CtrlY, CtrlZ,
};

// A menu of the form's menu bar, in the order the menus are declared.
class Menu final : public Control {
 public:
  using Control::Control;
  ControlKind Kind() const override { return ControlKind::Menu; }
  std::string Caption;  // "&" marks the access key
  bool Visible = true;
  bool Enabled = true;
};

// An item of a menu, in the order the items are declared. The caption "-" makes a separator.
class MenuItem final : public Control {
 public:
  MenuItem(Form& form, std::string name, int index, Menu& owner)
      : Control(form, std::move(name), index), owner_(&owner) {}
  MenuItem(Form& form, std::string name, Menu& owner) : MenuItem(form, std::move(name), -1, owner) {}
  ControlKind Kind() const override { return ControlKind::MenuItem; }
  Menu& Owner() const { return *owner_; }
  std::string Caption;
  ShortcutKey Shortcut = ShortcutKey::None;
  bool Visible = true;
  bool Enabled = true;
  bool Checked = false;
  std::function<void()> OnClick;
  bool IsSeparator() const { return Caption == "-"; }
  // The user chooses the item: raises OnClick when it is enabled, visible and no separator.
  void Click();

 private:
  Menu* owner_;
};

[[noreturn]] void ThrowControlIndex(std::string_view name, long index, std::size_t size);

// Repeated controls by index, `Command1(0)` to `Command1(6)`: element i is named `name` with index i.
// Extra constructor arguments go to every element (the owning menu of menu items).
template <class T, std::size_t N>
class ControlArray {
 public:
  template <class... Extra>
  ControlArray(Form& form, std::string_view name, Extra&... extra)
      : items_(Make(form, name, std::make_index_sequence<N>{}, extra...)) {}

  static constexpr std::size_t size() { return N; }
  // Checked access by the control's index: `Label2(3)`.
  T& operator()(int index) { return at(index); }
  const T& operator()(int index) const { return at(index); }
  T& operator[](std::size_t index) { return at(static_cast<long>(index)); }
  const T& operator[](std::size_t index) const { return at(static_cast<long>(index)); }
  T& at(long index) {
    if (index < 0 || static_cast<std::size_t>(index) >= N) ThrowControlIndex(items_[0].Name(), index, N);
    return items_[static_cast<std::size_t>(index)];
  }
  const T& at(long index) const { return const_cast<ControlArray*>(this)->at(index); }
  auto begin() { return items_.begin(); }
  auto end() { return items_.end(); }
  auto begin() const { return items_.begin(); }
  auto end() const { return items_.end(); }

  // One handler for the whole array, given the index of the control that raised it
  // (`Command1_Click(Index)`).
  void OnClick(std::function<void(int)> handler)
    requires requires(T& t) { t.OnClick = std::function<void()>{}; }
  {
    for (std::size_t i = 0; i < N; ++i) items_[i].OnClick = [handler, i] { handler(static_cast<int>(i)); };
  }

 private:
  template <std::size_t... I, class... Extra>
  static std::array<T, N> Make(Form& form, std::string_view name, std::index_sequence<I...>, Extra&... extra) {
    return {{T(form, std::string(name), static_cast<int>(I), extra...)...}};
  }
  std::array<T, N> items_;
};

}  // namespace deriza
