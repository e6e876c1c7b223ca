#include "ui/main_window/conversion_job.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QWidget>

#include "core/whole_file.h"
#include "support/progress_recorder.h"

namespace zenbrio {
namespace {

// Eleven characters, the fewest a database holds: every cell's base position is 0, so the
// random draws alone choose, and "K" is never chosen.
WorkingState twoByThreeGrid() {
  WorkingState state;
  state.BasePath = QDir::currentPath().toStdString();
  state.PictureName = "grid.bmp";
  state.Grid.CellPixel = 2;
  state.Grid.NumChar = 3;
  state.Grid.NumLine = 2;
  state.DataBase.CharCount = 11;
  for (int k = 0; k < 11; ++k) {
    state.DataBase.CharList.emplace_back(1, static_cast<char>('A' + k));
    state.DataBase.CharDots.push_back(static_cast<int16_t>(100 + k));
  }
  state.DataBase.DotsMin = 100;
  state.DataBase.DotsMax = 110;
  return state;
}

QImage picture() {
  QImage image(7, 5, QImage::Format_RGB32);
  image.fill(Qt::black);
  return image;
}

TEST(ConversionJob, WritesTheResultWithProgressShown) {
  QDir().mkdir(QStringLiteral("Results"));
  const WorkingState state = twoByThreeGrid();
  ConversionRandom random;
  test::ProgressRecorder recorder;

  const ConversionResult converted = convertToResultFile(state, picture(), 50, random);
  const SavedResult& result = converted.saved;
  EXPECT_TRUE(result.written);
  EXPECT_EQ(result.name, QStringLiteral("grid.txt"));
  EXPECT_EQ(result.path, QDir::currentPath() + QStringLiteral("/Results/grid.txt"));
  std::string bytes;
  ASSERT_TRUE(readWholeFile("Results/grid.txt", bytes));
  ASSERT_EQ(bytes.size(), 2u * (3 + 2));
  for (std::size_t at : {3u, 8u}) EXPECT_EQ(bytes.substr(at, 2), "\r\n");
  EXPECT_EQ(bytes.find('K'), std::string::npos);
  EXPECT_EQ(converted.text.lines(), 2);
  EXPECT_EQ(converted.darkness.DarkMax, 765.0 * 4);
  EXPECT_EQ(recorder.captions, QStringList{QStringLiteral("文字データ作成中 - KRB Zenbrio")});
  EXPECT_EQ(recorder.texts,
            (QStringList{QString(), QStringLiteral(" 1行目のデータを作成しています"),
                         QStringLiteral(" 2行目のデータを作成しています"),
                         QStringLiteral("データを保存しています")}));
}

// A picture chosen through the file-open dialog may have a four-letter extension.
TEST(ConversionJob, TheResultIsNamedAfterThePictureWithoutItsExtension) {
  QDir().mkdir(QStringLiteral("Results"));
  WorkingState state = twoByThreeGrid();
  state.PictureName = "grid.jpeg";
  ConversionRandom random;
  const SavedResult result = convertToResultFile(state, picture(), 50, random).saved;
  EXPECT_TRUE(result.written);
  EXPECT_EQ(result.name, QStringLiteral("grid.txt"));
  EXPECT_TRUE(QFile::exists(QStringLiteral("Results/grid.txt")));
  EXPECT_FALSE(QFile::exists(QStringLiteral("Results/grid.jtxt")));
}

TEST(ConversionJob, ResultFolderThatIsAFileKeepsTheTextInMemory) {
  QDir(QStringLiteral("Results")).removeRecursively();
  QFile blocker(QStringLiteral("Results"));
  ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
  blocker.close();
  ConversionRandom random;
  const ConversionResult result = convertToResultFile(twoByThreeGrid(), picture(), 50, random);
  EXPECT_FALSE(result.saved.written);
  EXPECT_EQ(result.text.lines(), 2);
  EXPECT_FALSE(result.text.value(1, 2).empty());
}

}  // namespace
}  // namespace zenbrio
