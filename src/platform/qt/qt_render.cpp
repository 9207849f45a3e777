#include "platform/qt/qt_render.h"

#include <QFontMetricsF>
#include <QGuiApplication>
#include <QLabel>
#include <QLayout>
#include <QMessageBox>
#include <QPainter>
#include <QScreen>
#include <QStringList>
#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "platform/qt/qt_view.h"

namespace deriza {

namespace {

struct FontAlias {
  std::string_view Name;
  const char* Family;
};
// The windows' fonts and the installed families (fonts-ipafont-gothic) that stand in for them.
constexpr std::array<FontAlias, 2> kFontAliases = {{
    {"ＭＳ ゴシック", "IPAGothic"},
    {"ＭＳ Ｐゴシック", "IPAPGothic"},
}};

struct IconStyle {
  int Bits;
  QMessageBox::Icon Icon;
};
constexpr std::array<IconStyle, 4> kIconStyles = {{
    {16, QMessageBox::Critical},
    {32, QMessageBox::Question},
    {48, QMessageBox::Warning},
    {64, QMessageBox::Information},
}};
constexpr int kIconMask = 0x70;

// Far enough outside any image to be cut off, near enough for the rasteriser's integer arithmetic.
constexpr double kPixelLimit = 1 << 20;

// Clamping comes before rounding, so an infinite or huge quotient still converts to a valid int:
// 1e12 gives 1048576.
int ToPixelCoordinate(double v) { return static_cast<int>(std::lround(std::clamp(v, -kPixelLimit, kPixelLimit))); }

// A model point in user coordinates to an image pixel.
QPoint ToPixel(const PictureScale& s, double x, double y, int cw, int ch) {
  return QPoint(ToPixelCoordinate((x - s.Left) * cw / s.Width), ToPixelCoordinate((y - s.Top) * ch / s.Height));
}

// Accepts the two corners in either order. Both belong to the rectangle: (10,5) and (4,9) give x 4
// to 10, a width of 7.
QRect Corners(QPoint a, QPoint b) {
  return QRect(QPoint(std::min(a.x(), b.x()), std::min(a.y(), b.y())),
               QPoint(std::max(a.x(), b.x()), std::max(a.y(), b.y())));
}

void Replay(QPainter& p, const DrawOp& op, int cw, int ch) {
  const QColor colour = ToQColor(op.Colour);
  if (op.Kind == DrawOpKind::Text) {
    // The painter keeps its mode from one operation to the next, so an earlier Xor must be undone
    // here.
    p.setCompositionMode(QPainter::CompositionMode_SourceOver);
    const QFont font = ToQFont(op.Font);
    p.setFont(font);
    p.setPen(colour);
    const QPoint at = ToPixel(op.Scale, op.X1, op.Y1, cw, ch);
    // drawText places the baseline; adding the ascent makes Y1 the top of the text.
    p.drawText(QPointF(at.x(), at.y() + QFontMetricsF(font).ascent()), ToQString(op.Text));
    return;
  }
  p.setCompositionMode(op.Mode == DrawMode::Xor ? QPainter::RasterOp_SourceXorDestination
                                                : QPainter::CompositionMode_SourceOver);
  QPen pen(colour);
  pen.setWidth(op.Width);
  // Qt's default square caps would lengthen each dash by half a pen width at both ends, turning
  // one on, two off into two on, one off.
  pen.setCapStyle(Qt::FlatCap);
  // Wide lines are always solid: only a line one pixel wide is dotted.
  if (op.Style == DrawStyle::Dot && op.Width == 1) pen.setDashPattern({1.0, 2.0});
  p.setPen(pen);
  p.setBrush(Qt::NoBrush);
  const QPoint a = ToPixel(op.Scale, op.X1, op.Y1, cw, ch);
  switch (op.Kind) {
    case DrawOpKind::Segment:
      p.drawLine(a, ToPixel(op.Scale, op.X2, op.Y2, cw, ch));
      break;
    case DrawOpKind::Box: {
      const QRect r = Corners(a, ToPixel(op.Scale, op.X2, op.Y2, cw, ch));
      // A one-pixel outline covers one pixel more than the rectangle's size each way; the reduced
      // size puts it exactly on both corners.
      p.drawRect(QRect(r.topLeft(), QSize(r.width() - 1, r.height() - 1)));
      break;
    }
    case DrawOpKind::FilledBox:
      p.fillRect(Corners(a, ToPixel(op.Scale, op.X2, op.Y2, cw, ch)), colour);
      break;
    case DrawOpKind::Circle: {
      // The radius uses the horizontal scale alone, so the shape stays round when the two axes
      // scale differently; fabs allows for a negative scale width.
      const int r = ToPixelCoordinate(std::fabs(op.X2 * cw / op.Scale.Width));
      p.drawEllipse(a, r, r);
      break;
    }
    case DrawOpKind::Text:
      break;
  }
}

// Widths in the font of a message box's text, whatever font the model asks for.
class BoxTextWidths final : public TextMetrics {
 public:
  explicit BoxTextWidths(const QFont& font) : metrics_(font) {}
  TextSize Measure(const Font&, std::string_view text) const override {
    return {metrics_.horizontalAdvance(ToQString(text)), metrics_.height()};
  }

 private:
  QFontMetricsF metrics_;
};

// A title bar and frame that a window manager may add around a box.
constexpr QSize kWindowFrame(40, 80);
constexpr int kProbeWidth = 400;  // a text width that decides the box's width, to measure what lies around it
constexpr int kRounding = 2;      // pixels between a line's measured width and its laid-out width

// Past this width QMessageBox wraps its text at words ...
int BoxWrapWidth(int screen) {
  return std::min(screen / 2, 500);
}
// ... and past this one anywhere (on a small screen, at the screen's width); the box keeps its frame
// on the screen.
int BoxMaxWidth(int screen) {
  return std::min(screen <= 1024 ? screen : std::min(screen - 480, 1000), screen - kWindowFrame.width());
}

// The text in lines that keep the box on the screen. The label is kept at least as wide as the
// widest line, so that the box never wraps a line again.
void FitText(QMessageBox& box, std::string_view text) {
  box.setTextFormat(Qt::PlainText);
  auto* label = box.findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
  const QScreen* screen = box.screen() ? box.screen() : QGuiApplication::primaryScreen();
  if (!label || !screen || !box.layout()) return box.setText(ToQtLines(text));
  box.ensurePolished();
  // What the box needs beside and around its text: the icon, margins, spacing and the button row.
  box.setText(QString());
  label->setMinimumWidth(kProbeWidth);
  const QSize around =
      box.layout()->totalMinimumSize() - QSize(kProbeWidth, label->minimumSizeHint().height());
  label->setMinimumWidth(0);

  const QRect area = screen->availableGeometry();
  const BoxTextWidths widths(label->font());
  const double lineHeight = std::max(1.0, std::ceil(QFontMetricsF(label->font()).lineSpacing()));
  const MessageRoom room{
      static_cast<double>(BoxWrapWidth(area.width()) - around.width()),
      static_cast<double>(BoxMaxWidth(area.width()) - around.width() - kRounding),
      static_cast<int>((area.height() - around.height() - kWindowFrame.height()) / lineHeight)};
  QStringList lines;
  double widest = 0;
  for (const std::string& line : MessageLines(text, widths, {}, room)) {
    lines << ToQString(line);
    widest = std::max(widest, widths.Measure({}, line).Width);
  }
  box.setText(lines.join(QLatin1Char('\n')));
  if (around.width() + widest > BoxWrapWidth(area.width()))
    label->setMinimumWidth(static_cast<int>(std::ceil(widest)) + kRounding);
}

}  // namespace

int Pixels(double twips) { return static_cast<int>(std::lround(twips / kTwipsPerPixel)); }

QString FontFamilyFor(std::string_view name) {
  for (const FontAlias& a : kFontAliases)
    if (a.Name == name) return QString::fromLatin1(a.Family);
  return ToQString(name);
}

QFont ToQFont(const Font& font) {
  QFont f(FontFamilyFor(font.Name));
  // Points to pixels at 96 per inch: 9 becomes 12. Qt rejects a pixel size of zero, hence the
  // minimum of 1.
  f.setPixelSize(std::max(1, static_cast<int>(std::lround(font.Size * 96.0 / 72.0))));
  f.setBold(font.Bold);
  return f;
}

// The offsets rely on F1 to F12 and CtrlA to CtrlZ being consecutive in ShortcutKey. Any other key
// gives an empty sequence.
QKeySequence ToKeySequence(ShortcutKey key) {
  const int k = static_cast<int>(key);
  if (key >= ShortcutKey::F1 && key <= ShortcutKey::F12)
    return QKeySequence(Qt::Key_F1 + (k - static_cast<int>(ShortcutKey::F1)));
  if (key >= ShortcutKey::CtrlA && key <= ShortcutKey::CtrlZ)
    return QKeySequence(Qt::CTRL | static_cast<Qt::Key>(Qt::Key_A + (k - static_cast<int>(ShortcutKey::CtrlA))));
  return QKeySequence();
}

QString ToQtLines(std::string_view text) {
  QString s = ToQString(text);
  s.replace(QLatin1String("\r\n"), QLatin1String("\n"));
  s.replace(QLatin1String("\n\r"), QLatin1String("\n"));
  // Lone returns go last; replaced earlier, each CR LF would become two line breaks.
  s.replace(QLatin1Char('\r'), QLatin1Char('\n'));
  return s;
}

// Returns whether the image changed. An operation is painted once per image, which matters for
// Xor: a second pass would erase it.
bool PictureCanvas::Update(const PictureBox& picture) {
  const int cw = picture.ClientWidthPixels(), ch = picture.ClientHeightPixels();
  const auto& ops = picture.Ops();
  const bool fresh = image_.isNull() || image_.width() != cw || image_.height() != ch ||
                     clears_ != picture.ClearCount() || back_ != picture.BackColor() || drawn_ > ops.size();
  if (fresh) {
    image_ = QImage(cw, ch, QImage::Format_RGB32);
    image_.fill(ToQColor(picture.BackColor()));
    clears_ = picture.ClearCount();
    back_ = picture.BackColor();
    drawn_ = 0;
  }
  // A restart with no operations still reports a change, since the background was refilled.
  if (drawn_ == ops.size()) return fresh;
  QPainter p(&image_);
  for (; drawn_ < ops.size(); ++drawn_) Replay(p, ops[drawn_], cw, ch);
  return true;
}

QImage RenderPicture(const PictureBox& picture) {
  PictureCanvas canvas;
  canvas.Update(picture);
  return canvas.Image();
}

TextSize QtTextMetrics::Measure(const Font& font, std::string_view text) const {
  const QFontMetricsF m(ToQFont(font));
  return {m.horizontalAdvance(ToQString(text)), m.height()};
}

std::unique_ptr<QMessageBox> MakeMessageBox(std::string_view text, std::string_view title, int style) {
  auto box = std::make_unique<QMessageBox>();
  box->setWindowTitle(ToQString(title));
  box->setStandardButtons(QMessageBox::Ok);
  box->setIcon(QMessageBox::NoIcon);
  for (const IconStyle& s : kIconStyles)
    if ((style & kIconMask) == s.Bits) box->setIcon(s.Icon);
  box->setWindowModality(Qt::ApplicationModal);
  if (style & MsgBoxStyle::SystemModal) box->setWindowFlag(Qt::WindowStaysOnTopHint);
  FitText(*box, text);
  return box;
}

MsgBoxResult QtMessageBoxService::Show(std::string_view text, std::string_view title, int style) {
  if (view_) view_->SyncAll();
  MakeMessageBox(text, title, style)->exec();
  return MsgBoxResult::Ok;
}

Screen PrimaryScreen() {
  if (const QScreen* s = QGuiApplication::primaryScreen()) return Screen::FromPixels(s->geometry().width(), s->geometry().height());
  return Screen{};
}

}  // namespace deriza
