/*
 * Holds the state of window controls as plain values and turns presses, choices and elapsed time
 * into handler calls. Each control enters its form's list on construction and leaves it on
 * destruction, so the form must outlive it. List boxes and grids count changes of their contents
 * in a revision number that a view can compare. A timer's remaining milliseconds are used up by
 * its own Advance or by the desktop's virtual clock.
 */
#include "platform/ui/controls.h"

#include <algorithm>

#include "platform/ui/form.h"

namespace deriza {

Control::Control(Form& form, std::string name, int index) : form_(&form), name_(std::move(name)), index_(index) {
  form.Register(this);
}

Control::~Control() { form_->Unregister(this); }

std::string Control::DisplayName() const {
  return index_ < 0 ? name_ : name_ + "(" + std::to_string(index_) + ")";
}

// The request count grows even when this control already has the focus, so a repeated request can
// be told from none.
void VisualControl::SetFocus() {
  Parent().focus_ = this;
  ++Parent().focusRequests_;
}

void ThrowControlIndex(std::string_view name, long index, std::size_t size) {
  throw std::out_of_range(std::string(name) + "(" + std::to_string(index) + ") does not exist: the array holds " +
                          std::to_string(size) + " controls");
}

void CommandButton::Click() {
  if (Enabled && OnClick) OnClick();
}

// List box.

void ListBox::AddItem(std::string text) {
  items_.push_back(std::move(text));
  ++revision_;
}

void ListBox::Clear() {
  items_.clear();
  selected_ = -1;
  ++revision_;
}

const std::string& ListBox::List(int index) const {
  if (index < 0 || index >= ListCount()) ThrowControlIndex(DisplayName() + " entry", index, items_.size());
  return items_[static_cast<std::size_t>(index)];
}

void ListBox::SetListIndex(int index) {
  if (index < -1 || index >= ListCount()) ThrowControlIndex(DisplayName() + " entry", index, items_.size());
  selected_ = index;
}

// Grid.

Grid::Grid(Form& form, std::string name, int index)
    : VisualControl(form, std::move(name), index), cells_(4), colWidths_(2, 0.0) {}

std::size_t Grid::CellIndex(int row, int col) const {
  if (row < 0 || row >= rows_ || col < 0 || col >= cols_)
    throw std::out_of_range(DisplayName() + ": cell (" + std::to_string(row) + ", " + std::to_string(col) +
                            ") is outside " + std::to_string(rows_) + " rows and " + std::to_string(cols_) +
                            " columns");
  // Cells lie row by row: with 3 columns, cell (2, 1) is at 2 * 3 + 1 = 7.
  return static_cast<std::size_t>(row) * static_cast<std::size_t>(cols_) + static_cast<std::size_t>(col);
}

void Grid::SetRows(int rows) {
  rows = std::max(rows, 1);
  cells_.resize(static_cast<std::size_t>(rows) * static_cast<std::size_t>(cols_));
  rows_ = rows;
  row_ = std::min(row_, rows_ - 1);
  ++revision_;
}

void Grid::SetCols(int cols) {
  cols = std::max(cols, 1);
  std::vector<std::string> cells(static_cast<std::size_t>(rows_) * static_cast<std::size_t>(cols));
  // A new column count shifts the rows after the first, so cells are moved one by one: going from
  // 2 to 3 columns takes cell (1, 0) from place 2 to 3. CellIndex must still see the old cols_
  // here.
  for (int r = 0; r < rows_; ++r)
    for (int c = 0; c < std::min(cols, cols_); ++c)
      cells[static_cast<std::size_t>(r * cols + c)] = std::move(cells_[CellIndex(r, c)]);
  cells_ = std::move(cells);
  cols_ = cols;
  colWidths_.resize(static_cast<std::size_t>(cols), 0.0);
  col_ = std::min(col_, cols_ - 1);
  ++revision_;
}

void Grid::SetRow(int row) {
  // Called only for its range check, which throws before row_ changes.
  CellIndex(row, 0);
  row_ = row;
}

void Grid::SetCol(int col) {
  CellIndex(0, col);
  col_ = col;
}

const std::string& Grid::TextMatrix(int row, int col) const { return cells_[CellIndex(row, col)]; }

void Grid::SetTextMatrix(int row, int col, std::string text) {
  cells_[CellIndex(row, col)] = std::move(text);
  ++revision_;
}

double Grid::ColWidth(int col) const {
  CellIndex(0, col);
  return colWidths_[static_cast<std::size_t>(col)];
}

void Grid::SetColWidth(int col, double twips) {
  CellIndex(0, col);
  colWidths_[static_cast<std::size_t>(col)] = twips;
  ++revision_;
}

// Timer.

bool Timer::Running() const { return enabled_ && interval_ > 0 && Parent().Loaded(); }

void Timer::Restart() {
  remaining_ = interval_;
  ++generation_;
}

void Timer::SetInterval(int ms) {
  ms = std::max(ms, 0);
  if (ms == interval_) return;
  interval_ = ms;
  Restart();
}

void Timer::SetEnabled(bool enabled) {
  if (enabled == enabled_) return;
  enabled_ = enabled;
  if (enabled) Restart();
}

void Timer::Tick() {
  if (!Running()) return;
  // Reset before the handler runs, so that an interval the handler sets is not overwritten.
  remaining_ = interval_;
  if (OnTimer) OnTimer();
}

// With interval and remaining time at 100, an advance of 250 ticks twice and leaves 50. Running is
// asked again after each tick because the handler may stop the timer or unload its form.
void Timer::Advance(int ms) {
  while (Running() && ms >= remaining_) {
    ms -= remaining_;
    Tick();
  }
  if (Running()) remaining_ -= ms;
}

// Menu item.

void MenuItem::Click() {
  if (Enabled && Visible && !IsSeparator() && OnClick) OnClick();
}

}  // namespace deriza
