#include "platform/qt/qt_view.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyleOptionButton>
#include <QStylePainter>
#include <QTableWidget>
#include <QTimer>
#include <functional>
#include <map>
#include <vector>

#include "platform/qt/qt_render.h"

namespace deriza {

namespace {

const QtTextMetrics kQtMetrics;

// Compares the whole palette first, because setPalette sends change events and repaints, and this
// runs for each coloured widget on each sync.
void SetColours(QWidget* w, QPalette::ColorRole backRole, Color back, QPalette::ColorRole foreRole, Color fore) {
  QPalette p = w->palette();
  p.setColor(backRole, ToQColor(back));
  p.setColor(foreRole, ToQColor(fore));
  if (w->palette() != p) w->setPalette(p);
}

// Gives the horizontal flag alone; callers add the vertical one.
Qt::Alignment ToQtAlignment(Alignment a) {
  switch (a) {
    case Alignment::Right: return Qt::AlignRight;
    case Alignment::Center: return Qt::AlignHCenter;
    case Alignment::Left: break;
  }
  return Qt::AlignLeft;
}

// The comparison does more than save work: QLineEdit::setText moves the cursor to the end, so
// writing back an equal text after a keystroke would pull the cursor away from where the user
// types.
template <class W, class V>
void SetIfChanged(W* w, V (W::*get)() const, void (W::*set)(const V&), const V& value) {
  if ((w->*get)() != value) (w->*set)(value);
}

// A picture shown in a control: stretched over it or at its own size from the top-left corner.
class ImageWidget final : public QWidget {
 public:
  using QWidget::QWidget;
  // Runs on each sync, so the file is read only when the name or the stretching differs from last
  // time. A file replaced under the same name is not noticed.
  void SetPicture(const std::string& name, bool stretch) {
    if (name == name_ && stretch == stretch_) return;
    name_ = name;
    stretch_ = stretch;
    pixmap_ = name.empty() ? QPixmap() : QPixmap(ToQString(name));
    update();
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    // An empty name or a failed load leaves a null pixmap; nothing is painted then and whatever
    // lies beneath shows through.
    if (pixmap_.isNull()) return;
    QPainter p(this);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    // Stretching fills the widget without keeping the proportions; otherwise the widget's edges
    // cut off what is too large.
    if (stretch_)
      p.drawPixmap(rect(), pixmap_);
    else
      p.drawPixmap(0, 0, pixmap_);
  }

 private:
  std::string name_;
  bool stretch_ = false;
  QPixmap pixmap_;
};

// A command button; with a picture face the picture is drawn centred on the button, scaled down to
// fit when it is larger, and pressed in with the button.
class ButtonWidget final : public QPushButton {
 public:
  using QPushButton::QPushButton;
  void SetPicture(const std::string& name) {
    if (name == name_) return;
    name_ = name;
    pixmap_ = name.empty() ? QPixmap() : QPixmap(ToQString(name));
    update();
  }

 protected:
  void paintEvent(QPaintEvent* e) override {
    if (pixmap_.isNull()) return QPushButton::paintEvent(e);
    QStylePainter p(this);
    QStyleOptionButton option;
    initStyleOption(&option);
    // The caption stays set on the button but gives way to the picture while there is one.
    option.text.clear();
    option.icon = QIcon();
    p.drawControl(QStyle::CE_PushButtonBevel, option);
    // With the 3-pixel margin a button of 50 x 30 leaves 44 x 24. A picture of 88 x 24 is too wide
    // and becomes 44 x 12; one of 16 x 16 keeps its size.
    const QRect area = rect().adjusted(3, 3, -3, -3);
    QSize size = pixmap_.size();
    if (size.width() > area.width() || size.height() > area.height()) size.scale(area.size(), Qt::KeepAspectRatio);
    QRect target(QPoint(0, 0), size);
    target.moveCenter(area.center());
    if (isDown()) target.translate(1, 1);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.drawPixmap(target, pixmap_);
    // Only the bevel was drawn by the style, so the focus frame, normally part of the complete
    // button, has to be added by hand.
    if (hasFocus()) {
      QStyleOptionFocusRect focus;
      focus.initFrom(this);
      focus.rect = area;
      p.drawPrimitive(QStyle::PE_FrameFocusRect, focus);
    }
  }

 private:
  std::string name_;
  QPixmap pixmap_;
};

// A picture box: its drawing record replayed onto an image inside a sunken border.
class PictureWidget final : public QFrame {
 public:
  // A QFrame takes no focus by default; StrongFocus lets the user reach the box by click and by
  // Tab.
  explicit PictureWidget(QWidget* parent) : QFrame(parent) { setFocusPolicy(Qt::StrongFocus); }
  void Sync(const PictureBox& m) {
    // The 2-pixel frame shrinks contentsRect on each side, and paintEvent puts the image at that
    // inner corner, so the border never covers the drawing.
    const int frame = m.BorderStyle == ControlBorder::FixedSingle ? 2 : 0;
    if (frame != lineWidth() || (frame == 0) != (frameStyle() == QFrame::NoFrame)) {
      setFrameStyle(frame ? QFrame::Panel | QFrame::Sunken : QFrame::NoFrame);
      setLineWidth(frame);
    }
    if (canvas_.Update(m)) update();
  }

 protected:
  void paintEvent(QPaintEvent* e) override {
    QFrame::paintEvent(e);
    QPainter p(this);
    p.drawImage(contentsRect().topLeft(), canvas_.Image());
  }

 private:
  PictureCanvas canvas_;
};

}  // namespace

// The widget tree of one form. Each control model has one widget (a timer has a QTimer, a menu item a
// QAction) and one sync step that copies the model's state onto it. Widgets forward the user's
// actions to the models and then call `afterEvent`, which brings every shown form in step.
class FormWidget final : public QWidget {
 public:
  // The form is not owned and must outlive this widget or be cut off with Detach. An empty
  // `afterEvent` makes the widget sync only itself; `onScreen` decides whether picture boxes get
  // the Qt text metrics.
  FormWidget(Form& form, std::function<void()> afterEvent, bool onScreen)
      : QWidget(nullptr, Qt::Window), form_(&form), afterEvent_(std::move(afterEvent)) {
    setAttribute(Qt::WA_DeleteOnClose, false);
    client_ = new QWidget(this);
    client_->setAutoFillBackground(true);
    // Build must come before Sync, which can only run the bindings that Build has stored.
    Build(onScreen);
    ApplyWindowFlags();
    Sync();
  }

  // The model is going away or unloaded: nothing may reach it from now on.
  void Detach() {
    // Sync, Forward and the window event handlers test this pointer before they touch a model. The
    // bindings still hold references to the controls, but only Sync runs them.
    form_ = nullptr;
    for (QTimer* t : findChildren<QTimer*>()) t->stop();
  }
  void CloseFromModel() {
    // Tells closeEvent to accept; without the flag a form that is still attached would be asked to
    // unload once more.
    closingFromModel_ = true;
    close();
  }

  void Sync() {
    if (!form_) return;
    // Setters such as QPlainTextEdit::setPlainText emit the same signals as the user's edits.
    // While this is set Forward drops them, so a sync neither writes to the model nor starts
    // another sync.
    syncing_ = true;
    Form& f = *form_;
    setWindowTitle(ToQString(f.Caption));
    if (f.Icon != icon_) {
      icon_ = f.Icon;
      setWindowIcon(icon_.empty() ? QIcon() : QIcon(ToQString(icon_)));
    }
    ApplyWindowFlags();
    // The position is the outer window's (the window manager's frame included); the size
    // goes to the window's inside, so a layout made for a framed window keeps all its room.
    const QPoint place(Pixels(f.Left), Pixels(f.Top));
    // At 15 twips a pixel a Width of 4800 gives 320 pixels; zero or negative sizes become 1.
    const QSize size(std::max(1, Pixels(f.Width)), std::max(1, Pixels(f.Height)));
    if (pos() != place) move(place);
    // Only a sizable border lets the user change the size. Any other window has a fixed size (minimum =
    // maximum), the form that window managers honour: they then offer no resizing and no maximising.
    if (f.BorderStyle != FormBorder::Sizable) {
      if (minimumSize() != size || maximumSize() != size) setFixedSize(size);
    } else {
      // Lifts the limits left by setFixedSize when the border style has changed to sizable;
      // otherwise the old fixed size would clamp the resize below.
      if (minimumSize() != QSize(0, 0) || maximumSize() != QSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX)) {
        setMinimumSize(0, 0);
        setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
      }
      if (this->size() != size) resize(size);
    }
    // A window that is not shown yet gets its resize event only on showing, so the layout cannot
    // be left to resizeEvent.
    LayOut();
    SetColours(client_, QPalette::Window, f.BackColor, QPalette::WindowText, kWindowText);
    // By reference, not by copy: the list, grid and timer bindings keep the last revision they saw
    // inside the closure, and a copy would forget it.
    for (auto& b : bindings_) b();
    // Counting requests lets a second request for the same control work, and keeps a sync from
    // pulling back focus the user has moved. It comes after the bindings because a widget that is
    // still disabled would not take focus.
    if (f.FocusRequests() != focusRequests_) {
      focusRequests_ = f.FocusRequests();
      if (auto it = widgets_.find(f.FocusedControl()); it != widgets_.end()) it->second->setFocus();
    }
    syncing_ = false;
  }

 protected:
  void closeEvent(QCloseEvent* e) override {
    if (closingFromModel_ || !form_) return e->accept();
    // The user closes the window: the model decides, and unloading it takes the widget away.
    e->ignore();
    Form* f = form_;
    // The event is ignored first, so the window stays open if the model refuses. If the form is
    // dropped instead, `form_` is null afterwards and the sync passes this widget over.
    f->Unload(UnloadMode::ControlMenu);
    AfterEvent();
  }
  void moveEvent(QMoveEvent* e) override {
    // Spontaneous events come from the window system; moves made by Sync itself are not written
    // back. An x of 20 pixels becomes a Left of 300 twips.
    if (form_ && e->spontaneous()) form_->Left = x() * kTwipsPerPixel, form_->Top = y() * kTwipsPerPixel;
  }
  void resizeEvent(QResizeEvent* e) override {
    if (form_ && e->spontaneous()) form_->Width = width() * kTwipsPerPixel, form_->Height = height() * kTwipsPerPixel;
    LayOut();  // the back colour fills whatever size the window has
  }

 private:
  // The menu bar across the top, the client area below it, over the window's whole inside.
  void LayOut() {
    if (!client_) return;
    // Without menus the client area starts at 0. With a bar 22 pixels high in a window of 400 it
    // starts at 22 and is 378 high, so control positions count from below the bar.
    const int menuHeight = menuBar_ ? menuBar_->sizeHint().height() : 0;
    if (menuBar_) menuBar_->setGeometry(0, 0, width(), menuHeight);
    client_->setGeometry(0, menuHeight, width(), std::max(1, height() - menuHeight));
  }

  void AfterEvent() {
    if (afterEvent_) afterEvent_();
    else Sync();
  }
  // Runs a model action for a widget signal, unless the signal came from a sync or the model is gone.
  template <class F>
  auto Forward(F f) {
    return [this, f](auto&&...) {
      // The signal's arguments are dropped; actions read what they need from the widget or the
      // model.
      if (syncing_ || !form_) return;
      // The action may unload this very form. Drop only queues the deletion, so `this` is still
      // valid for AfterEvent, and Sync returns at once when `form_` has become null.
      f();
      AfterEvent();
    };
  }

  QWidget* ParentFor(const VisualControl& c) {
    // The container's widget must already exist, or the control lands in the client area. Build
    // makes frames first, but a frame inside another frame still has to be declared after it.
    if (c.Container)
      if (auto it = widgets_.find(c.Container); it != widgets_.end()) return it->second;
    return client_;
  }

  void Place(QWidget* w, const VisualControl& c) {
    // Positions are relative to the parent widget, so a control in a frame counts from the frame's
    // corner. Negative sizes become 0.
    const QRect r(Pixels(c.Left), Pixels(c.Top), std::max(0, Pixels(c.Width)), std::max(0, Pixels(c.Height)));
    if (w->geometry() != r) w->setGeometry(r);
    // isVisible would be false for each control of a hidden window; isVisibleTo asks only for the
    // widget's own setting below its parent.
    if (w->isVisibleTo(w->parentWidget()) != c.Visible) w->setVisible(c.Visible);
    // Under a disabled frame isEnabled is false even for an enabled control; setEnabled(true) then
    // takes effect once the frame is enabled.
    if (w->isEnabled() != c.Enabled) w->setEnabled(c.Enabled);
    const QString tip = ToQString(c.ToolTipText);
    if (w->toolTip() != tip) w->setToolTip(tip);
  }

  void Build(bool onScreen) {
    // Raised in this order at the end, so among siblings a later widget lies over an earlier one,
    // and frames lie below the other windowed controls.
    std::vector<QWidget*> windowed;
    // Frames first so that their children find them; then in declaration order.
    std::vector<Control*> order;
    for (Control* c : form_->Controls())
      if (c->Kind() == ControlKind::Frame) order.push_back(c);
    for (Control* c : form_->Controls())
      if (c->Kind() != ControlKind::Frame) order.push_back(c);
    for (Control* c : order) {
      // The casts are unchecked: Kind must name the real class of the control.
      switch (c->Kind()) {
        case ControlKind::Label: BindLabel(static_cast<Label&>(*c)); break;
        case ControlKind::TextBox: windowed.push_back(BindTextBox(static_cast<TextBox&>(*c))); break;
        case ControlKind::CommandButton: windowed.push_back(BindButton(static_cast<CommandButton&>(*c))); break;
        case ControlKind::Image: BindImage(static_cast<Image&>(*c)); break;
        case ControlKind::Frame: windowed.push_back(BindFrame(static_cast<Frame&>(*c))); break;
        case ControlKind::CheckBox: windowed.push_back(BindCheckBox(static_cast<CheckBox&>(*c))); break;
        case ControlKind::ListBox: windowed.push_back(BindListBox(static_cast<ListBox&>(*c))); break;
        case ControlKind::Grid: windowed.push_back(BindGrid(static_cast<Grid&>(*c))); break;
        case ControlKind::PictureBox: windowed.push_back(BindPicture(static_cast<PictureBox&>(*c), onScreen)); break;
        case ControlKind::Timer: BindTimer(static_cast<Timer&>(*c)); break;
        case ControlKind::Menu: BindMenu(static_cast<Menu&>(*c)); break;
        case ControlKind::MenuItem: break;  // with its menu
      }
    }
    // Labels and images lie beneath the controls that are windows of their own.
    for (QWidget* w : windowed) w->raise();
  }

  void BindLabel(Label& m) {
    auto* w = new QLabel(ParentFor(m));
    // By default QLabel guesses the format and would render a caption that looks like markup as
    // rich text.
    w->setTextFormat(Qt::PlainText);
    widgets_[&m] = w;
    bindings_.push_back([this, w, &m] {
      SetIfChanged<QLabel, QString>(w, &QLabel::text, &QLabel::setText, ToQtLines(m.Caption));
      const QFont font = ToQFont(m.Font);
      if (w->font() != font) w->setFont(font);
      SetColours(w, QPalette::Window, m.BackColor, QPalette::WindowText, m.ForeColor);
      // The fill flag must be the opposite of Transparent, so equality means the two are out of
      // step; word wrap and AutoSize are compared the same way below.
      if (w->autoFillBackground() == m.Transparent) w->setAutoFillBackground(!m.Transparent);
      const Qt::Alignment alignment = ToQtAlignment(m.Alignment) | Qt::AlignTop;
      if (w->alignment() != alignment) w->setAlignment(alignment);
      const int frame = m.BorderStyle == ControlBorder::FixedSingle ? QFrame::Panel | QFrame::Sunken : QFrame::NoFrame;
      if (w->frameStyle() != frame) w->setFrameStyle(frame);
      if (w->wordWrap() == m.AutoSize) w->setWordWrap(!m.AutoSize);
      // Measured only after text, font, frame and wrapping are set, since all of them affect the
      // hint. The result goes into the model, so handlers read the real size: a hint of 80 x 16
      // pixels becomes 1200 x 240 twips, which Place turns back.
      if (m.AutoSize) {
        const QSize s = w->sizeHint();
        m.Width = s.width() * kTwipsPerPixel;
        m.Height = s.height() * kTwipsPerPixel;
      }
      Place(w, m);
    });
  }

  QWidget* BindTextBox(TextBox& m) {
    QWidget* w;
    // Read once, while building: a later change of MultiLine does not exchange the widget.
    if (m.MultiLine) {
      auto* edit = new QPlainTextEdit(ParentFor(m));
      QObject::connect(edit, &QPlainTextEdit::textChanged, this, Forward([edit, &m] {
        // The model keeps CR LF where Qt has LF: "a\nb" is stored as "a\r\nb".
        QString s = edit->toPlainText();
        s.replace(QLatin1Char('\n'), QLatin1String("\r\n"));
        m.Text = s.toStdString();
      }));
      bindings_.push_back([this, edit, &m] {
        // Converted back to LF before comparing; otherwise each text of several lines would look
        // changed, and setPlainText would reset the cursor and the undo history during typing.
        const QString text = ToQtLines(m.Text);
        if (edit->toPlainText() != text) edit->setPlainText(text);
        ApplyTextStyle(edit, m);
      });
      w = edit;
    } else {
      auto* edit = new QLineEdit(ParentFor(m));
      // textEdited reports the user's edits only, not setText.
      QObject::connect(edit, &QLineEdit::textEdited, this, Forward([edit, &m] { m.Text = edit->text().toStdString(); }));
      bindings_.push_back([this, edit, &m] {
        SetIfChanged<QLineEdit, QString>(edit, &QLineEdit::text, &QLineEdit::setText, ToQString(m.Text));
        edit->setAlignment(ToQtAlignment(m.Alignment) | Qt::AlignVCenter);
        edit->setFrame(m.BorderStyle == ControlBorder::FixedSingle);
        ApplyTextStyle(edit, m);
      });
      w = edit;
    }
    widgets_[&m] = w;
    return w;
  }

  void ApplyTextStyle(QWidget* w, const TextBox& m) {
    const QFont font = ToQFont(m.Font);
    if (w->font() != font) w->setFont(font);
    // Edit fields paint with the Base and Text roles, not with Window and WindowText.
    SetColours(w, QPalette::Base, m.BackColor, QPalette::Text, m.ForeColor);
    Place(w, m);
  }

  QWidget* BindButton(CommandButton& m) {
    auto* w = new ButtonWidget(ParentFor(m));
    w->setAutoDefault(false);
    QObject::connect(w, &QPushButton::clicked, this, Forward([&m] { m.Click(); }));
    widgets_[&m] = w;
    bindings_.push_back([this, w, &m] {
      SetIfChanged<QAbstractButton, QString>(w, &QAbstractButton::text, &QAbstractButton::setText, ToQString(m.Caption));
      w->SetPicture(m.Picture);
      const QFont font = ToQFont(m.Font);
      if (w->font() != font) w->setFont(font);
      // Only the face colour follows the model; the caption colour is fixed.
      SetColours(w, QPalette::Button, m.BackColor, QPalette::ButtonText, kWindowText);
      Place(w, m);
    });
    return w;
  }

  void BindImage(Image& m) {
    auto* w = new ImageWidget(ParentFor(m));
    widgets_[&m] = w;
    bindings_.push_back([this, w, &m] {
      w->SetPicture(m.Picture, m.Stretch);
      Place(w, m);
    });
  }

  QWidget* BindFrame(Frame& m) {
    auto* w = new QGroupBox(ParentFor(m));
    widgets_[&m] = w;
    bindings_.push_back([this, w, &m] {
      SetIfChanged<QGroupBox, QString>(w, &QGroupBox::title, &QGroupBox::setTitle, ToQString(m.Caption));
      const QFont font = ToQFont(m.Font);
      if (w->font() != font) w->setFont(font);
      SetColours(w, QPalette::Window, m.BackColor, QPalette::WindowText, m.ForeColor);
      w->setAutoFillBackground(true);
      Place(w, m);
    });
    return w;
  }

  QWidget* BindCheckBox(CheckBox& m) {
    auto* w = new QCheckBox(ParentFor(m));
    // clicked is not emitted by setChecked, so only the user's clicks reach the model.
    QObject::connect(w, &QCheckBox::clicked, this, Forward([w, &m] { m.Value = w->isChecked() ? 1 : 0; }));
    widgets_[&m] = w;
    bindings_.push_back([this, w, &m] {
      SetIfChanged<QAbstractButton, QString>(w, &QAbstractButton::text, &QAbstractButton::setText, ToQString(m.Caption));
      // Any Value other than 1 shows as unchecked and stays in the model until a click stores 1 or
      // 0.
      if (w->isChecked() != (m.Value == 1)) w->setChecked(m.Value == 1);
      const QFont font = ToQFont(m.Font);
      if (w->font() != font) w->setFont(font);
      SetColours(w, QPalette::Window, m.BackColor, QPalette::WindowText, m.ForeColor);
      // A button fills its background in the button colour.
      SetColours(w, QPalette::Button, m.BackColor, QPalette::ButtonText, m.ForeColor);
      w->setAutoFillBackground(true);
      Place(w, m);
    });
    return w;
  }

  QWidget* BindListBox(ListBox& m) {
    auto* w = new QListWidget(ParentFor(m));
    QObject::connect(w, &QListWidget::currentRowChanged, this, Forward([w, &m] {
      // The upper bound guards against a model list that has shrunk since the last sync. Row -1,
      // no selection, is passed on.
      if (w->currentRow() < m.ListCount()) m.SetListIndex(w->currentRow());
    }));
    widgets_[&m] = w;
    // Starting at ~0u makes the first run fill the list, unless the model's own revision has that
    // value.
    bindings_.push_back([this, w, &m, revision = ~0u]() mutable {
      if (revision != m.Revision()) {
        revision = m.Revision();
        // Clearing also drops the current row, which the next step restores from the model.
        w->clear();
        for (const std::string& s : m.Items()) w->addItem(ToQString(s));
      }
      // Scrolls only when the selection differs, so other syncs leave the user's scroll position
      // alone.
      if (w->currentRow() != m.ListIndex()) {
        w->setCurrentRow(m.ListIndex());
        if (QListWidgetItem* item = w->currentItem()) w->scrollToItem(item);
      }
      const QFont font = ToQFont(m.Font);
      if (w->font() != font) w->setFont(font);
      SetColours(w, QPalette::Base, m.BackColor, QPalette::Text, m.ForeColor);
      Place(w, m);
    });
    return w;
  }

  QWidget* BindGrid(Grid& m) {
    auto* w = new QTableWidget(ParentFor(m));
    w->horizontalHeader()->hide();
    // Fixed rows and columns are ordinary cells in another colour, so Qt's own headers are not
    // used.
    w->verticalHeader()->hide();
    w->setEditTriggers(QAbstractItemView::NoEditTriggers);
    w->verticalHeader()->setDefaultSectionSize(18);
    QObject::connect(w, &QTableWidget::currentCellChanged, this, Forward([w, &m] {
      // The model may have lost rows or columns since the last sync, and Qt reports -1 when no
      // cell is current; neither may reach the model.
      if (w->currentRow() >= 0 && w->currentRow() < m.Rows()) m.SetRow(w->currentRow());
      if (w->currentColumn() >= 0 && w->currentColumn() < m.Cols()) m.SetCol(w->currentColumn());
    }));
    widgets_[&m] = w;
    bindings_.push_back([this, w, &m, revision = ~0u]() mutable {
      // Cell texts, cell colours and column widths are read only when the revision differs from
      // the last one seen, which spares a pass over all cells on each sync.
      if (revision != m.Revision()) {
        revision = m.Revision();
        w->setRowCount(m.Rows());
        w->setColumnCount(m.Cols());
        for (int r = 0; r < m.Rows(); ++r)
          for (int c = 0; c < m.Cols(); ++c) {
            QTableWidgetItem* item = w->item(r, c);
            // Cells start without an item; the table owns the new one once it is set.
            if (!item) w->setItem(r, c, item = new QTableWidgetItem);
            const QString text = ToQString(m.TextMatrix(r, c));
            if (item->text() != text) item->setText(text);
            // With one fixed row and one fixed column, cells (0,3) and (2,0) are fixed and (1,1)
            // is not.
            const bool fixed = r < m.FixedRows || c < m.FixedCols;
            item->setBackground(ToQColor(fixed ? m.FixedBackColor : m.BackColor));
          }
        // A width of zero or less leaves the column as it is.
        for (int c = 0; c < m.Cols(); ++c)
          if (m.ColWidth(c) > 0) w->setColumnWidth(c, Pixels(m.ColWidth(c)));
      }
      // Must follow the change of row and column counts, or a cell just added could not become
      // current.
      if (w->currentRow() != m.Row() || w->currentColumn() != m.Col()) w->setCurrentCell(m.Row(), m.Col());
      const QFont font = ToQFont(m.Font);
      if (w->font() != font) w->setFont(font);
      SetColours(w, QPalette::Base, m.BackColor, QPalette::Text, m.ForeColor);
      Place(w, m);
    });
    return w;
  }

  QWidget* BindPicture(PictureBox& m, bool onScreen) {
    // An off-screen rendering leaves the model's text metrics as they are.
    if (onScreen) m.SetTextMetrics(kQtMetrics);
    auto* w = new PictureWidget(ParentFor(m));
    widgets_[&m] = w;
    bindings_.push_back([this, w, &m] {
      w->Sync(m);
      Place(w, m);
    });
    return w;
  }

  void BindTimer(Timer& m) {
    // Must be a child of this widget, because Detach finds the timers to stop among its children.
    auto* t = new QTimer(this);
    QObject::connect(t, &QTimer::timeout, this, Forward([&m] { m.Tick(); }));
    bindings_.push_back([t, &m, generation = ~0u]() mutable {
      if (!m.Running()) {
        t->stop();
        return;
      }
      // Restarting a running timer begins its interval anew. With an interval of 1000 ms and a
      // sync every 200 ms, an unconditional start would keep it from ever firing.
      if (generation != m.Generation() || !t->isActive() || t->interval() != m.Interval()) {
        generation = m.Generation();
        t->start(m.Interval());
      }
    });
  }

  void BindMenu(Menu& m) {
    // Made with the first menu; LayOut reserves no room while it is null.
    if (!menuBar_) menuBar_ = new QMenuBar(this);
    QMenu* menu = menuBar_->addMenu(ToQString(m.Caption));
    bindings_.push_back([menu, &m] {
      menu->setTitle(ToQString(m.Caption));
      menu->menuAction()->setVisible(m.Visible);
      menu->setEnabled(m.Enabled);
    });
    // The items are taken once; later syncs update these actions but add none.
    for (MenuItem* item : form_->ItemsOf(m)) {
      QAction* a = item->IsSeparator() ? menu->addSeparator() : menu->addAction(ToQString(item->Caption));
      a->setShortcutContext(Qt::WindowShortcut);
      addAction(a);  // shortcuts work while the menu is closed
      QObject::connect(a, &QAction::triggered, this, Forward([item] { item->Click(); }));
      bindings_.push_back([a, item] {
        if (!item->IsSeparator()) a->setText(ToQString(item->Caption));
        a->setShortcut(ToKeySequence(item->Shortcut));
        a->setVisible(item->Visible);
        a->setEnabled(item->Enabled);
        // Qt toggles a checkable action when it is chosen; the sync after the event puts back the
        // mark the model wants.
        a->setCheckable(item->Checked);
        a->setChecked(item->Checked);
      });
    }
  }

  void ApplyWindowFlags() {
    // Needs an attached form; Sync checks that before calling.
    const Form& f = *form_;
    Qt::WindowFlags flags = Qt::Window;
    // Qt::Tool windows normally get no taskbar entry.
    if (!f.ShowInTaskbar) flags = Qt::Tool;
    if (f.BorderStyle == FormBorder::None) {
      flags |= Qt::FramelessWindowHint;
    } else {
      // CustomizeWindowHint switches off the default decorations, so only the buttons added below
      // are requested.
      flags |= Qt::CustomizeWindowHint | Qt::WindowTitleHint;
      if (f.ControlBox) flags |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
      if (f.ControlBox && f.MinButton) flags |= Qt::WindowMinimizeButtonHint;
      if (f.ControlBox && f.MaxButton) flags |= Qt::WindowMaximizeButtonHint;
    }
    if (flags == windowFlags()) return;
    // setWindowFlags hides the window, so one that was visible has to be shown again.
    const bool shown = isVisible();
    setWindowFlags(flags);
    if (shown) show();
  }

  Form* form_;
  std::function<void()> afterEvent_;
  QWidget* client_ = nullptr;
  QMenuBar* menuBar_ = nullptr;
  // Lookup for containers and focus; timers and menus are not in it. The widgets belong to their
  // Qt parents.
  std::map<const Control*, QWidget*> widgets_;
  std::vector<std::function<void()>> bindings_;
  std::string icon_;
  // Starts at 0, so a request made before the widget existed is still carried out by the first
  // sync.
  unsigned focusRequests_ = 0;
  bool syncing_ = false;
  bool closingFromModel_ = false;
};

struct QtDesktop::Impl {
  QObject context;  // deferred calls die with the view
  Desktop* desktop = nullptr;
  // Owns the widgets. A hidden form keeps its entry; Drop and the destructor end it.
  std::map<const Form*, FormWidget*> forms;
  bool quitting = false;

  void Drop(const Form& form) {
    auto it = forms.find(&form);
    if (it == forms.end()) return;
    FormWidget* w = it->second;
    // Erased first, so nothing set off by the closing finds the widget again. A second Drop for
    // the same form, as on unload and then destruction, does nothing.
    forms.erase(it);
    w->Detach();
    w->CloseFromModel();
    // Queued because Drop may run inside a signal of this widget, such as a button whose click
    // unloads its own form.
    w->deleteLater();
  }
  // Ends the event loop once (queued, so it also ends a loop that has not started yet).
  void Quit() {
    if (quitting) return;
    quitting = true;
    QMetaObject::invokeMethod(qApp, &QCoreApplication::quit, Qt::QueuedConnection);
  }
};

QtDesktop::QtDesktop(Desktop& desktop) : impl_(std::make_unique<Impl>()) {
  impl_->desktop = &desktop;
  desktop.SetScreen(PrimaryScreen());
  desktop.SetView(this);
  // The program ends when its windows say so (or when none is loaded any more), not when the last
  // widget happens to close between two windows.
  QApplication::setQuitOnLastWindowClosed(false);
}

QtDesktop::~QtDesktop() {
  for (auto& [form, w] : impl_->forms) {
    w->Detach();
    // Deleted at once, since no event loop may be left to carry out a deleteLater.
    delete w;
  }
  // Another view may have taken over the desktop meanwhile; it is left in place.
  if (impl_->desktop->View() == this) impl_->desktop->SetView(nullptr);
}

void QtDesktop::SyncAll() {
  // A copy: a sync never adds or removes forms, but stay safe against handlers that do.
  const auto forms = impl_->forms;
  // A form dropped during the loop is detached, and its deletion is queued, so its pointer in the
  // copy stays valid and Sync returns at once.
  for (auto& [form, w] : forms) w->Sync();
}

QWidget* QtDesktop::WidgetOf(const Form& form) const {
  auto it = impl_->forms.find(&form);
  return it == impl_->forms.end() ? nullptr : it->second;
}

void QtDesktop::FormShown(Form& form) {
  // A form without an entry gets a null one here, filled by the next line; a form shown again
  // after hiding reuses its widget.
  FormWidget*& w = impl_->forms[&form];
  if (!w) w = new FormWidget(form, [this] { SyncAll(); }, true);
  w->Sync();
  w->show();
  if (QGuiApplication::platformName() != QLatin1String("offscreen")) {
    w->raise();
    w->activateWindow();
  }
}

void QtDesktop::FormHidden(Form& form) {
  if (FormWidget* w = static_cast<FormWidget*>(WidgetOf(form))) w->hide();
}

void QtDesktop::FormUnloaded(Form& form) {
  impl_->Drop(form);
  bool anyLoaded = false;
  for (const Form* f : impl_->desktop->Forms()) anyLoaded = anyLoaded || f->Loaded();
  // Checked again after the event that unloaded it: a handler may unload one window and show the next.
  if (!anyLoaded) QTimer::singleShot(0, &impl_->context, [this] {
    for (const Form* f : impl_->desktop->Forms())
      if (f->Loaded()) return;
    impl_->Quit();
  });
}

void QtDesktop::FormRefresh(Form& form) {
  if (FormWidget* w = static_cast<FormWidget*>(WidgetOf(form))) {
    w->Sync();
    // Posted events (showing, layout) and an immediate paint, but no timers and no input: the caller
    // may be in the middle of a long loop that nothing else may interrupt.
    QCoreApplication::sendPostedEvents();
    // Paints before returning; update() would only queue the painting until the caller's loop is
    // over.
    w->repaint();
  }
}

void QtDesktop::FormDestroyed(Form& form) { impl_->Drop(form); }

// Takes the first entry again each time, because Drop erases it. The windows close without asking
// the models to unload.
void QtDesktop::ProgramEnded() {
  while (!impl_->forms.empty()) impl_->Drop(*impl_->forms.begin()->first);
  impl_->Quit();
}

QImage RenderForm(Form& form) {
  if (auto* view = dynamic_cast<QtDesktop*>(form.GetDesktop().View()))
    if (auto* w = static_cast<FormWidget*>(view->WidgetOf(form))) {
      // Brings changes made since the last event into the picture.
      w->Sync();
      return w->grab().toImage();
    }
  FormWidget w(form, nullptr, false);
  // The constructor has already synced. Detaching stops the timers that sync may have started and
  // keeps events during the grab away from the model.
  w.Detach();
  return w.grab().toImage();
}

bool SaveFormPng(Form& form, const std::string& path) {
  return RenderForm(form).save(ToQString(path), "PNG");
}

}  // namespace deriza
