// The picture box: its user scale, the drawing record with the state of each operation, and the current
// position after drawing and printing.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "platform/ui/ui.h"

namespace deriza {
namespace {

struct PictureTest : ::testing::Test {
  Desktop desktop;
  Form form{desktop, "frmHost"};
  PictureBox pic{form, "picOtsuge"};
  PictureTest() {
    // 104 x 54 pixels outside, 100 x 50 inside the 2-pixel border.
    pic.Move(0, 0, 104 * 15, 54 * 15);
  }
};

TEST_F(PictureTest, DefaultScaleIsTwipsOfTheClientArea) {
  EXPECT_EQ(pic.ClientWidthPixels(), 100);
  EXPECT_EQ(pic.ClientHeightPixels(), 50);
  EXPECT_EQ(pic.CurrentScale(), (PictureScale{0, 0, 1500, 750}));
  pic.BorderStyle = ControlBorder::None;
  EXPECT_EQ(pic.CurrentScale(), (PictureScale{0, 0, 1560, 810}));
  // Fixed metrics: 8 pixels a display column, 16 a line; a full-width character takes two columns.
  pic.BorderStyle = ControlBorder::FixedSingle;
  EXPECT_DOUBLE_EQ(pic.TextWidth("ab"), 16 * 15.0);
  EXPECT_DOUBLE_EQ(pic.TextWidth("日経"), 32 * 15.0);
  EXPECT_DOUBLE_EQ(pic.TextHeight("x"), 16 * 15.0);
}

TEST_F(PictureTest, UserScaleWithYUpward) {
  ASSERT_TRUE(pic.Scale(0, 100, 100, 0));
  EXPECT_EQ(pic.CurrentScale(), (PictureScale{0, 100, 100, -100}));
  // Sizes are magnitudes in scale units whatever the direction: 8 px of 100 px for 100 units.
  EXPECT_DOUBLE_EQ(pic.TextWidth("A"), 8);
  EXPECT_DOUBLE_EQ(pic.TextHeight("A"), 32);  // 16 px of 50 px for 100 units
  // A scale without extent is refused and the old one stays.
  EXPECT_FALSE(pic.Scale(0, 5, 100, 5));
  EXPECT_FALSE(pic.Scale(3, 0, 3, 1));
  EXPECT_EQ(pic.CurrentScale(), (PictureScale{0, 100, 100, -100}));
  pic.ResetScale();
  EXPECT_EQ(pic.CurrentScale(), (PictureScale{0, 0, 1500, 750}));
}

TEST_F(PictureTest, RecordKeepsEveryOperationWithItsState) {
  pic.Scale(0, 630, 700, 430);
  pic.DrawStyle = DrawStyle::Dot;
  pic.Line(100, 630, 700, 630, Palette16(3));
  pic.DrawStyle = DrawStyle::Solid;
  pic.DrawMode = DrawMode::Xor;
  pic.DrawWidth = 0;  // drawn as 1
  pic.Box(100, 500, 105, 450, Palette16(12));
  pic.DrawMode = DrawMode::Copy;
  pic.DrawWidth = 2;
  pic.FilledBox(0, 0, 100, 57, Palette16(14));
  pic.Scale(0, 20, 700, 0);
  pic.Circle(50, 10, 2.5, Palette16(13));
  pic.ForeColor = Palette16(8);
  pic.Font.Bold = true;
  pic.DrawMode = DrawMode::Xor;
  pic.CurrentX = 10;
  pic.CurrentY = 20;
  pic.Print("5");

  const auto& ops = pic.Ops();
  ASSERT_EQ(ops.size(), 5u);
  struct Expect {
    DrawOpKind kind;
    double x1, y1, x2, y2;
    int colour;
    DrawStyle style;
    DrawMode mode;
    int width;
    PictureScale scale;
  };
  const PictureScale price{0, 630, 700, -200}, strip{0, 20, 700, -20};
  const Expect expected[] = {
      {DrawOpKind::Segment, 100, 630, 700, 630, 3, DrawStyle::Dot, DrawMode::Copy, 1, price},
      {DrawOpKind::Box, 100, 500, 105, 450, 12, DrawStyle::Solid, DrawMode::Xor, 1, price},
      {DrawOpKind::FilledBox, 0, 0, 100, 57, 14, DrawStyle::Solid, DrawMode::Copy, 2, price},
      {DrawOpKind::Circle, 50, 10, 2.5, 0, 13, DrawStyle::Solid, DrawMode::Copy, 2, strip},
      // Text is never inverted.
      {DrawOpKind::Text, 10, 20, 10, 20, 8, DrawStyle::Solid, DrawMode::Copy, 2, strip},
  };
  for (size_t i = 0; i < ops.size(); ++i) {
    const Expect& e = expected[i];
    const DrawOp& op = ops[i];
    EXPECT_EQ(op.Kind, e.kind) << i;
    EXPECT_EQ(op.X1, e.x1) << i;
    EXPECT_EQ(op.Y1, e.y1) << i;
    EXPECT_EQ(op.X2, e.x2) << i;
    EXPECT_EQ(op.Y2, e.y2) << i;
    EXPECT_EQ(PaletteIndexOf(op.Colour), e.colour) << i;
    EXPECT_EQ(op.Style, e.style) << i;
    EXPECT_EQ(op.Mode, e.mode) << i;
    EXPECT_EQ(op.Width, e.width) << i;
    EXPECT_EQ(op.Scale, e.scale) << i;
  }
  EXPECT_EQ(ops[4].Text, "5");
  EXPECT_TRUE(ops[4].Font.Bold);
  EXPECT_FALSE(ops[2].Font.Bold);
}

TEST_F(PictureTest, OperationsAtCoordinatesThatAreNoNumbersDrawNothing) {
  const double inf = std::numeric_limits<double>::infinity(), nan = std::nan("");
  pic.Scale(0, 100, 100, 0);
  pic.Line(0, 10, inf, 20, Palette16(1));
  pic.Box(nan, 0, 5, 5, Palette16(1));
  pic.FilledBox(0, -inf, 5, 5, Palette16(1));
  pic.Circle(50, 50, nan, Palette16(1));
  pic.Print("undefined");  // at the circle's centre, which it moved to all the same
  pic.Line(1, 2, 3, 4, Palette16(2));
  ASSERT_EQ(pic.Ops().size(), 2u);
  EXPECT_EQ(pic.Ops()[0].Kind, DrawOpKind::Text);
  EXPECT_EQ(pic.Ops()[1].Kind, DrawOpKind::Segment);
  pic.Line(0, 0, nan, nan, Palette16(1));
  EXPECT_TRUE(std::isnan(pic.CurrentX));
  pic.Print("lost");
  EXPECT_EQ(pic.Ops().size(), 2u);
}

TEST_F(PictureTest, CurrentPositionAfterDrawingAndPrinting) {
  pic.Scale(0, 100, 100, 0);  // 1 unit a pixel across, 2 units a pixel down
  struct Step {
    std::function<void()> draw;
    double x, y;
  };
  const Step steps[] = {
      {[&] { pic.Line(10, 20, 30, 40, Palette16(0)); }, 30, 40},
      {[&] { pic.Box(1, 2, 3, 4, Palette16(0)); }, 3, 4},
      {[&] { pic.FilledBox(0, 0, 100, 57, Palette16(14)); }, 100, 57},
      {[&] { pic.Circle(60, 70, 5, Palette16(0)); }, 60, 70},
      // Print: the next line starts at the left edge, one text height (16 px = 32 units) lower.
      {[&] { pic.CurrentX = 40; pic.CurrentY = 57; pic.Print(" 57"); }, 0, 25},
      // Printing on the same line moves right by the text's width (3 columns, 24 units).
      {[&] { pic.CurrentX = 40; pic.CurrentY = 40; pic.PrintSameLine(" 19"); }, 64, 40},
      {[&] { pic.PrintSameLine("お"); }, 80, 40},
      {[&] { pic.Cls(); }, 0, 0},
  };
  for (size_t i = 0; i < std::size(steps); ++i) {
    steps[i].draw();
    EXPECT_DOUBLE_EQ(pic.CurrentX, steps[i].x) << "step " << i;
    EXPECT_DOUBLE_EQ(pic.CurrentY, steps[i].y) << "step " << i;
  }
  // On a y-down scale a new line moves CurrentY up in value.
  pic.Scale(0, 0, 100, 100);
  pic.CurrentY = 10;
  pic.Print("x");
  EXPECT_DOUBLE_EQ(pic.CurrentY, 10 + 32);
  // Text is placed where CurrentX/Y stood.
  EXPECT_EQ(pic.Ops().back().X1, 0);
  EXPECT_EQ(pic.Ops().back().Y1, 10);
}

TEST_F(PictureTest, ClearingEmptiesTheRecord) {
  pic.Line(0, 0, 1, 1, Palette16(1));
  const unsigned clears = pic.ClearCount();
  pic.CurrentX = 7;
  pic.SetBackColor(Palette16(9));  // erases, as the original does, but keeps the position
  EXPECT_TRUE(pic.Ops().empty());
  EXPECT_EQ(pic.CurrentX, 7);
  EXPECT_EQ(pic.BackColor(), Palette16(9));
  pic.Line(0, 0, 1, 1, Palette16(1));
  pic.Cls();
  EXPECT_TRUE(pic.Ops().empty());
  EXPECT_EQ(pic.ClearCount(), clears + 2);
}

TEST_F(PictureTest, FocusRequestsCountEvenForTheSameControl) {
  EXPECT_EQ(form.FocusedControl(), nullptr);
  pic.SetFocus();
  pic.SetFocus();
  EXPECT_EQ(form.FocusedControl(), &pic);
  EXPECT_EQ(form.FocusRequests(), 2u);
  {
    TextBox other{form, "txtBarDisp"};
    other.SetFocus();
  }
  EXPECT_EQ(form.FocusedControl(), nullptr) << "a control that is gone holds no focus";
}

TEST_F(PictureTest, MetricsAreReplaceable) {
  FixedTextMetrics wide(10, 20);
  pic.SetTextMetrics(wide);
  pic.Scale(0, 0, 100, 50);
  EXPECT_DOUBLE_EQ(pic.TextWidth("abc"), 30);
  EXPECT_DOUBLE_EQ(pic.TextHeight("abc"), 20);
}

}  // namespace
}  // namespace deriza
