#pragma once
// Shared pieces of the artwork generators: fonts, candle drawing, saving, and the tool's entry.
// The drawings are deterministic, so the PNGs in the source tree can be made again at any time.
#include <QDir>
#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>

namespace art {

inline QFont Font(const QString& family, int pixels, bool bold = false) {
  QFont f(family);
  f.setPixelSize(pixels);
  f.setBold(bold);
  f.setHintingPreference(QFont::PreferNoHinting);
  return f;
}

struct CandleStyle {
  QColor Up, Down;
  double Margin = 2;        // price units kept free above and below the path
  double BodyHalf = 0.32;   // half a body's width, in bar steps
  double PenFromStep = 0;   // wick width as a share of the step (at least 1 pixel)
  std::function<double(int)> WickUp = [](int) { return 1.0; };    // wick above the body at bar i
  std::function<double(int)> WickDown = [](int) { return 1.0; };  // wick below the body at bar i
};

// Candles along `prices` inside `area`: each bar opens at the previous price and closes at its own.
inline void DrawCandles(QPainter& g, const QRectF& area, const QVector<double>& prices, const CandleStyle& style) {
  double lo = prices[0], hi = prices[0];
  for (double v : prices) lo = std::min(lo, v), hi = std::max(hi, v);
  lo -= style.Margin, hi += style.Margin;
  auto y = [&](double v) { return area.bottom() - (v - lo) / (hi - lo) * area.height(); };
  const double step = area.width() / prices.size();
  for (int i = 1; i < prices.size(); ++i) {
    const double open = prices[i - 1], close = prices[i];
    const double high = std::max(open, close) + style.WickUp(i);
    const double low = std::min(open, close) - style.WickDown(i);
    const double x = area.left() + (i + 0.5) * step;
    const QColor c = close >= open ? style.Up : style.Down;
    g.setPen(QPen(c, std::max(1.0, step * style.PenFromStep)));
    g.drawLine(QPointF(x, y(high)), QPointF(x, y(low)));
    g.fillRect(QRectF(x - step * style.BodyHalf, y(std::max(open, close)), step * 2 * style.BodyHalf,
                      std::max(1.5, std::abs(y(open) - y(close)))),
               c);
  }
}

inline bool Save(const QImage& img, const QDir& dir, const QString& name) {
  const QString path = dir.filePath(name);
  if (img.save(path, "PNG")) return true;
  std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
  return false;
}

// The entry of a generator: `tool FOLDER`; `draw` writes the pictures into the folder and says whether
// all were written.
inline int Main(int argc, char** argv, const char* name, const std::function<bool(const QDir&)>& draw) {
  QGuiApplication app(argc, argv);
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s FOLDER\n", name);
    return 2;
  }
  const QDir dir(QString::fromLocal8Bit(argv[1]));
  if (!dir.exists() && !QDir().mkpath(dir.path())) {
    std::fprintf(stderr, "cannot make %s\n", argv[1]);
    return 1;
  }
  return draw(dir) ? 0 : 1;
}

}  // namespace art
