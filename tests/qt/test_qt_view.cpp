// The Qt rendering, offscreen: one form with a control of each kind and a picture box with Japanese
// text, saved as a PNG; picture replay with XOR and dotted lines; events forwarded to the models.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QFontInfo>
#include <QFontMetrics>
#include <QLabel>
#include <QLinearGradient>
#include <QListWidget>
#include <QMessageBox>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QSet>
#include <cmath>
#include <filesystem>
#include <limits>
#include <memory>

#include "platform/qt/qt_view.h"

namespace deriza {
namespace {

// One application for the whole test program, gone before the program's static objects.
class QtEnvironment final : public ::testing::Environment {
 public:
  void SetUp() override { app_ = std::make_unique<QApplication>(argc_, argv_); }
  void TearDown() override { app_.reset(); }

 private:
  int argc_ = 1;
  char name_[13] = "test_qt_view";
  char* argv_[2] = {name_, nullptr};
  std::unique_ptr<QApplication> app_;
};
const auto* const kQtEnvironment = ::testing::AddGlobalTestEnvironment(new QtEnvironment);

// A picture face made here, so the test needs no artwork.
std::string FacePicture() {
  const std::string path = "test_face.png";
  QImage face(206, 53, QImage::Format_RGB32);
  QPainter p(&face);
  QLinearGradient g(0, 0, 206, 0);
  g.setColorAt(0, QColor(20, 60, 160));
  g.setColorAt(1, QColor(120, 200, 255));
  p.fillRect(face.rect(), g);
  p.setPen(Qt::white);
  p.setFont(QFont("IPAPGothic", 20, QFont::Bold));
  p.drawText(face.rect(), Qt::AlignCenter, QString::fromUtf8("分析チャート"));
  p.end();
  face.save(QString::fromStdString(path));
  return path;
}

class frmAll : public Form {
 public:
  explicit frmAll(Desktop& d) : Form(d, "frmAll") {
    Caption = "日経２２５オプションテオラン";
    Width = 9600, Height = 7200;
    BackColor = Rgb(192, 255, 192);
    const deriza::Font gothic{"ＭＳ ゴシック", 14.25, true};

    Label1(0).Move(240, 240, 1500, 375);
    Label1(0).Caption = "日経平均";
    Label1(0).Alignment = Alignment::Right;
    Label1(0).Font = gothic;
    Label1(0).BackColor = BackColor;
    Label1(1).Move(1900, 240, 3000, 375);
    Label1(1).Caption = "2021年01月22日付終値";
    Label1(1).Alignment = Alignment::Center;
    Label1(1).Font = gothic;
    Label1(1).BackColor = Rgb(255, 255, 0);
    Label1(1).ToolTipText = "手入力で変更出来ます。";
    Label1(2).Move(5100, 240, 2400, 285);
    Label1(2).Caption = "警告　接近しすぎ";
    Label1(2).ForeColor = Rgb(255, 0, 0);
    Label1(2).BackColor = Rgb(255, 255, 0);
    Label1(2).Font = {"ＭＳ ゴシック", 11.25, true};

    Text1.Move(240, 780, 1545, 375);
    Text1.Text = "28000";
    Text1.Alignment = Alignment::Center;
    Text1.Font = gothic;
    Command1.Move(1900, 780, 1545, 375);
    Command1.Caption = "手動算出";
    Command1.BackColor = Rgb(192, 255, 255);
    Command1.Font = {"ＭＳ Ｐゴシック", 12, true};
    Command1.ToolTipText = "再計算します。";
    Command2.Move(3600, 720, 3150, 885);
    Command2.Picture = FacePicture();
    Command2.BackColor = Rgb(255, 255, 255);

    Image1.Move(6900, 720, 2400, 885);
    Image1.Picture = FacePicture();
    Image1.Stretch = true;
    Label2.Move(7000, 1700, 2300, 400);
    Label2.Caption = "企画・制作";
    Label2.Transparent = true;
    Label2.ForeColor = Rgb(128, 255, 128);
    Label2.Font = {"ＭＳ ゴシック", 12, true};

    Frame1.Move(240, 1320, 3300, 1400);
    Frame1.Caption = "設定";
    Frame1.BackColor = BackColor;
    chkKasane.Container = &Frame1;
    chkKasane.Move(120, 360, 3000, 300);
    chkKasane.Caption = "重ね書き";
    chkKasane.Value = 1;
    chkKasane.BackColor = BackColor;
    txtDrv.Container = &Frame1;
    txtDrv.Move(120, 780, 3000, 375);
    txtDrv.Text = "/data/kabuka/";
    txtDrv.Font = {"ＭＳ ゴシック", 11.25, false};

    lstDate.Move(3700, 1800, 1800, 1800);
    for (const char* s : {"20210118", "20210119", "20210120", "20210121", "20210122"}) lstDate.AddItem(s);
    lstDate.SetListIndex(4);

    grdSht.Move(240, 2880, 5200, 1500);
    grdSht.SetRows(6);
    grdSht.SetCols(4);
    const char* heads[] = {"", "コード", "銘柄名", "終値"};
    for (int c = 0; c < 4; ++c) grdSht.SetTextMatrix(0, c, heads[c]);
    grdSht.SetTextMatrix(1, 1, " 1301");
    grdSht.SetTextMatrix(1, 2, "極洋");
    grdSht.SetTextMatrix(1, 3, " 3015");
    grdSht.SetColWidth(0, 300);

    txtBcond.Move(240, 4500, 5200, 1200);
    txtBcond.MultiLine = true;
    txtBcond.Text = "この銘柄に対するお告げはありません。\r\n（この株価分析ソフトは対応しておりません。）\r\n\r\n";
    txtBcond.Font = {"ＭＳ ゴシック", 10.5, false};

    picOtsuge.Move(5700, 2400, 1800, 3300);
    picOtsuge.SetBackColor(Palette16(9));

    dmenu.Caption = "データ処理(&1)";
    const char* items[] = {"銘柄管理(&0)", "環境設定(&8)", "-", "終了(&9)"};
    const ShortcutKey keys[] = {ShortcutKey::F1, ShortcutKey::F9, ShortcutKey::None, ShortcutKey::CtrlQ};
    for (int i = 0; i < 4; ++i) {
      datamenu(i).Caption = items[i];
      datamenu(i).Shortcut = keys[i];
    }
  }
  ControlArray<Label, 3> Label1{*this, "Label1"};
  TextBox Text1{*this, "Text1"};
  CommandButton Command1{*this, "Command1"};
  CommandButton Command2{*this, "Command2"};
  Image Image1{*this, "Image1"};
  Label Label2{*this, "Label2"};
  Frame Frame1{*this, "Frame1"};
  CheckBox chkKasane{*this, "chkKasane"};
  TextBox txtDrv{*this, "txtDrv"};
  ListBox lstDate{*this, "lstDate"};
  Grid grdSht{*this, "grdSht"};
  TextBox txtBcond{*this, "txtBcond"};
  PictureBox picOtsuge{*this, "picOtsuge"};
  Timer Timer1{*this, "Timer1"};
  Menu dmenu{*this, "dmenu"};
  ControlArray<MenuItem, 4> datamenu{*this, "datamenu", dmenu};

  // The trend-score gauge: a filled bar to the score and the score printed on it.
  void DrawGauge(int score) {
    picOtsuge.Cls();
    picOtsuge.Scale(0, 100, 100, 0);
    picOtsuge.FilledBox(0, 0, 100, score, Palette16(14));
    picOtsuge.ForeColor = Palette16(0);
    picOtsuge.Font = {"ＭＳ ゴシック", 12, true};
    picOtsuge.CurrentX = 10;
    picOtsuge.CurrentY = score;
    picOtsuge.Print(" " + std::to_string(score));
    picOtsuge.Print("お告げ度");
    picOtsuge.DrawStyle = DrawStyle::Dot;
    picOtsuge.Line(0, 50, 100, 50, Palette16(4));
    picOtsuge.DrawStyle = DrawStyle::Solid;
    picOtsuge.Circle(50, 80, 10, Palette16(13));
  }
};

using QtViewTest = ::testing::Test;

int DistinctColours(const QImage& image) {
  QSet<QRgb> colours;
  for (int y = 0; y < image.height(); y += 2)
    for (int x = 0; x < image.width(); x += 2) colours.insert(image.pixel(x, y));
  return static_cast<int>(colours.size());
}

TEST_F(QtViewTest, FormOfEveryControlRendersToPng) {
  Desktop desktop;
  frmAll form(desktop);
  form.DrawGauge(57);
  const std::string path = "test_form.png";
  std::filesystem::remove(path);
  ASSERT_TRUE(SaveFormPng(form, path));
  QImage png(QString::fromStdString(path));
  ASSERT_FALSE(png.isNull());
  EXPECT_EQ(png.width(), 640);
  EXPECT_EQ(png.height(), 480);
  EXPECT_GT(DistinctColours(png), 50) << "a blank picture";
  // The form's back colour, and the gauge drawn in the picture box.
  int formBack = 0;
  for (int y = 0; y < png.height(); ++y) formBack += QColor(png.pixel(630, y)) == QColor(192, 255, 192);
  EXPECT_GT(formBack, 300) << "the form's back colour along its right edge";
  const QImage gauge = RenderPicture(form.picOtsuge);
  EXPECT_EQ(QColor(gauge.pixel(5, gauge.height() - 3)), QColor(255, 255, 0)) << "the bar";
  EXPECT_EQ(QColor(gauge.pixel(5, 3)), QColor(0, 0, 255)) << "above the bar: the back colour";
  // The printed Japanese text leaves dark pixels where boxes would not: at least some black text.
  int black = 0;
  for (int y = 0; y < gauge.height(); ++y)
    for (int x = 0; x < gauge.width(); ++x) black += qGray(gauge.pixel(x, y)) < 60;
  EXPECT_GT(black, 40);
  // Japanese comes from a font that has the glyphs, not from boxes of a stand-in.
  for (const char* name : {"ＭＳ ゴシック", "ＭＳ Ｐゴシック"}) {
    const QFont font(FontFamilyFor(name));
    EXPECT_TRUE(QFontInfo(font).exactMatch()) << name << " is shown in " << QFontInfo(font).family().toStdString();
    EXPECT_TRUE(QFontMetrics(font).inFontUcs4(U'告')) << name;
  }
}

TEST_F(QtViewTest, XorTwiceRestoresAndDotsLeaveGaps) {
  Desktop desktop;
  Form form(desktop, "frmChart");
  PictureBox pic(form, "PicChart");
  pic.Move(0, 0, 200 * 15, 100 * 15);
  pic.SetBackColor(Palette16(1));
  pic.Scale(0, 630, 700, 430);
  pic.FilledBox(100, 600, 300, 500, Palette16(12));
  pic.Box(350, 600, 450, 450, Palette16(14));
  const QImage before = RenderPicture(pic);

  pic.DrawMode = DrawMode::Xor;
  for (int k = 0; k < 2; ++k) {
    pic.Line(150, 630, 150, 430, Palette16(10));
    pic.Line(0, 550, 700, 550, Palette16(10));
    pic.Box(120, 620, 380, 470, Palette16(11));
    pic.FilledBox(400, 560, 500, 520, Palette16(13));
    pic.Circle(350, 530, 40, Palette16(7));
    if (k == 0) {
      EXPECT_NE(RenderPicture(pic), before) << "the first pass changes the picture";
    }
  }
  EXPECT_EQ(RenderPicture(pic), before) << "the second pass restores every pixel";

  // An undefined value draws nothing; a huge one runs to the edge and is cut off there.
  pic.DrawMode = DrawMode::Copy;
  pic.Line(std::nan(""), 550, 700, 550, Palette16(15));
  pic.Circle(350, 530, std::numeric_limits<double>::infinity(), Palette16(15));
  EXPECT_EQ(RenderPicture(pic), before);
  pic.Line(0, 550, 1e30, 550, Palette16(15));
  const QImage cut = RenderPicture(pic);
  const int row = static_cast<int>(std::lround((630 - 550) * pic.ClientHeightPixels() / 200.0));
  EXPECT_EQ(QColor(cut.pixel(cut.width() - 1, row)), QColor(255, 255, 255));

  // A dotted line leaves gaps of the back colour; a solid one does not.
  pic.Cls();
  pic.DrawMode = DrawMode::Copy;
  pic.DrawStyle = DrawStyle::Dot;
  pic.Line(0, 600, 700, 600, Palette16(15));
  pic.DrawStyle = DrawStyle::Solid;
  pic.Line(0, 500, 700, 500, Palette16(15));
  const QImage lines = RenderPicture(pic);
  auto whiteAlong = [&](double y) {
    const int py = static_cast<int>(std::lround((630 - y) * pic.ClientHeightPixels() / 200.0));
    int white = 0;
    for (int x = 0; x < lines.width(); ++x) white += QColor(lines.pixel(x, py)) == QColor(255, 255, 255);
    return white;
  };
  EXPECT_EQ(whiteAlong(500), lines.width());
  EXPECT_GT(whiteAlong(600), lines.width() / 4);
  EXPECT_LT(whiteAlong(600), lines.width() * 3 / 4);
}

TEST_F(QtViewTest, EventsReachTheModelsAndChangesReachTheScreen) {
  Desktop desktop;
  QtDesktop view(desktop);
  EXPECT_EQ(desktop.GetScreen().Width, 800 * 15) << "the offscreen screen";
  frmAll form(desktop);
  std::vector<int> menuChoices;
  int ticks = 0;
  bool keepOpen = true;
  std::vector<UnloadMode> closes;
  form.Command1.OnClick = [&] { form.Label1(1).Caption = "手動算出値"; };
  form.datamenu.OnClick([&](int i) { menuChoices.push_back(i); });
  form.Timer1.SetInterval(5);
  form.Timer1.OnTimer = [&] {
    if (++ticks == 2) form.Timer1.SetEnabled(false);
  };
  form.OnQueryUnload = [&](bool& cancel, UnloadMode mode) {
    closes.push_back(mode);
    cancel = keepOpen;
  };
  form.Show();
  QWidget* top = view.WidgetOf(form);
  ASSERT_NE(top, nullptr);
  EXPECT_EQ(top->windowTitle(), QString::fromUtf8("日経２２５オプションテオラン"));

  // A click runs the handler, and the changed caption is on the screen right after it.
  QPushButton* button = nullptr;
  for (QPushButton* b : top->findChildren<QPushButton*>())
    if (b->text() == QString::fromUtf8("手動算出")) button = b;
  ASSERT_NE(button, nullptr);
  EXPECT_EQ(button->toolTip(), QString::fromUtf8("再計算します。"));
  button->click();
  bool shown = false;
  for (QLabel* l : top->findChildren<QLabel*>()) shown = shown || l->text() == QString::fromUtf8("手動算出値");
  EXPECT_TRUE(shown);

  // Menu shortcuts: F9 is item 1; the separator has none.
  for (QAction* a : top->findChildren<QAction*>())
    if (a->shortcut() == QKeySequence(Qt::Key_F9) || a->shortcut() == QKeySequence(Qt::CTRL | Qt::Key_Q)) a->trigger();
  EXPECT_EQ(menuChoices, (std::vector<int>{1, 3}));

  // A selection in the list reaches the model.
  auto* list = top->findChild<QListWidget*>();
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(list->currentRow(), 4);
  list->setCurrentRow(1);
  EXPECT_EQ(form.lstDate.ListIndex(), 1);

  // The timer ticks through QTimer until its handler stops it.
  QElapsedTimer clock;
  clock.start();
  while (ticks < 2 && clock.elapsed() < 3000) QApplication::processEvents(QEventLoop::AllEvents, 20);
  EXPECT_EQ(ticks, 2);

  // Closing asks the model: refused, the window stays; accepted, it goes.
  top->close();
  EXPECT_TRUE(form.Loaded());
  EXPECT_EQ(view.WidgetOf(form), top);
  keepOpen = false;
  top->close();
  EXPECT_FALSE(form.Loaded());
  EXPECT_EQ(view.WidgetOf(form), nullptr);
  EXPECT_EQ(closes, (std::vector<UnloadMode>{UnloadMode::ControlMenu, UnloadMode::ControlMenu}));
  QApplication::processEvents();
}

// What a window manager is told about a window: the buttons it may show and whether the user may size
// it. Only a sizable border lets the size change; every other window is fixed (minimum = maximum).
TEST_F(QtViewTest, BorderAndButtonsReachTheWindowManagerAsFlagsAndSizeLimits) {
  struct Case {
    const char* Name;
    FormBorder Border;
    bool ControlBox, MinButton, MaxButton, ShowInTaskbar;
    Qt::WindowFlags Present, Absent;
    bool Fixed;
  } cases[] = {
      {"fixed, no maximise", FormBorder::FixedSingle, true, true, false, true,
       Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint | Qt::WindowTitleHint,
       Qt::WindowMaximizeButtonHint | Qt::FramelessWindowHint, true},
      {"fixed, no control box", FormBorder::FixedSingle, false, true, false, true,
       Qt::WindowTitleHint | Qt::CustomizeWindowHint,
       Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint | Qt::WindowCloseButtonHint |
           Qt::WindowSystemMenuHint,
       true},
      {"fixed dialog", FormBorder::FixedDialog, true, false, false, true, Qt::WindowCloseButtonHint,
       Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint, true},
      {"no border, not in the task bar", FormBorder::None, false, false, false, false, Qt::FramelessWindowHint,
       Qt::WindowTitleHint, true},
      {"sizable", FormBorder::Sizable, true, true, true, true,
       Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint | Qt::WindowCloseButtonHint, Qt::WindowFlags(),
       false},
  };
  for (const Case& c : cases) {
    Desktop desktop;
    QtDesktop view(desktop);
    frmAll form(desktop);
    form.BorderStyle = c.Border;
    form.ControlBox = c.ControlBox;
    form.MinButton = c.MinButton;
    form.MaxButton = c.MaxButton;
    form.ShowInTaskbar = c.ShowInTaskbar;
    form.Show();
    QWidget* w = view.WidgetOf(form);
    ASSERT_NE(w, nullptr) << c.Name;
    const Qt::WindowFlags flags = w->windowFlags();
    EXPECT_EQ(flags & c.Present, c.Present) << c.Name;
    EXPECT_EQ(flags & c.Absent, Qt::WindowFlags()) << c.Name;
    EXPECT_EQ(flags & Qt::WindowType_Mask, c.ShowInTaskbar ? Qt::Window : Qt::Tool) << c.Name;
    const QSize size(640, 480);
    EXPECT_EQ(w->size(), size) << c.Name;
    if (c.Fixed) {
      EXPECT_EQ(w->minimumSize(), size) << c.Name;
      EXPECT_EQ(w->maximumSize(), size) << c.Name;
      // A window whose model changes its size (the growing start-up window) stays fixed at the new size.
      form.Width = 12000;
      view.SyncAll();
      EXPECT_EQ(w->minimumSize(), QSize(800, 480)) << c.Name;
      EXPECT_EQ(w->maximumSize(), QSize(800, 480)) << c.Name;
    } else {
      EXPECT_EQ(w->minimumSize(), QSize(0, 0)) << c.Name;
      EXPECT_EQ(w->maximumSize(), QSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX)) << c.Name;
      // Made larger by the user, the window shows its back colour to the new edges.
      w->resize(900, 700);
      const QImage shown = w->grab().toImage();
      EXPECT_EQ(shown.pixelColor(890, 690), QColor(192, 255, 192)) << c.Name;
    }
  }
}

TEST_F(QtViewTest, WindowsGoWithTheirModelsAndWithTheEnd) {
  Desktop desktop;
  QtDesktop view(desktop);
  auto option = std::make_unique<frmAll>(desktop);
  frmAll main(desktop);
  option->DrawGauge(20);
  option->Show();
  main.Show();
  ASSERT_NE(view.WidgetOf(*option), nullptr);
  // A window object that goes away takes its widgets along, shown or not.
  option.reset();
  QApplication::processEvents();
  EXPECT_NE(view.WidgetOf(main), nullptr);
  // Ending the program closes every window without asking.
  bool asked = false;
  main.OnQueryUnload = [&](bool&, UnloadMode) { asked = true; };
  main.datamenu(3).OnClick = [&] { desktop.End(); };
  main.PressShortcut(ShortcutKey::CtrlQ);
  EXPECT_FALSE(asked);
  EXPECT_FALSE(main.Loaded());
  EXPECT_EQ(view.WidgetOf(main), nullptr);
  QApplication::processEvents();
}

// A message box stays on its screen with its OK button whatever its text: a text that fits shows as it
// is, a folder of 4261 characters is shortened, a sentence is wrapped, and the box never wraps the lines
// it was given again.
TEST_F(QtViewTest, MessageBoxesStayOnTheScreen) {
  const std::string folder = "/" + std::string(4259, 'k') + "/";
  std::string notFound = "次のデータに問題があります。";
  for (const char* file : {"holidays", "d1/d1004", "w1/w1004"})
    notFound += "\r\n\r\nファイルが見つかりません：" + folder + file + "\r\n表示できない項目：SQ日までの日数";
  std::string many;
  for (int i = 0; i < 100; ++i)
    many += "ファイルが見つかりません：/data/d1/d" + std::to_string(1300 + i) + "\r\n";
  const struct {
    const char* Name;
    std::string Text;
    bool AsItIs;
  } cases[] = {
      {"short", "銘柄を選択して下さい", true},
      {"program",
       "プログラム「QzChart」を起動できません。\r\nPATH の通ったフォルダーにあるか確かめてください。", true},
      {"damaged",
       "ファイルのデータが壊れています：/home/yamada/Mirvane/kabuka-data/2024/d1/d1004\r\n"
       "3本目ほか11本の足のデータが正しくないため、データのない足として扱います。",
       false},
      {"not_found", notFound, false},
      {"many", many, false},
  };
  for (const auto& c : cases) {
    const std::unique_ptr<QMessageBox> box = MakeMessageBox(c.Text, "Mirvane", MsgBoxStyle::Critical);
    box->show();
    QApplication::processEvents();
    box->grab().save(QString::fromLatin1("message_box_%1.png").arg(QLatin1String(c.Name)));
    const QRect screen = box->screen()->availableGeometry();
    EXPECT_TRUE(screen.contains(box->frameGeometry())) << c.Name;
    auto* ok = box->findChild<QPushButton*>();
    ASSERT_NE(ok, nullptr);
    EXPECT_TRUE(screen.contains(QRect(ok->mapToGlobal(QPoint(0, 0)), ok->size()))) << c.Name;

    auto* label = box->findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
    ASSERT_NE(label, nullptr);
    const QString shown = label->text();
    QString text = QString::fromStdString(c.Text);
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    if (c.AsItIs) {
      EXPECT_EQ(shown, text) << c.Name;
    }
    // Every line fits the label, so the label is as high as its lines: none wrapped again.
    const QStringList lines = shown.split(QLatin1Char('\n'));
    const QFontMetricsF metrics(label->font());
    for (const QString& line : lines) EXPECT_LE(metrics.horizontalAdvance(line), label->width()) << c.Name;
    EXPECT_LE(label->height(), (lines.size() + 1) * metrics.lineSpacing()) << c.Name;
  }
}

}  // namespace
}  // namespace deriza
