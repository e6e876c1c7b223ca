// A batch stopped by a signal, or killed, at some point of its run: every result there is
// whole, and no temporary file is left beside them.
#include <gtest/gtest.h>
#include <signal.h>

#include <QDir>
#include <QFile>
#include <QImage>
#include <QThread>

#include "support/convert_process.h"
#include "support/fixtures.h"

namespace zenbrio {
namespace {

constexpr int Pictures = 400;

QStringList batchInto(const QString& output, const QStringList& pictures) {
  return QStringList{QStringLiteral("-q"),
                     QStringLiteral("-j"),
                     QStringLiteral("8"),
                     QStringLiteral("-w"),
                     QStringLiteral("40"),
                     QStringLiteral("-d"),
                     test::fixturePath(QStringLiteral("runs_of_31.dat")),
                     QStringLiteral("-o"),
                     output} +
         pictures;
}

QByteArray contentOf(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

class StoppedBatch : public ::testing::Test {
 protected:
  void SetUp() override {
    // A picture that takes a while to convert, under many names.
    const QImage cat(test::fixturePath(QStringLiteral("cat.jpg")));
    ASSERT_TRUE(cat.scaled(1600, 1066).save(QStringLiteral("big.jpg"), "JPEG", 90));
    ASSERT_TRUE(QDir().mkdir(QStringLiteral("pictures")));
    for (int i = 0; i < Pictures; ++i) {
      const QString name = QStringLiteral("pictures/p%1.jpg").arg(i);
      ASSERT_TRUE(QFile::link(QStringLiteral("../big.jpg"), name));
      pictures << name;
    }
    ASSERT_TRUE(QDir().mkdir(QStringLiteral("whole")));
    ASSERT_EQ(test::runConvert(batchInto(QStringLiteral("whole"), {pictures[0]})).exitCode, 0);
    result = contentOf(QStringLiteral("whole/p0.txt"));
    ASSERT_FALSE(result.isEmpty());
  }
  QStringList pictures;
  QByteArray result;
};

TEST_F(StoppedBatch, LeavesWholeResultsAndNoTemporaryFile) {
  int round = 0;
  for (int signal : {SIGTERM, SIGINT, SIGHUP, SIGKILL}) {
    for (int delay : {30, 120, 250}) {
      SCOPED_TRACE(testing::Message() << "signal " << signal << " after " << delay << " ms");
      const QString output = QStringLiteral("out%1").arg(round++);
      ASSERT_TRUE(QDir().mkdir(output));
      const std::unique_ptr<QProcess> batch = test::startConvert(batchInto(output, pictures));
      ASSERT_TRUE(batch->waitForStarted());
      QThread::msleep(static_cast<unsigned long>(delay));
      ::kill(static_cast<pid_t>(batch->processId()), signal);
      test::finishConvert(*batch);
      const QStringList left = QDir(output).entryList(QDir::Files | QDir::Hidden | QDir::System);
      for (const QString& name : left) {
        EXPECT_FALSE(name.startsWith(QLatin1Char('.'))) << name.toStdString();
        if (!name.startsWith(QLatin1Char('.'))) {
          EXPECT_EQ(contentOf(output + QLatin1Char('/') + name), result) << name.toStdString();
        }
      }
    }
  }
}

}  // namespace
}  // namespace zenbrio
