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

// Into an empty folder, and over the results of an earlier run, each of which is then either
// the earlier one or the new one, whole. Only a signal can be answered: a run killed in the
// instant between naming a new result and renaming it over the earlier one leaves that name.
TEST_F(StoppedBatch, LeavesWholeResultsAndNoTemporaryFile) {
  int round = 0;
  for (bool overEarlier : {false, true}) {
    for (int signal : {SIGTERM, SIGINT, SIGHUP, SIGKILL}) {
      if (overEarlier && signal == SIGKILL) continue;
      for (int delay : {30, 120, 250}) {
        SCOPED_TRACE(testing::Message() << "signal " << signal << " after " << delay << " ms"
                                        << (overEarlier ? " over earlier results" : ""));
        const QString output = QStringLiteral("out%1").arg(round++);
        ASSERT_TRUE(QDir().mkdir(output));
        for (int i = 0; overEarlier && i < Pictures; ++i) {
          QFile earlier(output + QStringLiteral("/p%1.txt").arg(i));
          ASSERT_TRUE(earlier.open(QIODevice::WriteOnly) && earlier.write("earlier") == 7);
        }
        const std::unique_ptr<QProcess> batch = test::startConvert(batchInto(output, pictures));
        ASSERT_TRUE(batch->waitForStarted());
        QThread::msleep(static_cast<unsigned long>(delay));
        ::kill(static_cast<pid_t>(batch->processId()), signal);
        test::finishConvert(*batch);
        const QStringList left = QDir(output).entryList(QDir::Files | QDir::Hidden | QDir::System);
        for (const QString& name : left) {
          ASSERT_FALSE(name.startsWith(QLatin1Char('.'))) << name.toStdString();
          const QByteArray bytes = contentOf(output + QLatin1Char('/') + name);
          EXPECT_TRUE(bytes == result || (overEarlier && bytes == "earlier")) << name.toStdString();
        }
      }
    }
  }
}

}  // namespace
}  // namespace zenbrio
