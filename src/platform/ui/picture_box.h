#pragma once
// The picture box: a drawing surface with a user coordinate scale, the drawing state that the suite's
// drawing code sets (line style, draw mode, line width, colours, font, current x/y) and a record of every
// drawing operation since the last clear, in user coordinates with the state it was drawn with. Tests
// read the record; the Qt view replays it onto an image.
#include <string>
#include <string_view>
#include <vector>

#include "platform/ui/color.h"
#include "platform/ui/controls.h"

namespace deriza {

// Size of a text in pixels.
struct TextSize {
  double Width = 0, Height = 0;
};

// Measures texts for picture boxes: fixed metrics in tests, the toolkit's font metrics on screen.
class TextMetrics {
 public:
  virtual ~TextMetrics() = default;
  virtual TextSize Measure(const Font& font, std::string_view text) const = 0;
};

// Deterministic metrics: every display column (a CP932 byte: one for ASCII and half-width kana, two
// for full-width characters) is `ColumnWidth` pixels wide and every line `LineHeight` pixels high,
// whatever the font.
class FixedTextMetrics final : public TextMetrics {
 public:
  FixedTextMetrics() = default;
  FixedTextMetrics(double columnWidth, double lineHeight) : ColumnWidth(columnWidth), LineHeight(lineHeight) {}
  TextSize Measure(const Font& font, std::string_view text) const override;
  double ColumnWidth = 8;
  double LineHeight = 16;
};

enum class DrawStyle { Solid = 0, Dot = 2 };
enum class DrawMode { Xor = 7, Copy = 13 };

enum class DrawOpKind {
  Segment,    // (X1, Y1) to (X2, Y2)
  Box,        // outline with corners (X1, Y1) and (X2, Y2)
  FilledBox,  // the same, filled in the line colour
  Circle,     // centre (X1, Y1), radius X2 in units of the horizontal scale
  Text,       // Text with its top-left corner at (X1, Y1)
};

// The user scale: the top-left corner of the client area is (Left, Top), and Width, Height its extent
// (negative Height: y grows upward).
struct PictureScale {
  double Left = 0, Top = 0, Width = 1, Height = 1;
  friend bool operator==(const PictureScale&, const PictureScale&) = default;
};

struct DrawOp {
  DrawOpKind Kind = DrawOpKind::Segment;
  double X1 = 0, Y1 = 0, X2 = 0, Y2 = 0;
  Color Colour;  // line colour; fore colour for text
  DrawStyle Style = DrawStyle::Solid;
  DrawMode Mode = DrawMode::Copy;
  int Width = 1;  // line width in pixels
  std::string Text;
  deriza::Font Font;   // text only
  PictureScale Scale;  // the scale in effect when it was drawn
};

class PictureBox final : public VisualControl {
 public:
  PictureBox(Form& form, std::string name, int index = -1);
  ControlKind Kind() const override { return ControlKind::PictureBox; }

  // Drawing state: plain fields, read by every operation when it draws.
  Color ForeColor = kWindowText;  // colour of printed text
  deriza::DrawStyle DrawStyle = deriza::DrawStyle::Solid;
  deriza::DrawMode DrawMode = deriza::DrawMode::Copy;
  int DrawWidth = 1;  // pixels; below 1 draws as 1. Dotted lines are dotted only at width 1.
  deriza::Font Font;
  double CurrentX = 0, CurrentY = 0;
  ControlBorder BorderStyle = ControlBorder::FixedSingle;

  // Setting the back colour erases the drawing (CurrentX/Y stay).
  Color BackColor() const { return backColor_; }
  void SetBackColor(Color c);

  // User scale (x1, y1)-(x2, y2): (x1, y1) is the top-left corner, (x2, y2) the bottom-right one, so
  // y grows upward when y1 > y2. A scale without extent (x1 == x2 or y1 == y2) is refused: the scale
  // stays as it was and the call returns false.
  bool Scale(double x1, double y1, double x2, double y2);
  // Back to the default scale: twips from the client area's top-left corner.
  void ResetScale();
  PictureScale CurrentScale() const;
  double ScaleLeft() const { return CurrentScale().Left; }
  double ScaleTop() const { return CurrentScale().Top; }
  double ScaleWidth() const { return CurrentScale().Width; }
  double ScaleHeight() const { return CurrentScale().Height; }
  // The drawing area inside the border, in whole pixels (at least 1).
  int ClientWidthPixels() const;
  int ClientHeightPixels() const;

  // Clears to the back colour: the record empties and CurrentX, CurrentY become 0.
  void Cls();
  // Segment; CurrentX, CurrentY move to (x2, y2).
  void Line(double x1, double y1, double x2, double y2, Color colour);
  // Box outline; CurrentX, CurrentY move to (x2, y2).
  void Box(double x1, double y1, double x2, double y2, Color colour);
  // Filled box in `colour`; CurrentX, CurrentY move to (x2, y2).
  void FilledBox(double x1, double y1, double x2, double y2, Color colour);
  // Circle outline of `radius` (horizontal scale units); CurrentX, CurrentY move to the centre.
  void Circle(double x, double y, double radius, Color colour);
  // Prints `text` in ForeColor with its top-left corner at (CurrentX, CurrentY), then moves to the
  // start of the next line: CurrentX = ScaleLeft, CurrentY one text height further down the screen.
  void Print(std::string_view text);
  // Prints and stays on the line: CurrentX moves right by the text's width, CurrentY stays.
  void PrintSameLine(std::string_view text);
  // Size of `text` in the current font, in scale units (never negative).
  double TextWidth(std::string_view text) const;
  double TextHeight(std::string_view text) const;

  // Everything drawn since the last clear, oldest first. An operation with a coordinate that is not a
  // finite number draws nothing and is not recorded; the current x and y move all the same.
  const std::vector<DrawOp>& Ops() const { return ops_; }
  // Grows with every clear (Cls, SetBackColor); the view then starts its image afresh.
  unsigned ClearCount() const { return clears_; }

  void SetTextMetrics(const TextMetrics& metrics) { metrics_ = &metrics; }
  const TextMetrics& Metrics() const { return *metrics_; }

 private:
  bool Record(DrawOpKind kind, double x1, double y1, double x2, double y2, Color colour);
  void PrintText(std::string_view text, bool newLine);
  int BorderPixels() const;
  Color backColor_ = kWindowBack;
  bool userScale_ = false;
  PictureScale scale_;
  std::vector<DrawOp> ops_;
  unsigned clears_ = 0;
  const TextMetrics* metrics_;
};

}  // namespace deriza
