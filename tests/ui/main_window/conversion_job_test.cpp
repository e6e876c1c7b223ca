/*
 * Runs the conversion of a small black picture straight into a result file, without the main
 * window. The helpers supply a tiny database, a grid, a request that draws from a
 * ConversionRandom, and the place of the result. convertToResultFile takes these, shows its
 * progress and returns both the conversion and how the saving went. The tests then compare that
 * answer with the file in the Results folder, which must exist beforehand for a save to succeed.
 */
#include "ui/main_window/conversion_job.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QWidget>

#include "core/conversion/conversion_random.h"
#include "platform/files/whole_file.h"
#include "support/progress_recorder.h"

namespace zenbrio {
namespace {

// Eleven characters, the fewest a database holds: every cell's base position is 0, so the
// random draws alone choose, and "K" is never chosen.
CharDataBase elevenCharacters() {
  // The characters are "A" to "K" with 100 to 110 dots, so the list already runs from the lightest
  // to the darkest and DotsMin and DotsMax match its two ends.
  CharDataBase dataBase;
  dataBase.CharCount = 11;
  for (int k = 0; k < 11; ++k) {
    dataBase.CharList.emplace_back(1, static_cast<char>('A' + k));
    dataBase.CharDots.push_back(static_cast<int16_t>(100 + k));
  }
  dataBase.DotsMin = 100;
  dataBase.DotsMax = 110;
  return dataBase;
}

// Two lines of three characters in cells of 2 x 2 pixels. They cover 6 x 4 pixels of the 7 x 5
// picture, which leaves one column and one row over.
constexpr CharGrid TwoByThree{2, 3, 2};

ResultPlace gridPlace() {
  return {QDir::currentPath().toStdString(), "grid.bmp"};
}

// The lambda holds random by reference, so the generator must outlive the request.
ConversionRequest standardOf(const CharDataBase& dataBase, ConversionRandom& random) {
  return {.dataBase = dataBase, .draw = [&random] { return random.draw(); }};
}

QImage picture() {
  QImage image(7, 5, QImage::Format_RGB32);
  image.fill(Qt::black);
  return image;
}

TEST(ConversionJob, WritesTheResultWithProgressShown) {
  QDir().mkdir(QStringLiteral("Results"));
  const CharDataBase dataBase = elevenCharacters();
  ConversionRandom random;
  test::ProgressRecorder recorder;

  const ConversionResult converted =
      convertToResultFile(picture(), TwoByThree, standardOf(dataBase, random), gridPlace());
  const SavedResult& result = converted.saved;
  EXPECT_TRUE(result.written);
  EXPECT_EQ(result.name, QStringLiteral("grid.txt"));
  EXPECT_EQ(result.path, QDir::currentPath() + QStringLiteral("/Results/grid.txt"));
  std::string bytes;
  ASSERT_TRUE(readWholeFile("Results/grid.txt", bytes));
  ASSERT_EQ(bytes.size(), 2u * (3 + 2));
  // Each line is three one-byte characters and a line end: bytes 0 to 2, the end at 3, bytes 5 to
  // 7, the end at 8, ten bytes in all.
  for (std::size_t at : {3u, 8u}) EXPECT_EQ(bytes.substr(at, 2), "\r\n");
  EXPECT_EQ(bytes.find('K'), std::string::npos);
  EXPECT_EQ(converted.conversion.text.lines(), 2);
  // A cell has four pixels, all black here, so the darkest cell is four times one black pixel.
  EXPECT_EQ(converted.conversion.darkness.DarkMax, BlackPixelDarkness * 4.0);
  EXPECT_EQ(recorder.captions, QStringList{QStringLiteral("文字データ作成中 - KRB Zenbrio")});
  EXPECT_EQ(recorder.texts,
            (QStringList{QString(), QStringLiteral(" 1行目のデータを作成しています"),
                         QStringLiteral(" 2行目のデータを作成しています"),
                         QStringLiteral("データを保存しています")}));
}

// A picture chosen through the file-open dialog may have a four-letter extension.
TEST(ConversionJob, TheResultIsNamedAfterThePictureWithoutItsExtension) {
  QDir().mkdir(QStringLiteral("Results"));
  const CharDataBase dataBase = elevenCharacters();
  ConversionRandom random;
  const SavedResult result =
      convertToResultFile(picture(), TwoByThree, standardOf(dataBase, random),
                          {QDir::currentPath().toStdString(), "grid.jpeg"})
          .saved;
  EXPECT_TRUE(result.written);
  EXPECT_EQ(result.name, QStringLiteral("grid.txt"));
  EXPECT_TRUE(QFile::exists(QStringLiteral("Results/grid.txt")));
  // Swapping just the last three letters of "grid.jpeg" would give "grid.jtxt".
  EXPECT_FALSE(QFile::exists(QStringLiteral("Results/grid.jtxt")));
}

TEST(ConversionJob, ResultFolderThatIsAFileKeepsTheTextInMemory) {
  // Clears a folder left by an earlier test, since a file of the same name cannot be created while
  // it stands.
  QDir(QStringLiteral("Results")).removeRecursively();
  QFile blocker(QStringLiteral("Results"));
  ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
  blocker.close();
  const CharDataBase dataBase = elevenCharacters();
  ConversionRandom random;
  const ConversionResult result =
      convertToResultFile(picture(), TwoByThree, standardOf(dataBase, random), gridPlace());
  EXPECT_FALSE(result.saved.written);
  EXPECT_EQ(result.conversion.text.lines(), 2);
  EXPECT_FALSE(result.conversion.text.value(1, 2).empty());
}

}  // namespace
}  // namespace zenbrio
