// zenbrio-convert against the real window in the same folder: the window builds the level-1
// kanji database and converts each picture as the first conversion after its start, by ink or
// by shape; the command's result file for the same picture, target, brightness and way of
// choosing is the same to the byte.
#include <gtest/gtest.h>

#include <functional>
#include <string_view>

#include <QAction>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPushButton>
#include <QScrollBar>

#include "platform/files/whole_file.h"
#include "support/convert_process.h"
#include "support/fixtures.h"
#include "support/road_steps.h"

namespace zenbrio {
namespace {

using namespace zenbrio::test;

std::string fileBytes(const QString& path) {
  std::string bytes;
  EXPECT_TRUE(readWholeFile(path.toStdString(), bytes)) << path.toStdString();
  return bytes;
}

// A window started afresh, with the database that an earlier window of the folder built.
void loadKanjiDatabase(FormMain& form) {
  BoxAnswerer answerer;
  control<QPushButton>(form, "CommandCharSet")->click();
  ASSERT_EQ(form.state().WorkMode, 1);
}

std::string windowResult(const QString& picture, const QString& target, int brightness,
                         const QString& result, bool byShape) {
  FormMain form;
  startUp(form);
  loadKanjiDatabase(form);
  if (byShape) control<QAction>(form, "MnFitShape")->trigger();
  loadPicture(form, picture, target);
  control<QScrollBar>(form, "HScrollBright")->setValue(brightness);
  convert(form);
  return fileBytes(QStringLiteral("Results/") + result);
}

TEST(SameAsWindow, TheCommandWritesTheWindowsResultFile) {
  {
    FormMain builder;
    startUp(builder);
    decideKanjiDatabase(builder);
  }
  struct Case {
    const char* picture;
    const char* target;
    int brightness;
    const char* result;
    const char* fit = "standard";
  };
  // A target is a target: 120 on the 451-pixel-wide cat gives 150 characters a line.
  const Case cases[] = {
      {"cat.jpg", "120", 50, "cat.txt"},
      {"cat.jpg", "37", 0, "cat.txt"},
      {"jpeg_420.jpg", "10", 100, "jpeg_420.txt"},
      {"jpeg_progressive.jpg", "12", 50, "jpeg_progressive.txt"},
      {"jpeg_cmyk.jpg", "10", 64, "jpeg_cmyk.txt"},
      {"jpeg_grey.jpg", "10", 50, "jpeg_grey.txt"},
      {"picture.bmp", "10", 23, "picture.txt"},
      {"transparent.gif", "10", 50, "transparent.txt"},
      {"PHOTO.JPG", "13", 73, "PHOTO.txt"},
      {"photo.png", "10", 50, "photo.txt"},
      {"animated.gif", "10", 50, "animated.txt"},
      // Cells of 3 pixels on the cat at 120, of 11 at 40.
      {"cat.jpg", "120", 50, "cat.txt", "shape"},
      {"cat.jpg", "40", 30, "cat.txt", "shape"},
      {"picture.bmp", "10", 77, "picture.txt", "shape"},
  };
  ASSERT_TRUE(QDir().mkdir(QStringLiteral("command")));
  for (const Case& c : cases) {
    const QString picture = QString::fromLatin1(c.picture);
    const std::string window = windowResult(picture, QString::fromLatin1(c.target), c.brightness,
                                            c.result, std::string_view(c.fit) == "shape");
    const ConvertRun run =
        runConvert({"--base", ".", "--fit", c.fit, "-w", c.target, "-b",
                    QString::number(c.brightness), "-o", "command", fixturePath(picture)});
    EXPECT_EQ(run.exitCode, 0) << c.picture << run.err.toStdString();
    EXPECT_EQ(fileBytes(QStringLiteral("command/") + c.result), window)
        << c.picture << " at " << c.target << " by " << c.fit;
  }
  const std::string wide =
      runConvert({"--base", ".", "-e", "cp932", "-w", "120", "-o", "-", fixturePath("cat.jpg")})
          .out.toStdString();
  EXPECT_EQ(wide.find("\r\n"), 2u * 150u);
}

// The window keeps the layouts it measured beside the database; the command reads them, and
// gives the same text when they are damaged or missing and it measures them again.
TEST(SameAsWindow, KeptLayoutsGiveTheTextOfMeasuredOnes) {
  {
    FormMain builder;
    startUp(builder);
    decideKanjiDatabase(builder);
  }
  const std::string window = windowResult("cat.jpg", "40", 50, "cat.txt", true);
  const QString kept = QStringLiteral("CharDataBase/.＊＊＊＊＊＊＊.dat.layouts");
  const std::string keptBytes = fileBytes(kept);
  const struct {
    const char* what;
    std::function<void()> before;
  } cases[] = {
      {"kept", [] {}},
      {"damaged",
       [&] {
         std::string bytes = keptBytes;
         bytes[bytes.size() / 2] ^= 1;
         ASSERT_TRUE(writeWholeFile(kept.toStdString(), bytes));
       }},
      {"missing", [&] { ASSERT_TRUE(QFile::remove(kept)); }},
  };
  for (const auto& c : cases) {
    c.before();
    const ConvertRun run = runConvert({"--base", ".", "-e", "cp932", "--fit", "shape", "-w", "40",
                                       "-o", "-", fixturePath("cat.jpg")});
    EXPECT_EQ(run.exitCode, 0) << c.what;
    EXPECT_EQ(run.err.toStdString(), "") << c.what;
    EXPECT_EQ(run.out.toStdString(), window) << c.what;
    EXPECT_EQ(fileBytes(kept), keptBytes) << c.what;
  }
}

// The shape axes that the window's conversion measured are kept beside the layouts; the
// command reads them, and gives the same text when they are unsound and it measures them again.
TEST(SameAsWindow, KeptShapeAxesGiveTheTextOfMeasuredOnes) {
  {
    FormMain builder;
    startUp(builder);
    decideKanjiDatabase(builder);
  }
  const std::string window = windowResult("cat.jpg", "40", 50, "cat.txt", true);
  const QString kept = QStringLiteral("CharDataBase/.＊＊＊＊＊＊＊.dat.shapes");
  const std::string keptBytes = fileBytes(kept);
  const QDateTime written = QFileInfo(kept).lastModified();
  const auto rewrite = [&](const std::string& bytes) {
    ASSERT_TRUE(writeWholeFile(kept.toStdString(), bytes));
  };
  const struct {
    const char* what;
    std::function<void()> before;
  } cases[] = {
      {"kept", [] {}},  // read, not written again
      {"damaged", [&] { rewrite(keptBytes.substr(0, 60) + "x" + keptBytes.substr(61)); }},
      {"truncated", [&] { rewrite(keptBytes.substr(0, keptBytes.size() - 1)); }},
      // The layouts' hash follows the magic and the version.
      {"of other layouts", [&] { rewrite(keptBytes.substr(0, 12) + "x" + keptBytes.substr(13)); }},
      {"missing", [&] { ASSERT_TRUE(QFile::remove(kept)); }},
  };
  for (const auto& c : cases) {
    c.before();
    const ConvertRun run = runConvert({"--base", ".", "-e", "cp932", "--fit", "shape", "-w", "40",
                                       "-o", "-", fixturePath("cat.jpg")});
    EXPECT_EQ(run.exitCode, 0) << c.what;
    EXPECT_EQ(run.err.toStdString(), "") << c.what;
    EXPECT_EQ(run.out.toStdString(), window) << c.what;
    EXPECT_EQ(fileBytes(kept), keptBytes) << c.what;
    if (std::string_view(c.what) == "kept") {
      EXPECT_EQ(QFileInfo(kept).lastModified(), written);
    }
  }
  // Where they cannot be kept, they are measured for the run alone.
  ASSERT_TRUE(QFile::remove(kept));
  ASSERT_TRUE(QDir().mkdir(kept));
  const ConvertRun run = runConvert({"--base", ".", "-e", "cp932", "--fit", "shape", "-w", "40",
                                     "-o", "-", fixturePath("cat.jpg")});
  EXPECT_EQ(run.exitCode, 0);
  EXPECT_EQ(run.err.toStdString(), "");
  EXPECT_EQ(run.out.toStdString(), window);
}

TEST(SameAsWindow, AMissingDatabaseIsBuiltAsTheWindowBuildsIt) {
  {
    FormMain builder;
    startUp(builder);
    decideKanjiDatabase(builder);
  }
  ASSERT_TRUE(QDir().mkdir(QStringLiteral("fresh")));
  // By shape the glyphs are drawn once more after the build, for their layouts.
  const ConvertRun first = runConvert({"--base", "fresh", "--fit", "shape", "-w", "10",
                                       fixturePath(QStringLiteral("picture.jpg"))});
  EXPECT_EQ(first.exitCode, 0);
  EXPECT_EQ(first.err.toStdString(),
            "zenbrio-convert: fresh/CharDataBase/＊＊＊＊＊＊＊.dat: "
            "選択された文字種類のデータベースの作成が完了しました\n");
  EXPECT_EQ(fileBytes(QStringLiteral("fresh/CharDataBase/＊＊＊＊＊＊＊.dat")),
            fileBytes(QStringLiteral("CharDataBase/＊＊＊＊＊＊＊.dat")));
  // Built once: the next run reads it and says nothing.
  const ConvertRun second =
      runConvert({"--base", "fresh", "-w", "10", fixturePath(QStringLiteral("picture.jpg"))});
  EXPECT_EQ(second.exitCode, 0);
  EXPECT_EQ(second.err.toStdString(), "");
}

}  // namespace
}  // namespace zenbrio
