/*
 * Turns drawing calls into a list of operations and does the geometry between pixels and scale
 * units. Lines, boxes, circles and text all pass through Record, which stamps each operation with
 * the pen state and scale of that moment, and the caller then moves the current position. Text
 * advance and text size share one conversion: pixels from the metrics, times the scale's extent,
 * over the client area's pixels.
 */
#include "platform/ui/picture_box.h"

#include <algorithm>
#include <cmath>

#include "platform/text.h"
#include "platform/ui/form.h"

namespace deriza {

namespace {

// Boxes keep a pointer to this object until SetTextMetrics replaces it, so it needs static
// lifetime.
const FixedTextMetrics kDefaultMetrics;

}  // namespace

TextSize FixedTextMetrics::Measure(const Font&, std::string_view text) const {
  return {DisplayColumns(text) * ColumnWidth, LineHeight};
}

PictureBox::PictureBox(Form& form, std::string name, int index)
    : VisualControl(form, std::move(name), index), metrics_(&kDefaultMetrics) {}

void PictureBox::SetBackColor(Color c) {
  backColor_ = c;
  ops_.clear();
  ++clears_;
}

int PictureBox::BorderPixels() const { return BorderStyle == ControlBorder::FixedSingle ? 2 : 0; }

int PictureBox::ClientWidthPixels() const {
  // The border takes its pixels on both sides: a width of 100 pixels with a single border leaves
  // 96. The floor of 1 also keeps the divisions in PrintText and TextWidth away from zero.
  return std::max(1, static_cast<int>(std::lround(Width / kTwipsPerPixel)) - 2 * BorderPixels());
}

int PictureBox::ClientHeightPixels() const {
  return std::max(1, static_cast<int>(std::lround(Height / kTwipsPerPixel)) - 2 * BorderPixels());
}

bool PictureBox::Scale(double x1, double y1, double x2, double y2) {
  const double w = x2 - x1, h = y2 - y1;
  if (!(w != 0 && h != 0 && std::isfinite(w) && std::isfinite(h))) return false;
  scale_ = {x1, y1, w, h};
  userScale_ = true;
  return true;
}

void PictureBox::ResetScale() { userScale_ = false; }

PictureScale PictureBox::CurrentScale() const {
  if (userScale_) return scale_;
  // Computed on each call, so the default scale follows later changes of size or border.
  return {0, 0, ClientWidthPixels() * kTwipsPerPixel, ClientHeightPixels() * kTwipsPerPixel};
}

void PictureBox::Cls() {
  ops_.clear();
  ++clears_;
  CurrentX = 0;
  CurrentY = 0;
}

bool PictureBox::Record(DrawOpKind kind, double x1, double y1, double x2, double y2, Color colour) {
  // A value that no point can show (an overflowed or undefined result) draws nothing.
  if (!(std::isfinite(x1) && std::isfinite(y1) && std::isfinite(x2) && std::isfinite(y2))) return false;
  DrawOp op;
  op.Kind = kind;
  op.X1 = x1, op.Y1 = y1, op.X2 = x2, op.Y2 = y2;
  op.Colour = colour;
  op.Style = DrawStyle;
  op.Mode = DrawMode;
  op.Width = std::max(DrawWidth, 1);
  // A copy, so a later Scale or ResetScale leaves recorded operations as they were.
  op.Scale = CurrentScale();
  ops_.push_back(std::move(op));
  return true;
}

void PictureBox::Line(double x1, double y1, double x2, double y2, Color colour) {
  Record(DrawOpKind::Segment, x1, y1, x2, y2, colour);
  CurrentX = x2, CurrentY = y2;
}

void PictureBox::Box(double x1, double y1, double x2, double y2, Color colour) {
  Record(DrawOpKind::Box, x1, y1, x2, y2, colour);
  CurrentX = x2, CurrentY = y2;
}

void PictureBox::FilledBox(double x1, double y1, double x2, double y2, Color colour) {
  Record(DrawOpKind::FilledBox, x1, y1, x2, y2, colour);
  CurrentX = x2, CurrentY = y2;
}

void PictureBox::Circle(double x, double y, double radius, Color colour) {
  Record(DrawOpKind::Circle, x, y, radius, 0, colour);
  CurrentX = x, CurrentY = y;
}

void PictureBox::PrintText(std::string_view text, bool newLine) {
  // After a refused operation ops_.back() would be an older one, or none at all, hence the test.
  if (Record(DrawOpKind::Text, CurrentX, CurrentY, CurrentX, CurrentY, ForeColor)) {
    DrawOp& op = ops_.back();
    op.Text = std::string(text);
    op.Font = Font;
    // Text is drawn as it is, whatever the draw mode.
    op.Mode = DrawMode::Copy;
  }
  const PictureScale s = CurrentScale();
  const TextSize px = metrics_->Measure(Font, text);
  if (newLine) {
    CurrentX = s.Left;
    // The sign of the height carries the direction: 16 pixels on a scale from 100 down to 0 over
    // 200 pixels give 16 * -100 / 200 = -8.
    CurrentY += px.Height * s.Height / ClientHeightPixels();
  } else {
    CurrentX += px.Width * s.Width / ClientWidthPixels();
  }
}

void PictureBox::Print(std::string_view text) { PrintText(text, true); }
void PictureBox::PrintSameLine(std::string_view text) { PrintText(text, false); }

double PictureBox::TextWidth(std::string_view text) const {
  return metrics_->Measure(Font, text).Width * std::fabs(CurrentScale().Width) / ClientWidthPixels();
}

double PictureBox::TextHeight(std::string_view text) const {
  return metrics_->Measure(Font, text).Height * std::fabs(CurrentScale().Height) / ClientHeightPixels();
}

}  // namespace deriza
