// Draws the start program's artwork: the program icon, the start-up pictures, the main window's
// pictures and the seven button faces. Run it offscreen with the folder to write into:
//   QT_QPA_PLATFORM=offscreen make_launcher_art resources/launcher
// The pictures are deterministic, so the PNGs in the source tree can be made again at any time.
#include "art_common.h"

#include <QDir>
#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <cmath>
#include <cstdio>

namespace {

using art::Font;

// Candles in the launcher's style: wicks that vary from bar to bar.
void DrawCandles(QPainter& g, const QRectF& area, const QVector<double>& prices, QColor up, QColor down) {
  art::CandleStyle style{up, down};
  // The pen is 8 % of a bar step but at least one pixel: 32 bars across 1160 pixels give 2.9,
  // while 30 bars across 300 give 0.8 and are raised to 1.
  style.PenFromStep = 0.08;
  // Both wick lengths stay between 0.5 and 1.5 price units, inside the style's default margin of
  // 2, so no wick leaves the area.
  style.WickUp = [](int i) { return 1.0 + 0.5 * std::sin(i * 2.3); };
  style.WickDown = [](int i) { return 1.0 + 0.5 * std::cos(i * 1.7); };
  art::DrawCandles(g, area, prices, style);
}

// Qt substitutes another family when this one is not installed, so the lettering depends on the
// fonts of the machine that runs the tool.
const QString kPGothic = "IPAPGothic";

// A rising price path with some swing, the same every run.
QVector<double> Prices(int n, double start, double drift, int seed) {
  QVector<double> p;
  double v = start;
  for (int i = 0; i < n; ++i) {
    // The seed only shifts the phase of the two waves, and a step stays within 1.5 of the drift.
    // The first entry is already one step away from `start`: start 100, drift 0.6 and seed 3 give
    // about 100.56.
    v += drift + 0.9 * std::sin(i * 0.7 + seed) + 0.6 * std::sin(i * 1.9 + 2 * seed);
    p.push_back(v);
  }
  return p;
}

// Draws the smoothed line over candles made from the same area and prices. `prices` must not be
// empty, since the first element is read at once.
void DrawTrendLine(QPainter& g, const QRectF& area, const QVector<double>& prices, QColor colour, double width) {
  double lo = prices[0], hi = prices[0];
  for (double v : prices) lo = std::min(lo, v), hi = std::max(hi, v);
  // This must equal the margin that DrawCandles uses (the default of CandleStyle). With a
  // different value the line would be scaled differently from the candles beneath it.
  lo -= 2, hi += 2;
  QPainterPath path;
  const double step = area.width() / prices.size();
  for (int i = 0; i < prices.size(); ++i) {
    // A five-bar average, so the line runs smoother than the candles.
    double s = 0;
    int n = 0;
    // The window is cut short at the start: for 10, 13, 11, 16, 15 the second point averages two
    // prices (11.5), and the fifth is the first to average five (13).
    for (int k = std::max(0, i - 4); k <= i; ++k) s += prices[k], ++n;
    // Half a step puts the point at the centre of its candle. Subtracting from the bottom turns
    // rising prices into falling y values.
    const QPointF p(area.left() + (i + 0.5) * step, area.bottom() - (s / n - lo) / (hi - lo) * area.height());
    if (i == 0) path.moveTo(p);
    else path.lineTo(p);
  }
  g.setPen(QPen(colour, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  // Callers may leave a gradient brush set, as Icon does, and drawPath would then fill the open
  // path with it.
  g.setBrush(Qt::NoBrush);
  g.drawPath(path);
}

void Grid(QPainter& g, const QRectF& area, int columns, int rows, QColor colour) {
  g.setPen(QPen(colour, 1));
  // Both ends are included, so N columns take N + 1 lines and the area gets its outer edges.
  for (int i = 0; i <= columns; ++i) {
    const double x = area.left() + area.width() * i / columns;
    g.drawLine(QPointF(x, area.top()), QPointF(x, area.bottom()));
  }
  for (int i = 0; i <= rows; ++i) {
    const double y = area.top() + area.height() * i / rows;
    g.drawLine(QPointF(area.left(), y), QPointF(area.right(), y));
  }
}

// Text with a soft dark shadow, centred in `box`.
void ShadowText(QPainter& g, const QRectF& box, const QString& text, const QFont& font, QColor colour,
                double offset) {
  g.setFont(font);
  // The shadow goes down first so that the coloured text covers it except along the offset edge.
  g.setPen(QColor(0, 0, 0, 140));
  g.drawText(box.translated(offset, offset), Qt::AlignCenter, text);
  g.setPen(colour);
  g.drawText(box, Qt::AlignCenter, text);
}

QImage NewImage(int w, int h) {
  // A new QImage has undefined pixels, so it is cleared here. The alpha channel keeps the corners
  // outside rounded frames see-through in the PNG.
  QImage img(w, h, QImage::Format_ARGB32);
  img.fill(Qt::transparent);
  return img;
}

QImage Icon() {
  QImage img = NewImage(256, 256);
  QPainter g(&img);
  g.setRenderHint(QPainter::Antialiasing);
  QLinearGradient back(0, 0, 0, 256);
  back.setColorAt(0, QColor(170, 24, 24));
  back.setColorAt(1, QColor(96, 0, 0));
  g.setBrush(back);
  g.setPen(QPen(QColor(255, 210, 120), 8));
  // The 8-pixel pen straddles the outline, so the inset of 8 leaves 4 clear pixels at the edge and
  // the frame is not clipped.
  g.drawRoundedRect(QRectF(8, 8, 240, 240), 44, 44);
  const QRectF area(40, 56, 176, 150);
  // The first price serves only as the opening of the next bar, so these seven prices make six
  // candles.
  DrawCandles(g, area, {10, 13, 11, 16, 15, 20, 24}, QColor(120, 255, 140), QColor(255, 240, 240));
  DrawTrendLine(g, area, {10, 13, 11, 16, 15, 20, 24}, QColor(255, 214, 90), 9);
  g.setFont(Font(kPGothic, 64, true));
  g.setPen(QColor(255, 236, 190));
  g.drawText(QRectF(0, 14, 256, 70), Qt::AlignHCenter | Qt::AlignTop, "M");
  return img;
}

QImage SplashLogo() {
  QImage img = NewImage(1280, 720);
  QPainter g(&img);
  g.setRenderHint(QPainter::Antialiasing);
  // The farthest corner is about 766 pixels from the centre, 0.85 of the radius, so the last
  // colour is approached but not fully reached.
  QRadialGradient back(640, 300, 900);
  back.setColorAt(0, QColor(40, 40, 110));
  back.setColorAt(0.6, QColor(20, 16, 60));
  back.setColorAt(1, QColor(70, 0, 20));
  g.fillRect(img.rect(), back);
  Grid(g, QRectF(0, 0, 1280, 720), 16, 9, QColor(255, 255, 255, 22));
  const QRectF chart(60, 290, 1160, 260);
  // Kept in one variable because the candles and the line match only when drawn from the same
  // prices and area.
  const auto prices = Prices(32, 100, 0.6, 3);
  DrawCandles(g, chart, prices, QColor(255, 120, 120, 200), QColor(120, 200, 255, 200));
  DrawTrendLine(g, chart, prices, QColor(255, 214, 90), 6);
  ShadowText(g, QRectF(0, 60, 1280, 170), "Mirvane", Font(kPGothic, 150, true), QColor(255, 244, 214), 6);
  ShadowText(g, QRectF(0, 200, 1280, 70), "日本株 分析システム", Font(kPGothic, 48, true), QColor(255, 200, 200), 3);
  return img;
}

QImage SplashTitle() {
  QImage img = NewImage(1920, 108);
  QPainter g(&img);
  g.setRenderHint(QPainter::Antialiasing);
  QLinearGradient back(0, 0, 1920, 0);
  back.setColorAt(0, QColor(110, 0, 0));
  back.setColorAt(0.5, QColor(200, 40, 40));
  back.setColorAt(1, QColor(110, 0, 0));
  g.fillRect(img.rect(), back);
  g.fillRect(QRectF(0, 0, 1920, 5), QColor(255, 214, 90));
  g.fillRect(QRectF(0, 103, 1920, 5), QColor(255, 214, 90));
  ShadowText(g, QRectF(0, 0, 1920, 108), "Mirvane  ―  株価分析・データ管理を起動しています", Font(kPGothic, 52, true),
             QColor(255, 248, 230), 3);
  return img;
}

QImage MainBanner() {
  QImage img = NewImage(680, 125);
  QPainter g(&img);
  g.setRenderHint(QPainter::Antialiasing);
  QLinearGradient back(0, 0, 0, 125);
  back.setColorAt(0, QColor(255, 236, 200));
  back.setColorAt(1, QColor(222, 170, 100));
  g.setBrush(back);
  g.setPen(QPen(QColor(90, 30, 0), 3));
  g.drawRoundedRect(QRectF(2, 2, 676, 121), 16, 16);
  ShadowText(g, QRectF(0, 4, 680, 78), "Mirvane", Font(kPGothic, 70, true), QColor(128, 0, 0), 2);
  g.setFont(Font(kPGothic, 24, true));
  g.setPen(QColor(70, 20, 0));
  g.drawText(QRectF(0, 78, 680, 40), Qt::AlignCenter, "日本株 分析システム  メインメニュー");
  return img;
}

QImage MainChart() {
  QImage img = NewImage(320, 125);
  QPainter g(&img);
  g.setRenderHint(QPainter::Antialiasing);
  g.fillRect(img.rect(), QColor(8, 16, 40));
  const QRectF area(10, 10, 300, 105);
  Grid(g, area, 6, 4, QColor(80, 110, 170, 110));
  const auto prices = Prices(30, 50, 0.35, 7);
  DrawCandles(g, area, prices, QColor(255, 90, 90), QColor(90, 200, 255));
  DrawTrendLine(g, area, prices, QColor(255, 214, 90), 2.5);
  g.setPen(QPen(QColor(200, 200, 200), 2));
  // The frame is an outline only; a brush here would paint over the finished chart.
  g.setBrush(Qt::NoBrush);
  g.drawRect(QRectF(1, 1, 318, 123));
  return img;
}

QImage MainSide() {
  QImage img = NewImage(134, 197);
  QPainter g(&img);
  g.setRenderHint(QPainter::Antialiasing);
  QLinearGradient back(0, 0, 0, 197);
  back.setColorAt(0, QColor(255, 230, 160));
  back.setColorAt(1, QColor(200, 120, 40));
  g.setBrush(back);
  g.setPen(QPen(QColor(90, 30, 0), 3));
  g.drawRoundedRect(QRectF(2, 2, 130, 193), 12, 12);
  // Bars of rising height with an arrow above them: the market climbing.
  for (int i = 0; i < 4; ++i) {
    // The heights are 30, 54, 78 and 102. Each bar's top is 178 minus its height, so all of them
    // stand on the same base.
    const double h = 30 + i * 24;
    g.fillRect(QRectF(16 + i * 27, 178 - h, 20, h), QColor(150, 20, 20));
  }
  g.setPen(QPen(QColor(20, 90, 20), 6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  // The shaft ends inside the head, short of its tip at (118, 30), so the round cap does not show
  // beyond the point.
  g.drawLine(QPointF(16, 120), QPointF(108, 40));
  QPainterPath head;
  head.moveTo(118, 30);
  head.lineTo(92, 36);
  head.lineTo(112, 56);
  head.closeSubpath();
  g.fillPath(head, QColor(20, 90, 20));
  g.setFont(Font(kPGothic, 20, true));
  g.setPen(QColor(90, 30, 0));
  g.drawText(QRectF(0, 4, 134, 28), Qt::AlignCenter, "株価分析");
  return img;
}

QImage MainMaker() {
  QImage img = NewImage(499, 43);
  QPainter g(&img);
  g.setRenderHint(QPainter::Antialiasing);
  g.fillRect(img.rect(), QColor(128, 0, 0));
  ShadowText(g, QRectF(0, 0, 499, 43), "Mirvane 開発チーム", Font(kPGothic, 30, true), QColor(255, 236, 160), 2);
  return img;
}

// A button face: a framed plate with what the button does.
QImage Face(const QString& text, QColor plate, QColor frame, QColor ink, bool blue) {
  QImage img = NewImage(206, 53);
  QPainter g(&img);
  g.setRenderHint(QPainter::Antialiasing);
  QLinearGradient back(0, 0, 0, 53);
  back.setColorAt(0, plate.lighter(112));
  // A larger factor gives a darker lower edge: 130 divides the brightness by 1.3, 108 by only
  // 1.08.
  back.setColorAt(1, plate.darker(blue ? 130 : 108));
  g.setBrush(back);
  g.setPen(QPen(frame, 2));
  g.drawRoundedRect(QRectF(1, 1, 204, 51), 8, 8);
  // Of the captions used below, only the ten-character one takes the smaller size; the longest of
  // the others has exactly eight.
  g.setFont(Font(kPGothic, text.size() > 8 ? 19 : 22, true));
  g.setPen(ink);
  g.drawText(QRectF(0, 0, 206, 53), Qt::AlignCenter, text);
  return img;
}

}  // namespace

int main(int argc, char** argv) {
  // art::Main creates the QGuiApplication before it calls this function, which the text drawing in
  // the pictures needs.
  return art::Main(argc, argv, "make_launcher_art", [](const QDir& dir) {
    bool ok = true;
    // `&=` does not short-circuit, so a failed save still lets the remaining pictures be written,
    // and the tool then exits with 1.
    ok &= art::Save(Icon(), dir, "icon.png");
    ok &= art::Save(SplashLogo(), dir, "splash_logo.png");
    ok &= art::Save(SplashTitle(), dir, "splash_title.png");
    ok &= art::Save(MainBanner(), dir, "main_banner.png");
    ok &= art::Save(MainChart(), dir, "main_chart.png");
    ok &= art::Save(MainSide(), dir, "main_side.png");
    ok &= art::Save(MainMaker(), dir, "main_maker.png");
    const QColor white(250, 250, 250), frame(128, 0, 0), ink(100, 0, 0);
    // The position in this list becomes the number in the file name, so reordering the captions
    // changes which face each buttonN.png shows.
    const char* faces[] = {"分析チャート", "マイファンド入力", "マイファンド分析", "日足検索", "株価受信・変換", "終了"};
    // The bound must match the number of captions above; number 6 is taken by the blue face saved
    // after the loop.
    for (int i = 0; i < 6; ++i)
      ok &= art::Save(Face(QString::fromUtf8(faces[i]), white, frame, ink, false), dir, QString("button%1.png").arg(i));
    ok &= art::Save(Face(QString::fromUtf8("日経225オプション"), QColor(40, 60, 255), QColor(0, 0, 120), Qt::white, true), dir,
       "button6.png");
    return ok;
  });
}
