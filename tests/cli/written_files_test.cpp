// Where the command's files go and who may read them.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QProcessEnvironment>

#include "support/convert_process.h"
#include "support/fixtures.h"

namespace zenbrio {
namespace {

using namespace zenbrio::test;

const QString KanjiOnly = QStringLiteral("zenbrio/CharDataBase/＊＊＊＊＊＊＊.dat");

// Sets the process's umask, which the command's run inherits, for one scope.
class Umask {
 public:
  explicit Umask(mode_t mask) : old_(::umask(mask)) {}
  ~Umask() { ::umask(old_); }
  Umask(const Umask&) = delete;
  Umask& operator=(const Umask&) = delete;

 private:
  mode_t old_;
};

// A relative cache folder would put the databases wherever the command is started: it is
// ignored, as XDG directories that are not absolute must be, for $HOME/.cache.
TEST(WrittenFiles, ARelativeCacheFolderIsIgnored) {
  ASSERT_TRUE(QDir().mkpath(QStringLiteral("home")));
  ASSERT_TRUE(QDir().mkpath(QStringLiteral("work")));
  QProcessEnvironment environment;
  environment.insert(QStringLiteral("HOME"), QDir::current().absoluteFilePath("home"));
  environment.insert(QStringLiteral("XDG_CACHE_HOME"), QStringLiteral("relative"));
  QDir::setCurrent(QStringLiteral("work"));
  const ConvertRun run =
      runConvert({"-q", "-w", "10", "-o", "-", fixture("two_tone_10x15.bmp")}, environment);
  QDir::setCurrent(QStringLiteral(".."));
  EXPECT_EQ(run.exitCode, 0) << text(run.err);
  EXPECT_TRUE(QFileInfo(QStringLiteral("home/.cache/") + KanjiOnly).isFile());
  EXPECT_EQ(QDir(QStringLiteral("work")).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
            QStringList{});
}

// Results, databases, the kept layouts and shape axes, written under the usual umask, can be read
// by the group and by others, as files made by any other program.
TEST(WrittenFiles, UnderUmask022EveryFileIsReadableByAll) {
  const Umask usual(022);
  const ConvertRun run =
      runConvert({"-q", "--fit", "shape", "-w", "10", "-o", "out", fixture("two_tone_10x15.bmp")});
  EXPECT_EQ(run.exitCode, 0) << text(run.err);
  QStringList files;
  for (const QString& folder : {QStringLiteral("out"), QStringLiteral("cache")}) {
    QDirIterator entries(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (entries.hasNext()) files << entries.next();
  }
  EXPECT_TRUE(files.contains(QStringLiteral("out/two_tone_10x15.txt")))
      << files.join(' ').toStdString();
  EXPECT_TRUE(files.contains(QStringLiteral("cache/") + KanjiOnly))
      << files.join(' ').toStdString();
  EXPECT_EQ(files.size(), 4);  // the result, the database, its layouts and shape axes
  for (const QString& file : files) {
    struct stat status {};
    ASSERT_EQ(::stat(file.toLocal8Bit().constData(), &status), 0) << file.toStdString();
    EXPECT_EQ(status.st_mode & 0777, 0644u) << file.toStdString();
  }
}

}  // namespace
}  // namespace zenbrio
