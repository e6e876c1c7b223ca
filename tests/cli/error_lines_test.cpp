// What zenbrio-convert writes on standard error while many jobs refuse broken pictures: whole
// lines of its own, never a library's message inside them.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <set>
#include <string>

#include "support/convert_process.h"
#include "support/fixtures.h"

namespace zenbrio {
namespace {

using namespace zenbrio::test;

// Cuts of a picture at `count` lengths through its data, each a file of the current folder.
QStringList cutsOf(const char* name, int count) {
  QFile in(fixturePath(QString::fromLatin1(name)));
  EXPECT_TRUE(in.open(QIODevice::ReadOnly));
  const QByteArray bytes = in.readAll();
  QStringList cuts;
  for (int i = 1; i <= count; ++i) {
    const QString cut = QStringLiteral("cut_%1_%2").arg(i).arg(QString::fromLatin1(name));
    QFile out(cut);
    EXPECT_TRUE(out.open(QIODevice::WriteOnly));
    // Short of the end, and never inside the first bytes that tell the kind.
    out.write(bytes.left(8 + (bytes.size() - 20) * i / count));
    cuts << cut;
  }
  return cuts;
}

TEST(ErrorLines, EveryRefusalOfManyJobsIsALineOfItsOwn) {
  ASSERT_TRUE(QDir().mkdir(QStringLiteral("CharDataBase")));
  ASSERT_TRUE(QFile::copy(fixturePath(QStringLiteral("runs_of_31.dat")),
                          QStringLiteral("CharDataBase/＊＊＊＊＊＊＊.dat")));
  QStringList pictures;
  for (const char* name : {"png_rgb.png", "png_interlaced.png", "gif_plain.gif", "cat.jpg"})
    pictures << cutsOf(name, 24);
  std::set<std::string> expected;
  for (const QString& picture : pictures)
    expected.insert("zenbrio-convert: " + picture.toStdString() + ": 画像ファイルを読み込めません");
  for (const char* fit : {"classic", "shape"}) {
    const ConvertRun run =
        runConvert(QStringList{"-q", "-j", "12", "--fit", fit, "-o", "out"} + pictures);
    EXPECT_EQ(run.exitCode, 1) << fit;
    std::set<std::string> lines;
    for (const QByteArray& line : run.err.split('\n'))
      if (!line.isEmpty()) lines.insert(line.toStdString());
    EXPECT_EQ(lines, expected) << fit;
  }
}

}  // namespace
}  // namespace zenbrio
