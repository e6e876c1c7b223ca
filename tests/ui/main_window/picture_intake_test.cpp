// The picture intake of the real main window: the open command, drops through the window's own
// drop routing, the characters-per-line box and the grid it shows.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QDragEnterEvent>
#include <QFile>
#include <QFileDialog>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMimeData>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <QTimer>
#include <QUrl>
#include <QWindow>

#include "core/picture/picture_intake.h"
#include "support/box_answerer.h"
#include "support/fixtures.h"
#include "support/main_window.h"
#include "ui/dialogs/file_dialog.h"
#include "ui/main_window/form_main.h"

namespace zenbrio {
namespace {

using test::BoxAnswerer;
using test::control;
using test::fixturePath;
using test::SeenBox;

// The data is handed over as a raw pointer, and deliverDrop() deletes it. An empty list gives data
// that names no file.
QMimeData* filesData(const QStringList& paths) {
  auto* data = new QMimeData;
  QList<QUrl> urls;
  for (const QString& path : paths) urls << QUrl::fromLocalFile(path);
  data->setUrls(urls);
  return data;
}

// A plain picture of a given size, written to the current folder.
QString writePicture(const char* name, int width, int height) {
  // One colour is enough, as the tests that use it look at sizes and grids, not at what the
  // picture shows.
  QImage picture(width, height, QImage::Format_RGB32);
  picture.fill(QColor(120, 80, 40));
  // With no format named, Qt takes it from the suffix of the file name.
  EXPECT_TRUE(picture.save(QString::fromUtf8(name)));
  return QDir::current().filePath(QString::fromUtf8(name));
}

// Everything a refused picture must leave as it was.
struct Shown {
  std::string pictureName;
  int workMode;
  int cellPixel, numChar, numLine;
  QString caption, width, height, box, numCharLabel, numLineLabel, useWidth, useHeight;
  QSize thumbnail, area;
  // The cache key of the thumbnail's pixmap. It changes when a new pixmap is set, so even loading
  // the same picture again would be noticed.
  qint64 pixmap;
  bool convert;
  bool operator==(const Shown&) const = default;
};

class PictureIntake : public ::testing::Test {
 protected:
  // The tests start in mode 1, where a picture may be taken but none is loaded yet.
  void SetUp() override {
    test::startUp(form);
    setMode(1);
  }

  // Writes the mode straight into the state, without the steps a user would take, so DispMode()
  // has to follow to bring the controls in line with it.
  void setMode(int mode) {
    form.state().WorkMode = static_cast<int16_t>(mode);
    form.DispMode();
  }

  QString labelText(const char* name) { return control<QLabel>(form, name)->text(); }
  QLineEdit* box() { return control<QLineEdit>(form, "TextNumChar"); }

  // The name is set before the command is triggered and stands in for the dialog's answer. An
  // empty one counts as a cancelled dialog.
  void open(const QString& path) {
    FileDialog::instance().setNextFileName(path);
    control<QAction>(form, "MnLoadPicture")->trigger();
  }

  // Drops data on the window over the point `at` of `target`, through the window's own routing
  // of drag and drop events, as a window system delivers them. The action it was taken with, or
  // IgnoreAction when it was refused. What the drop started has run by the time it returns.
  Qt::DropAction drop(QMimeData* data, QWidget* target, QPoint at = {-1, -1}) {
    const Qt::DropAction action = deliverDrop(data, target, at);
    // A dropped file is handled after its event has returned, so the queue is run here before the
    // caller looks at the window.
    QCoreApplication::processEvents();
    return action;
  }
  // The same, returning as soon as the drop event has been delivered.
  Qt::DropAction deliverDrop(QMimeData* data, QWidget* target, QPoint at = {-1, -1}) {
    // The events carry only a pointer, so the data must outlive all of them. It is deleted on
    // return, refused or not, so later handling can rely only on what the window took out of it.
    const std::unique_ptr<QMimeData> owned(data);
    // A negative x asks for the middle of the target. Other points are in the target's coordinates
    // and are turned into those of the window, which the events use.
    const QPoint pos = target->mapTo(&form, at.x() < 0 ? target->rect().center() : at);
    // The events go to the native window and not to the target, so that Qt itself finds the widget
    // under the point. There is no native window before the form has been created on screen.
    QWindow* window = form.windowHandle();
    const Qt::DropActions actions = Qt::CopyAction | Qt::MoveAction;
    QDragEnterEvent enter(pos, actions, data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(window, &enter);
    // The order matters: Qt picks the widget that takes the drag from the enter and move events,
    // and the drop goes to that one.
    QDragMoveEvent move(pos, actions, data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(window, &move);
    // The answer to the move decides. A refused drag ends with a leave event and no drop, so the
    // widgets are not left waiting for one.
    if (!move.isAccepted() || move.dropAction() == Qt::IgnoreAction) {
      QDragLeaveEvent leave;
      QCoreApplication::sendEvent(window, &leave);
      return Qt::IgnoreAction;
    }
    QDropEvent dropped(pos, actions, data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(window, &dropped);
    // A drop event can be refused even after the move was accepted, so its own answer counts.
    return dropped.isAccepted() ? dropped.dropAction() : Qt::IgnoreAction;
  }
  Qt::DropAction dropFile(const QString& path) {
    return drop(filesData({path}), control<QWidget>(form, "Image1"));
  }

  Shown shown() {
    const WorkingState& s = form.state();
    // The values fill the fields of Shown in their declared order. Neighbours share a type, so two
    // swapped entries would compile and mislabel what is compared.
    return {s.PictureName,
            s.WorkMode,
            s.Grid.CellPixel,
            s.Grid.NumChar,
            s.Grid.NumLine,
            form.windowTitle(),
            labelText("LabelWidth"),
            labelText("LabelHeight"),
            box()->text(),
            labelText("LabelNumChar"),
            labelText("LabelNumLine"),
            labelText("LabelUseWidth"),
            labelText("LabelUseHeight"),
            control<QLabel>(form, "Image1")->size(),
            control<QWidget>(form, "ShapeArea")->size(),
            control<QLabel>(form, "Image1")->pixmap().cacheKey(),
            control<QPushButton>(form, "CommandConvert")->isEnabled()};
  }

  void expectWarning(const SeenBox& seen, const char* text, const char* title) {
    EXPECT_EQ(seen.text, QString::fromUtf8(text));
    EXPECT_EQ(seen.title, QString::fromUtf8(title));
    EXPECT_EQ(seen.icon, QMessageBox::Warning);
    EXPECT_EQ(seen.buttons, QStringList{QStringLiteral("OK")});
  }

  FormMain form;
};

TEST_F(PictureIntake, OpenCommandLoadsEachFormatAndShowsModeTwo) {
  // The grids follow from whole-number division at target 10. For 64 x 48, a cell is 64 / 10 = 6
  // pixels, which gives 64 / 6 = 10 characters and 48 / 6 = 8 lines. In the thumbnails the longer
  // side is 561 pixels and the other keeps the proportion, as 561 x 421 for 4:3.
  const struct {
    const char* name;
    const char* width;
    const char* height;
    int cellPixel, numChar, numLine;
    QSize thumbnail;  // pixels of 15 twips
  } cases[] = {
      {"picture.bmp", "画像幅(pixel)： 40", "画像高(pixel)： 30", 4, 10, 7, {561, 421}},
      {"paletted.bmp", "画像幅(pixel)： 40", "画像高(pixel)： 30", 4, 10, 7, {561, 421}},
      {"picture.jpg", "画像幅(pixel)： 64", "画像高(pixel)： 48", 6, 10, 8, {561, 421}},
      {"animated.gif", "画像幅(pixel)： 20", "画像高(pixel)： 20", 2, 10, 10, {561, 561}},
      // Upper-case extensions are pictures too.
      {"PHOTO.JPG", "画像幅(pixel)： 30", "画像高(pixel)： 60", 3, 10, 20, {280, 561}},
      // Only the end marker missing; rows stored top-down; run-length compressed.
      {"no_end_marker.jpg", "画像幅(pixel)： 61", "画像高(pixel)： 41", 6, 10, 6, {561, 377}},
      {"top_down.bmp", "画像幅(pixel)： 40", "画像高(pixel)： 30", 4, 10, 7, {561, 421}},
      {"rle.bmp", "画像幅(pixel)： 40", "画像高(pixel)： 30", 4, 10, 7, {561, 421}},
  };
  for (const auto& c : cases) {
    // Made anew for each picture, so that a box is put down to the picture that raised it.
    BoxAnswerer answerer;
    open(fixturePath(c.name));
    EXPECT_TRUE(answerer.seen().empty()) << c.name;
    const WorkingState& s = form.state();
    EXPECT_EQ(s.WorkMode, 2) << c.name;
    EXPECT_EQ(s.PictureName, c.name);
    EXPECT_EQ(form.windowTitle(), QString::fromUtf8(c.name) + QStringLiteral(" - KRB Zenbrio"));
    EXPECT_EQ(labelText("LabelWidth"), QString::fromUtf8(c.width)) << c.name;
    EXPECT_EQ(labelText("LabelHeight"), QString::fromUtf8(c.height)) << c.name;
    EXPECT_EQ(box()->text(), QStringLiteral("10"));
    EXPECT_EQ(s.Grid.CellPixel, c.cellPixel) << c.name;
    EXPECT_EQ(s.Grid.NumChar, c.numChar) << c.name;
    EXPECT_EQ(s.Grid.NumLine, c.numLine) << c.name;
    auto* image = control<QLabel>(form, "Image1");
    EXPECT_EQ(image->size(), c.thumbnail) << c.name;
    EXPECT_FALSE(image->pixmap().isNull()) << c.name;
    EXPECT_TRUE(image->isVisible());
    EXPECT_TRUE(control<QWidget>(form, "ShapeArea")->isVisible());
    EXPECT_TRUE(control<QGroupBox>(form, "FrameImage")->isVisible());
  }
}

TEST_F(PictureIntake, TheGridFollowsEveryKeystrokeInTheBox) {
  // At target 10 the cells are 640 / 10 = 64 pixels, and 480 / 64 gives 7 whole lines. They cover
  // 448 of the 480 rows, so the area is lower than the thumbnail: 393 pixels against 421.
  open(writePicture("photo.bmp", 640, 480));
  auto* convert = control<QPushButton>(form, "CommandConvert");
  auto* area = control<QWidget>(form, "ShapeArea");
  EXPECT_EQ(control<QLabel>(form, "Image1")->size(), QSize(561, 421));  // 8415 x 6311 twips
  EXPECT_EQ(labelText("LabelNumChar"), QStringLiteral("文字数： 10 文字／行"));
  EXPECT_EQ(labelText("LabelNumLine"), QStringLiteral("行　数： 7 行"));
  EXPECT_EQ(area->size(), QSize(561, 393));  // 8415 x 5890 twips

  box()->selectAll();
  // Typed as single keys, because the state between two keystrokes is what is tested: 3 alone is
  // below the smallest target.
  QTest::keyClicks(box(), QStringLiteral("3"));
  // On the way to 30: red, no conversion, the grid of 10 still shown.
  EXPECT_EQ(box()->palette().color(QPalette::Text), QColor(255, 0, 0));
  EXPECT_FALSE(convert->isEnabled());
  EXPECT_EQ(labelText("LabelNumChar"), QStringLiteral("文字数： 10 文字／行"));
  // The stored grid stays along with the labels: a target that is not valid replaces neither.
  EXPECT_EQ(form.state().Grid.CellPixel, 64);

  QTest::keyClicks(box(), QStringLiteral("0"));
  EXPECT_EQ(box()->palette().color(QPalette::Text), QColor(0, 0, 0));
  EXPECT_TRUE(convert->isEnabled());
  // 640 / 30 gives cells of 21 pixels, then 640 / 21 = 30 characters and 480 / 21 = 22 lines. The
  // part used is 30 x 21 = 630 by 22 x 21 = 462 pixels.
  EXPECT_EQ(form.state().Grid.CellPixel, 21);
  EXPECT_EQ(form.state().Grid.NumChar, 30);
  EXPECT_EQ(form.state().Grid.NumLine, 22);
  EXPECT_EQ(labelText("LabelNumChar"), QStringLiteral("文字数： 30 文字／行"));
  EXPECT_EQ(labelText("LabelNumLine"), QStringLiteral("行　数： 22 行"));
  EXPECT_EQ(labelText("LabelUseWidth"), QStringLiteral("有効幅(pixel)： 630"));
  EXPECT_EQ(labelText("LabelUseHeight"), QStringLiteral("有効高(pixel)： 462"));
  EXPECT_EQ(area->size(), QSize(552, 405));  // 8283 x 6074 twips
  // Both start at the same corner, so the pixels that fill no whole cell are left over at the
  // right and at the bottom.
  EXPECT_EQ(area->pos(), control<QLabel>(form, "Image1")->pos());

  // Taken at a valid 30 and compared after the refused targets: going back to 30 must restore the
  // whole display, with the same pixmap still in place.
  const Shown valid = shown();
  for (const char* invalid : {"abc", "121", "", "641"}) {
    box()->setText(QString::fromUtf8(invalid));
    EXPECT_EQ(box()->palette().color(QPalette::Text), QColor(255, 0, 0)) << invalid;
    EXPECT_FALSE(convert->isEnabled()) << invalid;
  }
  box()->setText(QStringLiteral("30"));
  EXPECT_EQ(shown(), valid);
}

// A picture lower than one cell at the target gives a grid without a line: nothing to convert
// until a target with cells small enough for a line is typed.
TEST_F(PictureIntake, AGridWithoutALineCannotBeConverted) {
  // 451 / 10 gives cells of 45 pixels, higher than the 40 rows, so not one line fits. The target
  // itself is valid, so the text stays black while the button is disabled.
  open(writePicture("low.bmp", 451, 40));
  auto* convert = control<QPushButton>(form, "CommandConvert");
  EXPECT_EQ(labelText("LabelNumLine"), QStringLiteral("行　数： 0 行"));
  EXPECT_EQ(box()->palette().color(QPalette::Text), QColor(0, 0, 0));
  EXPECT_FALSE(convert->isEnabled());
  // At 12 the cells are 451 / 12 = 37 pixels and one line fits in 40 rows. At 11 they are 41
  // pixels, and again none does.
  box()->setText(QStringLiteral("12"));
  EXPECT_EQ(labelText("LabelNumLine"), QStringLiteral("行　数： 1 行"));
  EXPECT_TRUE(convert->isEnabled());
  box()->setText(QStringLiteral("11"));
  EXPECT_FALSE(convert->isEnabled());
}

TEST_F(PictureIntake, PortraitThumbnailKeepsItsHeight) {
  open(writePicture("tall.bmp", 480, 640));
  // The height is now the longer side and takes the 561 pixels. Cells of 48 pixels give 13 lines,
  // 624 of the 640 rows, so the area is 547 pixels high and as wide as the thumbnail.
  EXPECT_EQ(control<QLabel>(form, "Image1")->size(), QSize(421, 561));      // 6311 x 8415 twips
  EXPECT_EQ(control<QWidget>(form, "ShapeArea")->size(), QSize(421, 547));  // 6311 x 8204 twips
}

TEST_F(PictureIntake, DroppedPictureLoadsInModeOneAndAgainInModeTwo) {
  BoxAnswerer answerer;
  // The drag offers both copy and move. It must be taken as a copy, since a move would tell the
  // source that it may remove its file.
  EXPECT_EQ(dropFile(fixturePath("PHOTO.JPG")), Qt::CopyAction);
  EXPECT_EQ(form.state().WorkMode, 2);
  EXPECT_EQ(form.state().PictureName, "PHOTO.JPG");

  // Target and brightness are moved off their starting values, so that the second drop can be seen
  // to reset them.
  box()->setText(QStringLiteral("30"));
  auto* bright = control<QScrollBar>(form, "HScrollBright");
  bright->setValue(20);
  EXPECT_EQ(dropFile(fixturePath("picture.bmp")), Qt::CopyAction);
  EXPECT_TRUE(answerer.seen().empty());
  EXPECT_EQ(form.state().PictureName, "picture.bmp");
  EXPECT_EQ(form.windowTitle(), QStringLiteral("picture.bmp - KRB Zenbrio"));
  EXPECT_EQ(box()->text(), QStringLiteral("10"));
  EXPECT_EQ(form.state().Grid.NumChar, 10);
  EXPECT_EQ(bright->value(), 50);
  EXPECT_EQ(labelText("LabelBright"), QStringLiteral("[50]"));
}

// What the open dialog offers can be dropped too.
TEST_F(PictureIntake, DroppedPngAndJpegFilesLoad) {
  BoxAnswerer answerer;
  for (const char* name : {"photo.png", "photo.jpeg"}) {
    EXPECT_EQ(dropFile(fixturePath(name)), Qt::CopyAction) << name;
    EXPECT_EQ(form.state().WorkMode, 2) << name;
    EXPECT_EQ(form.state().PictureName, name);
    EXPECT_EQ(form.windowTitle(), QString::fromUtf8(name) + QStringLiteral(" - KRB Zenbrio"));
    EXPECT_FALSE(control<QLabel>(form, "Image1")->pixmap().isNull()) << name;
  }
  EXPECT_TRUE(answerer.seen().empty());
}

// The drop event returns before a dropped file is judged or loaded, so that a box or a long
// load never holds up the program the file came from.
TEST_F(PictureIntake, ADroppedFileIsHandledOnlyAfterTheDropEventReturns) {
  const struct {
    int mode;
    const char* file;
    bool refused;  // with a box
  } cases[] = {{0, "picture.jpg", true}, {1, "not_ppm.tif", true}, {1, "picture.bmp", false}};
  for (const auto& c : cases) {
    setMode(c.mode);
    BoxAnswerer answerer;
    // The drop is accepted even for files that are then refused, as the window has not judged them
    // at this point.
    EXPECT_EQ(deliverDrop(filesData({fixturePath(c.file)}), control<QWidget>(form, "Image1")),
              Qt::CopyAction)
        << c.file;
    EXPECT_TRUE(answerer.seen().empty()) << c.file;
    EXPECT_EQ(form.state().WorkMode, c.mode) << c.file;
    // One run of the queue does the postponed work: it shows the box or loads the picture.
    QCoreApplication::processEvents();
    EXPECT_EQ(answerer.seen().size(), c.refused ? 1u : 0u) << c.file;
    EXPECT_EQ(form.state().WorkMode, c.refused ? c.mode : 2) << c.file;
  }
}

TEST_F(PictureIntake, DroppedPicturesThatNoLongerFoolTheIntakeLoad) {
  // Gigabytes of zeros after a whole picture (a sparse file): read only as far as the picture.
  ASSERT_TRUE(QFile::copy(fixturePath("jpeg_420.jpg"), QStringLiteral("zeros.jpg")));
  // Lengthens the copy to 3 GiB without writing the zeros. The 3 is made a 64-bit number first,
  // because 3 << 30 does not fit in an int.
  ASSERT_TRUE(QFile(QStringLiteral("zeros.jpg")).resize(qint64{3} << 30));
  const QString zeros = QDir::current().filePath(QStringLiteral("zeros.jpg"));
  for (const QString& path :
       {fixturePath("no_end_marker.jpg"), fixturePath("top_down.bmp"), zeros}) {
    BoxAnswerer answerer;
    // Back to mode 1 for each file, because the one before left mode 2 and a load that did nothing
    // would go unnoticed.
    setMode(1);
    EXPECT_EQ(dropFile(path), Qt::CopyAction) << path.toStdString();
    EXPECT_TRUE(answerer.seen().empty()) << path.toStdString();
    EXPECT_EQ(form.state().WorkMode, 2) << path.toStdString();
    // The state holds the bare file name, without the folder it was dropped from.
    EXPECT_EQ(form.state().PictureName, pictureName(path.toStdString()));
  }
}

TEST_F(PictureIntake, SecondOpenResetsTheBoxAndTheBrightness) {
  open(fixturePath("picture.bmp"));
  box()->setText(QStringLiteral("30"));
  control<QScrollBar>(form, "HScrollBright")->setValue(80);
  open(fixturePath("PHOTO.JPG"));
  EXPECT_EQ(box()->text(), QStringLiteral("10"));
  EXPECT_EQ(box()->palette().color(QPalette::Text), QColor(0, 0, 0));
  // The grid comes from the new picture at the reset target, 30 / 10 = 3 pixels, and not from the
  // 30 typed for the one before.
  EXPECT_EQ(form.state().Grid.CellPixel, 3);
  EXPECT_EQ(control<QScrollBar>(form, "HScrollBright")->value(), 50);
  EXPECT_EQ(labelText("LabelBright"), QStringLiteral("[50]"));
}

// Shows which refusal wins when several apply. Two files in mode 0 get the message about the mode,
// so the mode is judged before the number of files. Data with no file at all gets the message for
// several files.
TEST_F(PictureIntake, DropRefusalsInTheirOrder) {
  const struct {
    int mode;
    QStringList paths;
    bool text;  // data that carries a text and no file
    const char* message;
    const char* title;
  } cases[] = {
      {0,
       {fixturePath("picture.jpg")},
       false,
       "文字種類決定後でないと、画像をドラッグできません",
       "モード確認"},
      {0,
       {fixturePath("a.jpg"), fixturePath("b.jpg")},
       false,
       "文字種類決定後でないと、画像をドラッグできません",
       "モード確認"},
      {1,
       {fixturePath("picture.jpg"), fixturePath("picture.bmp")},
       false,
       "複数のファイルをドラッグできません",
       "ドラッグファイル数確認"},
      {1, {}, true, "複数のファイルをドラッグできません", "ドラッグファイル数確認"},
      {1, {fixturePath("not_ppm.tif")}, false, "画像ファイルではありません", "ファイル確認"},
      {2, {fixturePath("photo.jpe")}, false, "画像ファイルではありません", "ファイル確認"},
      {2, {fixturePath("photo.webp")}, false, "画像ファイルではありません", "ファイル確認"},
  };
  for (const auto& c : cases) {
    setMode(c.mode);
    // Taken after setMode(), since the mode is among the values compared.
    const Shown before = shown();
    QMimeData* data = filesData(c.paths);
    // The text looks like a picture's name, yet only file URLs count as files.
    if (c.text) data->setText(QStringLiteral("picture.jpg"));
    BoxAnswerer answerer;
    drop(data, control<QWidget>(form, "Shape1"));
    // Ends the test when no box came, since front() must not be called on an empty list.
    ASSERT_EQ(answerer.seen().size(), 1u) << c.message;
    expectWarning(answerer.seen().front(), c.message, c.title);
    EXPECT_EQ(shown(), before) << c.message;
  }
}

TEST_F(PictureIntake, OnlyTheWindowsOwnSurfaceTakesDrops) {
  BoxAnswerer answerer;
  setMode(2);
  // Frames, buttons and what lies in the frames refuse the drop without a word, even the text
  // box when the data carries the path as a text too, as file managers send it.
  for (const char* name : {"FrameCharSetting", "CommandCharSet", "CheckChar0", "FrameImage",
                           "Frame1", "TextNumChar", "CommandConvert", "HScrollBright"}) {
    // Made anew for each control, because drop() deletes the data it is given.
    QMimeData* data = filesData({fixturePath("picture.jpg")});
    // A line edit takes dropped text by default, so without this the refusal by TextNumChar would
    // prove little. Its content is checked after the loop.
    data->setText(fixturePath("picture.jpg"));
    EXPECT_EQ(drop(data, control<QWidget>(form, name)), Qt::IgnoreAction) << name;
    EXPECT_EQ(form.state().PictureName, "") << name;
  }
  EXPECT_TRUE(answerer.seen().empty());
  EXPECT_EQ(box()->text(), QStringLiteral("10"));

  // The background square beside a landscape thumbnail, and the bare window.
  EXPECT_EQ(
      drop(filesData({fixturePath("picture.jpg")}), control<QWidget>(form, "Shape1"), {280, 540}),
      Qt::CopyAction);
  // The two accepted drops bring different pictures, so that each name proves its own drop.
  EXPECT_EQ(form.state().PictureName, "picture.jpg");
  EXPECT_EQ(drop(filesData({fixturePath("picture.bmp")}), form.centralWidget(), {781, 300}),
            Qt::CopyAction);
  EXPECT_EQ(form.state().PictureName, "picture.bmp");
  EXPECT_TRUE(answerer.seen().empty());
}

TEST_F(PictureIntake, DisabledWindowTakesNoDrops) {
  BoxAnswerer answerer;
  // The window is in mode 1, where this drop would otherwise load, so the refusal comes from the
  // disabled state alone.
  form.setEnabled(false);
  EXPECT_EQ(dropFile(fixturePath("picture.jpg")), Qt::IgnoreAction);
  EXPECT_TRUE(answerer.seen().empty());
  EXPECT_EQ(form.state().WorkMode, 1);
}

TEST_F(PictureIntake, UnusablePicturesAreRefusedAndChangeNothing) {
  // 10 pixels is the narrowest width accepted, so only the height can be the reason for refusing
  // this one.
  const QString tall = writePicture("tall.bmp", 10, 32768);
  // Opening a pipe for reading normally waits for a writer, and none comes here. Reading /dev/zero
  // does not reach an end. Both carry a picture's suffix, so the name does not give them away.
  ASSERT_EQ(::mkfifo("fifo.jpg", 0600), 0);
  ASSERT_TRUE(QFile::link(QStringLiteral("/dev/zero"), QStringLiteral("zero.jpg")));
  const QString here = QDir::currentPath() + QStringLiteral("/");
  const struct {
    QString path;
    const char* message;
    const char* title;
  } cases[] = {
      {fixturePath("damaged.jpg"), "画像ファイルを読み込めません", "ファイル確認"},
      {fixturePath("truncated.jpg"), "画像ファイルを読み込めません", "ファイル確認"},
      {fixturePath("truncated.bmp"), "画像ファイルを読み込めません", "ファイル確認"},
      {fixturePath("truncated.gif"), "画像ファイルを読み込めません", "ファイル確認"},
      {fixturePath("notapicture.gif"), "画像ファイルを読み込めません", "ファイル確認"},
      // Whole thumbnails in the EXIF block of cut-off camera pictures fool nothing.
      {fixturePath("exif_cut_30.jpg"), "画像ファイルを読み込めません", "ファイル確認"},
      {fixturePath("exif_cut_50.jpg"), "画像ファイルを読み込めません", "ファイル確認"},
      {fixturePath("progressive_cut.jpg"), "画像ファイルを読み込めません", "ファイル確認"},
      {fixturePath("rle_cut.bmp"), "画像ファイルを読み込めません", "ファイル確認"},
      // Kinds of picture the window does not take, whatever their names: a cut XBM, an icon,
      // an XPM.
      {fixturePath("not_xbm_cut.bmp"), "画像ファイルを読み込めません", "ファイル確認"},
      {fixturePath("not_ico.gif"), "画像ファイルを読み込めません", "ファイル確認"},
      {fixturePath("not_xpm.jpg"), "画像ファイルを読み込めません", "ファイル確認"},
      // Refused at once, without blocking or reading without end.
      {here + QStringLiteral("fifo.jpg"), "画像ファイルを読み込めません", "ファイル確認"},
      {here + QStringLiteral("zero.jpg"), "画像ファイルを読み込めません", "ファイル確認"},
      // A video, by its first bytes whatever its name.
      {fixturePath("clip.mp4"), "動画はコマンドでのみ変換できます", "ファイル確認"},
      {fixturePath("clip.webm"), "動画はコマンドでのみ変換できます", "ファイル確認"},
      {test::jpegClaiming("huge.jpg", 20000, 20000), "画像が大きすぎるため、使用できません",
       "画像サイズ確認"},
      {fixturePath("narrow.bmp"), "画像の幅が10ピクセル未満のため、使用できません",
       "画像サイズ確認"},
      {tall, "画像の高さが大きすぎるため、使用できません", "画像サイズ確認"},
  };
  // Refused in mode 1 the window stays there; in mode 2 the last picture stays.
  for (const bool loaded : {false, true}) {
    // The round without a picture has to come first, as the second loads one that then stays.
    if (loaded) {
      open(fixturePath("picture.bmp"));
      // 30 is not the value a load sets, so a refused picture that still reset the box to 10 would
      // show.
      box()->setText(QStringLiteral("30"));
    }
    for (const auto& c : cases) {
      for (const bool dropped : {false, true}) {
        // Taken before each attempt. Opening and dropping must give the same box and leave the
        // same display, down to the pixmap.
        const Shown before = shown();
        BoxAnswerer answerer;
        if (dropped)
          dropFile(c.path);
        else
          open(c.path);
        ASSERT_EQ(answerer.seen().size(), 1u) << c.message;
        expectWarning(answerer.seen().front(), c.message, c.title);
        EXPECT_EQ(shown(), before) << c.message << (dropped ? " dropped" : " opened");
      }
    }
  }
}

// The names the real dialog lists with its filter `index` chosen in a folder of pictures, after
// it has recorded its filters and the one chosen when it opened; then PHOTO.JPG is typed.
struct DialogSeen {
  QStringList filters;
  QString chosenAtOpen;
  QStringList listed;
};

// The real dialog runs its own event loop inside trigger(), which returns only when the dialog
// closes. A timer ticking in that loop therefore has to inspect the dialog, type the name and
// close it.
DialogSeen lookAtOpenDialog(FormMain& form, int index) {
  // Every file is a copy of one picture, even notes.txt, since the list depends on names alone.
  // Later calls in the same test find the files there already, and copy() leaves them as they are.
  QDir().mkpath(QStringLiteral("pics"));
  for (const char* name :
       {"PHOTO.JPG", "small.jpg", "art.Jpg", "other.png", "map.bmp", "long.jpeg", "notes.txt"})
    QFile::copy(fixturePath("PHOTO.JPG"), QStringLiteral("pics/") + name);
  const QString folder = QDir::current().filePath(QStringLiteral("pics"));
  DialogSeen seen;
  QTimer poll;
  int waited = 0;
  QObject::connect(&poll, &QTimer::timeout, [&] {
    auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
    // The timer may tick before the dialog is up, or while some other window is the modal one.
    if (!dialog) return;
    // Done on the first tick that finds the dialog. What it opened with must be read before
    // another filter is chosen, as that overwrites it.
    if (seen.filters.isEmpty()) {
      seen.filters = dialog->nameFilters();
      seen.chosenAtOpen = dialog->selectedNameFilter();
      dialog->setDirectory(folder);
      dialog->selectNameFilter(seen.filters.value(index));
    }
    auto* view = dialog->findChild<QListView*>(QStringLiteral("listView"));
    QStringList names;
    for (int row = 0; view && row < view->model()->rowCount(view->rootIndex()); ++row)
      names << view->model()->index(row, 0, view->rootIndex()).data().toString();
    // The folder is read in the background, so the list fills late. Fewer than two names means
    // waiting on, up to 400 ticks of 5 ms, about two seconds. A filter that matches a single file
    // uses up all of that time.
    if (names.size() < 2 && ++waited < 400) return;
    seen.listed = names;
    // Stopped before the dialog is answered, so that no later tick answers it a second time.
    poll.stop();
    // As typed by the user.
    dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))
        ->setText(QStringLiteral("PHOTO.JPG"));
    // accept() is protected in QFileDialog but public in QDialog. The call is virtual, so the file
    // dialog's own version still runs.
    static_cast<QDialog*>(dialog)->accept();
    // If the name was not taken the dialog is still open, and trigger() would not return. Closing
    // it turns a hang into a failed check.
    if (dialog->isVisible()) dialog->reject();
  });
  // Has to run before the command is triggered, as nothing after trigger() is reached while the
  // dialog is open.
  poll.start(5);
  BoxAnswerer answerer;
  control<QAction>(form, "MnLoadPicture")->trigger();
  EXPECT_TRUE(answerer.seen().empty());
  // Puts the names in a fixed order, whatever order the dialog shows. Capitals sort before small
  // letters, so PHOTO.JPG comes before art.Jpg.
  seen.listed.sort();
  return seen;
}

TEST_F(PictureIntake, OpenDialogListsEachPatternRegardlessOfCase) {
  // Filter 1 finds .JPG and .Jpg as well as .jpg, but not long.jpeg, which only the filter for all
  // pictures adds. No filter lists notes.txt.
  const struct {
    int filter;
    QStringList listed;
  } cases[] = {
      {1, {"PHOTO.JPG", "art.Jpg", "small.jpg"}},
      {3, {"other.png"}},
      {4, {"PHOTO.JPG", "art.Jpg", "long.jpeg", "map.bmp", "other.png", "small.jpg"}},
  };
  for (const auto& c : cases) {
    const DialogSeen seen = lookAtOpenDialog(form, c.filter);
    EXPECT_EQ(seen.filters,
              (QStringList{QStringLiteral("BMPﾌｧｲﾙ(*.bmp)"), QStringLiteral("JPEGﾌｧｲﾙ(*.jpg)"),
                           QStringLiteral("GIFﾌｧｲﾙ(*.gif)"), QStringLiteral("PNG (*.png)"),
                           QStringLiteral("すべての画像 (*.bmp *.jpg *.jpeg *.gif *.png)")}));
    // Each opening starts from the first filter, even though the round before chose another.
    EXPECT_EQ(seen.chosenAtOpen, QStringLiteral("BMPﾌｧｲﾙ(*.bmp)"));
    EXPECT_EQ(seen.listed, c.listed) << c.filter;
    // The typed name loads even under the PNG filter, which does not list it: the filter limits
    // what is shown, not what may be typed.
    EXPECT_EQ(form.state().PictureName, "PHOTO.JPG");
    EXPECT_EQ(form.state().WorkMode, 2);
  }
}

TEST_F(PictureIntake, CancelledDialogChangesNothing) {
  open(fixturePath("picture.bmp"));
  // Moved off 10, so that a cancelled dialog which still reset the box would be seen.
  box()->setText(QStringLiteral("30"));
  const Shown before = shown();
  BoxAnswerer answerer;
  open(QString());
  EXPECT_TRUE(answerer.seen().empty());
  EXPECT_EQ(shown(), before);
}

}  // namespace
}  // namespace zenbrio
