// Draws the two pictures of the option range window: the banner across the top (Image1) and the title
// plate laid over it (Image2), each at the control's size in pixels (15 twips to the pixel).
// Run it offscreen with the folder to write into:
//   QT_QPA_PLATFORM=offscreen make_optionrange_art resources/optionrange
// The drawing is deterministic, so the PNGs in the source tree can be made again at any time.
#include "art_common.h"

#include <QDir>
#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <cmath>
#include <cstdio>

namespace {

QFont Font(int pixels, bool bold) { return art::Font("IPAPGothic", pixels, bold); }

// A price path with a swing, the same every run.
QVector<double> Prices(int n, double start) {
  QVector<double> p;
  double v = start;
  for (int i = 0; i < n; ++i) {
    v += 0.25 + 1.1 * std::sin(i * 0.55) + 0.6 * std::sin(i * 1.7 + 1);
    p.push_back(v);
  }
  return p;
}

void Candles(QPainter& g, const QRectF& area, const QVector<double>& prices) {
  art::CandleStyle style{QColor(255, 250, 235, 230), QColor(40, 90, 60, 230)};
  style.Margin = 1.5;
  style.BodyHalf = 0.3;
  style.WickUp = style.WickDown = [](int) { return 0.8; };
  art::DrawCandles(g, area, prices, style);
}

// The spread of prices around today's close as a bell curve, with the strike grid under it and the
// call and put bands shaded on its flanks.
void RangeCurve(QPainter& g, const QRectF& area) {
  g.setPen(QPen(QColor(255, 255, 255, 60), 1));
  for (int k = 0; k <= 12; ++k) {
    const double x = area.left() + area.width() * k / 12;
    g.drawLine(QPointF(x, area.top() + 6), QPointF(x, area.bottom()));
  }
  QPainterPath curve;
  const double mid = area.center().x(), sigma = area.width() / 7;
  for (int px = 0; px <= int(area.width()); ++px) {
    const double x = area.left() + px;
    const double z = (x - mid) / sigma;
    const QPointF p(x, area.bottom() - std::exp(-z * z / 2) * (area.height() - 8));
    if (px == 0) curve.moveTo(p);
    else curve.lineTo(p);
  }
  QPainterPath filled = curve;
  filled.lineTo(area.bottomRight());
  filled.lineTo(area.bottomLeft());
  filled.closeSubpath();
  QLinearGradient shade(area.left(), 0, area.right(), 0);
  shade.setColorAt(0.00, QColor(90, 160, 255, 150));
  shade.setColorAt(0.30, QColor(90, 160, 255, 40));
  shade.setColorAt(0.50, QColor(255, 255, 255, 30));
  shade.setColorAt(0.70, QColor(255, 120, 120, 40));
  shade.setColorAt(1.00, QColor(255, 120, 120, 150));
  g.fillPath(filled, shade);
  g.setPen(QPen(QColor(255, 240, 170), 2));
  g.drawPath(curve);
  g.setPen(QPen(QColor(255, 240, 170, 200), 1, Qt::DashLine));
  g.drawLine(QPointF(mid, area.top()), QPointF(mid, area.bottom()));
}

QImage Banner() {
  QImage img(724, 120, QImage::Format_ARGB32);
  QPainter g(&img);
  g.setRenderHint(QPainter::Antialiasing);
  QLinearGradient back(0, 0, 0, 120);
  back.setColorAt(0, QColor(18, 96, 62));
  back.setColorAt(0.55, QColor(46, 150, 96));
  back.setColorAt(1, QColor(132, 214, 150));
  g.fillRect(img.rect(), back);
  // A faint 250-yen style grid over the whole banner.
  g.setPen(QPen(QColor(255, 255, 255, 28), 1));
  for (int x = 0; x < 724; x += 24) g.drawLine(x, 0, x, 120);
  for (int y = 12; y < 120; y += 18) g.drawLine(0, y, 724, y);
  Candles(g, QRectF(10, 14, 168, 96), Prices(26, 100));
  RangeCurve(g, QRectF(566, 18, 148, 92));
  // A band under the title plate so that it reads as set into the banner.
  QLinearGradient band(0, 0, 724, 0);
  band.setColorAt(0, QColor(255, 255, 255, 0));
  band.setColorAt(0.5, QColor(255, 255, 255, 70));
  band.setColorAt(1, QColor(255, 255, 255, 0));
  g.fillRect(QRectF(150, 80, 430, 22), band);
  g.setFont(Font(13, true));
  g.setPen(QColor(255, 255, 240));
  g.drawText(QRectF(150, 80, 430, 22), Qt::AlignCenter, "権利行使価格帯・変動幅・SQ日・総合指数");
  return img;
}

QImage TitlePlate() {
  QImage img(373, 34, QImage::Format_ARGB32);
  img.fill(Qt::transparent);
  QPainter g(&img);
  g.setRenderHint(QPainter::Antialiasing);
  QLinearGradient back(0, 0, 0, 34);
  back.setColorAt(0, QColor(120, 20, 40));
  back.setColorAt(1, QColor(60, 0, 20));
  g.setBrush(back);
  g.setPen(QPen(QColor(240, 200, 110), 2));
  g.drawRoundedRect(QRectF(1, 1, 371, 32), 9, 9);
  const QRectF box(0, 0, 373, 34);
  g.setFont(Font(21, true));
  g.setPen(QColor(0, 0, 0, 150));
  g.drawText(box.translated(1.5, 1.5), Qt::AlignCenter, "日経225 オプション テオラン");
  g.setPen(QColor(255, 240, 200));
  g.drawText(box, Qt::AlignCenter, "日経225 オプション テオラン");
  return img;
}


}  // namespace

int main(int argc, char** argv) {
  return art::Main(argc, argv, "make_optionrange_art", [](const QDir& dir) {
    return art::Save(Banner(), dir, "banner.png") && art::Save(TitlePlate(), dir, "title.png");
  });
}
