#pragma once
// Conversions and the picture-box replay shared by the widgets of the Qt view.
#include <QColor>
#include <QFont>
#include <QImage>
#include <QKeySequence>
#include <QString>
#include <cstddef>
#include <string_view>

#include "platform/ui/ui.h"

namespace deriza {

inline QColor ToQColor(Color c) { return QColor(c.R, c.G, c.B); }
inline QString ToQString(std::string_view s) { return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size())); }
// Twips to whole pixels.
int Pixels(double twips);
// The Qt font for a model font at 15 twips a pixel (96 pixels an inch), whatever the screen says.
QFont ToQFont(const Font& font);
QKeySequence ToKeySequence(ShortcutKey key);
// CR LF, LF CR and lone CR become LF, the line break of Qt texts.
QString ToQtLines(std::string_view text);

// The drawing of a picture box on an image of its client size; the record is replayed where it grew
// since the last update, and from the start after a clear or a change of size.
class PictureCanvas {
 public:
  // True when the image changed.
  bool Update(const PictureBox& picture);
  const QImage& Image() const { return image_; }

 private:
  QImage image_;
  unsigned clears_ = 0;
  std::size_t drawn_ = 0;
  Color back_;
};

}  // namespace deriza
