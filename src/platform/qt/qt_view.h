#pragma once
// Qt 6 Widgets rendering of the window models: one widget per control model, 15 twips to a pixel, the
// windows' fonts mapped to installed Japanese fonts, picture boxes replayed onto images, QTimer for
// timers, QMessageBox for message boxes. After every event it forwards to a model (click, tick, menu
// item, shortcut, close, edit, selection) the view brings the widgets of every shown form in step with
// their models, so a handler only changes models.
//
//   QApplication app(argc, argv);
//   Desktop desktop;                 // the screen size comes from the primary screen
//   QtDesktop view(desktop);
//   frmSplash splash(desktop, ...);
//   splash.Show();
//   return app.exec();               // ends with desktop.End(), or once no form is loaded any more
#include <QImage>
#include <QString>
#include <memory>
#include <string>
#include <string_view>

#include "platform/ui/ui.h"

class QMessageBox;
class QWidget;

namespace deriza {

// The installed family that stands in for a font name of the windows ("ＭＳ ゴシック" -> "IPAGothic",
// "ＭＳ Ｐゴシック" -> "IPAPGothic"); other names are passed on as they are.
QString FontFamilyFor(std::string_view name);

// The screen size of the primary screen.
Screen PrimaryScreen();

class QtDesktop final : public DesktopView {
 public:
  // Becomes `desktop`'s view and sets its screen size from the primary screen. Needs a QApplication.
  explicit QtDesktop(Desktop& desktop);
  ~QtDesktop() override;
  QtDesktop(const QtDesktop&) = delete;
  QtDesktop& operator=(const QtDesktop&) = delete;

  // Brings every shown form's widgets in step with the models now.
  void SyncAll();
  // The top-level widget of a shown form, null when it has none.
  QWidget* WidgetOf(const Form& form) const;

  void FormShown(Form& form) override;
  void FormHidden(Form& form) override;
  void FormUnloaded(Form& form) override;
  void FormRefresh(Form& form) override;
  void FormDestroyed(Form& form) override;
  void ProgramEnded() override;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

// The form's client area with its menu bar and every control, as the screen shows it (no title bar,
// no tooltips). Works for a form that is not shown, with or without a QtDesktop. Needs a QApplication.
QImage RenderForm(Form& form);
// RenderForm saved as a PNG file; false when the file cannot be written.
bool SaveFormPng(Form& form, const std::string& path);
// The picture box's drawing replayed onto an image of its client size in its back colour.
QImage RenderPicture(const PictureBox& picture);

// Text sizes from the Qt font that stands in for the model's font.
class QtTextMetrics final : public TextMetrics {
 public:
  TextSize Measure(const Font& font, std::string_view text) const override;
};

// The message box that QtMessageBoxService shows, not yet shown: the icon from the style, OK as the
// only button, a system-modal box kept above every window, and the text (plain) in the lines that keep
// the box on its screen (MessageLines: long lines wrapped, over-long paths shortened in the middle).
std::unique_ptr<QMessageBox> MakeMessageBox(std::string_view text, std::string_view title, int style);

// Message boxes as MakeMessageBox makes them. With a view, its windows first show what the handler
// has changed so far, so that the box never stands in front of stale texts.
class QtMessageBoxService final : public MessageBoxService {
 public:
  explicit QtMessageBoxService(QtDesktop* view = nullptr) : view_(view) {}
  MsgBoxResult Show(std::string_view text, std::string_view title, int style) override;

 private:
  QtDesktop* view_;
};

}  // namespace deriza
