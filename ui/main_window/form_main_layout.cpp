// The main window's layout: every place and size in twips, frames' children relative to the
// frame's own top-left corner, its caption included.
#include <QAction>
#include <QActionGroup>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QScrollBar>

#include "platform/glyphs/font_substitution.h"
#include "ui/main_window/form_main.h"
#include "ui/widgets/rectangle_shape.h"
#include "ui/widgets/twips_layout.h"

namespace zenbrio {

namespace {

QFont gothic12() {
  return windowFont(MsGothic, 12);
}

// Returns the widget with its own type, so a control can be created, named and stored in one
// expression.
template <typename Widget>
Widget* named(Widget* widget, const char* name) {
  widget->setObjectName(QString::fromLatin1(name));
  return widget;
}

// The font is set on each label because the window's own font is the proportional MsPGothic, while
// these labels use the fixed-pitch MsGothic.
QLabel* gothicLabel(QWidget* parent, const char* name, const QString& text, int left, int top,
                    int width, int height) {
  QLabel* label = named(new QLabel(text, parent), name);
  label->setFont(gothic12());
  placeTwips(label, left, top, width, height);
  return label;
}

QGroupBox* frame(QWidget* parent, const char* name, const QString& caption, int left, int top,
                 int width, int height) {
  QGroupBox* box = named(new QGroupBox(caption, parent), name);
  setBackground(box, LightYellow);
  placeTwips(box, left, top, width, height);
  return box;
}

QPushButton* button(QWidget* parent, const char* name, const QString& caption, int left, int top,
                    int width, int height) {
  QPushButton* push = named(new QPushButton(caption, parent), name);
  // Enter is left to the button that is made the default, which the constructor does for
  // CommandConvert alone.
  push->setAutoDefault(false);
  placeTwips(push, left, top, width, height);
  return push;
}

}  // namespace

// Runs before the constructor connects any signal, so the starting values set here reach no
// handler. The focus order comes last because it needs the finished controls. The title is a
// placeholder that DispMode replaces before the user starts work.
void FormMain::buildLayout() {
  setObjectName(QStringLiteral("FormMain"));
  setWindowTitle(QStringLiteral("Form1"));
  setFont(windowFont(MsPGothic, 12));
  auto* client = new QWidget(this);
  client->setObjectName(QStringLiteral("FormMainClient"));
  setBackground(client, LightYellow);
  setCentralWidget(client);
  buildPictureArea(client);
  buildCharSetFrame(client);
  buildImageFrame(client);
  buildMenus();
  setFocusOrder();
}

void FormMain::buildCharSetFrame(QWidget* client) {
  // The frame ends at 120 + 3615 = 3735, which leaves 105 twips above the image frame at 3840.
  QGroupBox* f =
      frame(client, "FrameCharSetting", QStringLiteral("文字種類選択"), 120, 120, 3015, 3615);
  gothicLabel(f, "Label4", QStringLiteral("第一水準漢字＋"), 240, 360, 1800, 240);
  // Row k becomes CheckChar[k], the box of group k. Swapping rows would put a caption on another
  // group's box, and a larger GroupCount needs a further row here. The tops step by 240, the
  // height of a box, so the rows touch without overlapping.
  const struct {
    const char* caption;
    int top;
    int width;
  } checks[GroupCount] = {{"全角英文字", 720, 1695},    {"全角数字", 960, 1695},
                          {"全角ひらがな", 1200, 1935}, {"全角カタカナ", 1440, 1935},
                          {"ギリシア文字", 1680, 2055}, {"ロシア文字", 1920, 1695},
                          {"第二水準漢字", 2160, 1935}};
  for (std::size_t k = 0; k < GroupCount; ++k) {
    QCheckBox* box = new QCheckBox(QString::fromUtf8(checks[k].caption), f);
    box->setObjectName(QStringLiteral("CheckChar%1").arg(k));
    box->setFont(gothic12());
    setBackground(box, LightYellow);
    box->setBackgroundRole(QPalette::Window);  // buttons fill with the button colour otherwise
    placeTwips(box, 480, checks[k].top, checks[k].width, 240);
    CheckChar[k] = box;
  }
  CommandCharSet =
      button(f, "CommandCharSet", QStringLiteral("文字種類決定"), 240, 2520, 2535, 375);
  CommandCheckDB =
      button(f, "CommandCheckDB", QStringLiteral("文字種類データ検索"), 240, 3000, 2535, 375);
}

void FormMain::buildImageFrame(QWidget* client) {
  // Everything built below is a child of this frame, so DispMode shows or hides it all through
  // FrameImage.
  QGroupBox* f = FrameImage =
      frame(client, "FrameImage", QStringLiteral("画像情報"), 120, 3840, 3015, 4695);
  // Places add up through nested frames: LabelWidth at (240, 360) in this frame lies at 120 + 120
  // + 240 = 480 and 3840 + 360 + 360 = 4560 in the client area.
  QGroupBox* original = frame(f, "Frame1", QStringLiteral("元画像"), 120, 360, 2775, 975);
  LabelWidth = gothicLabel(original, "LabelWidth", QStringLiteral("画像幅(pixel)：0000"), 240, 360,
                           2280, 240);
  LabelHeight = gothicLabel(original, "LabelHeight", QStringLiteral("画像高(pixel)：0000"), 240,
                            600, 2280, 240);
  gothicLabel(f, "Label2", QStringLiteral("目　標："), 240, 1560, 960, 240);
  // The starting target is 10 characters a line; CalcCharArea reads the target from this box.
  TextNumChar = named(new QLineEdit(QStringLiteral("10"), f), "TextNumChar");
  TextNumChar->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  placeTwips(TextNumChar, 1200, 1560, 495, 360);
  gothicLabel(f, "Label5", QStringLiteral("文字／行"), 1800, 1560, 960, 240);
  LabelNumChar =
      gothicLabel(f, "LabelNumChar", QStringLiteral("文字数：　30　行"), 240, 2040, 1920, 240);
  LabelNumLine =
      gothicLabel(f, "LabelNumLine", QStringLiteral("行　数：　30　行"), 240, 2280, 1920, 240);
  LabelUseWidth =
      gothicLabel(f, "LabelUseWidth", QStringLiteral("有効幅(pixel)：0000"), 240, 2640, 2280, 240);
  LabelUseHeight =
      gothicLabel(f, "LabelUseHeight", QStringLiteral("有効高(pixel)：0000"), 240, 2880, 2280, 240);
  gothicLabel(f, "Label1", QStringLiteral("明るさ"), 240, 3240, 720, 240);
  LabelBright = gothicLabel(f, "LabelBright", QStringLiteral("[**]"), 1200, 3240, 480, 240);
  gothicLabel(f, "Label6", QStringLiteral("暗"), 120, 3600, 240, 240);
  HScrollBright = named(new QScrollBar(Qt::Horizontal, f), "HScrollBright");
  // The middle value 50 is also what DispMode sets on entering mode 2, so the two should change
  // together.
  HScrollBright->setRange(0, 100);
  HScrollBright->setValue(50);
  HScrollBright->setSingleStep(1);
  // Equal to the single step, so a click beside the thumb also moves the value by one.
  HScrollBright->setPageStep(1);
  // The value changes when the thumb is released, not while it is dragged.
  HScrollBright->setTracking(false);
  // Scroll bars take no keyboard focus by default; without this the bar would drop out of the tab
  // order.
  HScrollBright->setFocusPolicy(Qt::StrongFocus);
  // Spans 360 to 2535, between the label that ends at 360 and the one that starts at 2640.
  placeTwips(HScrollBright, 360, 3600, 2175, 255);
  gothicLabel(f, "Label3", QStringLiteral("明"), 2640, 3600, 240, 240);
  CommandConvert = button(f, "CommandConvert", QStringLiteral("変換実行"), 360, 4080, 2175, 375);
}

void FormMain::buildPictureArea(QWidget* client) {
  // Drawing order from the bottom: the background square, the thumbnail, the marked area.
  auto* background = named(
      new RectangleShape(client, palette().color(QPalette::WindowText), 1, QColor(192, 255, 255)),
      "Shape1");
  // The bottom edge, 120 + 8415 = 8535, lines up with that of the image frame, 3840 + 4695.
  placeTwips(background, 3240, 120, 8415, 8415);
  Image1 = named(new QLabel(client), "Image1");
  // The picture is stretched to the label's size, so the label itself must be given the picture's
  // proportions to avoid distortion.
  Image1->setScaledContents(true);
  Image1->setFrameShape(QFrame::Box);
  Image1->setLineWidth(1);
  // Mouse events pass through to the widget beneath, as if the thumbnail were not there.
  Image1->setAttribute(Qt::WA_TransparentForMouseEvents);
  // FormMain::Load takes ImageSide from this width, so the label has to keep the full square until
  // then.
  placeTwips(Image1, 3240, 120, 8415, 8415);
  ShapeArea = named(new RectangleShape(client, QColor(255, 128, 128), 2), "ShapeArea");
  // Only a starting size: the area stays hidden until mode 2, and CalcCharArea marks the real one.
  placeTwips(ShapeArea, 3240, 120, 855, 1695);
}

void FormMain::buildMenus() {
  QMenu* file = menuBar()->addMenu(QStringLiteral("ファイル"));
  file->setObjectName(QStringLiteral("MenuFile"));
  MnCharReSetting =
      named(file->addAction(QStringLiteral("使用文字種類　再選択")), "MnCharReSetting");
  MnLoadPicture = named(file->addAction(QStringLiteral("画像データ読み込み")), "MnLoadPicture");
  MnDeletePicture = named(file->addAction(QStringLiteral("画像データクリア")), "MnDeletePicture");
  MnDeletePicture->setVisible(false);
  MnEnd = named(file->addAction(QStringLiteral("プログラム終了")), "MnEnd");
  buildFitMenu();
  QMenu* help = menuBar()->addMenu(QStringLiteral("ヘルプ"));
  help->setObjectName(QStringLiteral("MenuHelp"));
  MnVersion = named(help->addAction(QStringLiteral("バージョン情報")), "MnVersion");
}

// The way characters are chosen: by ink (the default at every start) or by shape; and the tone
// turned round for light text on a dark ground, off at every start. Not stored.
void FormMain::buildFitMenu() {
  QMenu* fit = menuBar()->addMenu(QStringLiteral("変換方式"));
  fit->setObjectName(QStringLiteral("MenuFit"));
  // An action group is exclusive by default, so checking one choice clears the other;
  // conversionRequest therefore needs to look at MnFitShape only.
  auto* choices = new QActionGroup(fit);
  MnFitStandard = named(choices->addAction(QStringLiteral("標準")), "MnFitStandard");
  MnFitShape = named(choices->addAction(QStringLiteral("形を合わせる")), "MnFitShape");
  // Done before the first choice is checked, since only a checkable action can show its mark.
  for (QAction* choice : choices->actions()) choice->setCheckable(true);
  MnFitStandard->setChecked(true);
  fit->addActions(choices->actions());
  fit->addSeparator();
  // Added to the menu and not to the group, so it switches independently of the two choices.
  MnInvert = named(fit->addAction(QStringLiteral("明暗を反転")), "MnInvert");
  MnInvert->setCheckable(true);
}

void FormMain::setFocusOrder() {
  // Tab skips disabled and hidden controls, so one order serves every mode. In mode 0 it goes from
  // CommandCharSet straight to CommandCheckDB; in mode 2 it visits TextNumChar, CommandConvert and
  // HScrollBright.
  QWidget* order[] = {CommandCharSet, TextNumChar,  CommandConvert, CommandCheckDB,
                      CheckChar[0],   CheckChar[1], CheckChar[2],   CheckChar[3],
                      CheckChar[4],   CheckChar[5], CheckChar[6],   HScrollBright};
  // Each call puts the second widget after the first, so the pairs are linked from front to back;
  // twelve controls give eleven pairs.
  for (std::size_t i = 0; i + 1 < std::size(order); ++i) setTabOrder(order[i], order[i + 1]);
}

}  // namespace zenbrio
