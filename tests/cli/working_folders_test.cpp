// The working folders the command makes under its base folder, CharDataBase and Results: made
// once, whoever makes them.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <vector>

#include "support/convert_process.h"
#include "support/fixtures.h"

namespace zenbrio {
namespace {

using test::fixturePath;

// Four first runs at once in the same empty base folder, twenty times: every one of them goes on,
// however their making of the folders interleaves.
TEST(CommandFolders, FirstRunsSideBySideInANewBaseFolderAllSucceed) {
  for (int round = 0; round < 20; ++round) {
    const QString base = QStringLiteral("new%1").arg(round);
    ASSERT_TRUE(QDir().mkdir(base));
    const QStringList args = {QStringLiteral("-q"),
                              QStringLiteral("--base"),
                              base,
                              QStringLiteral("-d"),
                              fixturePath(QStringLiteral("runs_of_31.dat")),
                              QStringLiteral("-w"),
                              QStringLiteral("10"),
                              fixturePath(QStringLiteral("two_tone_10x15.bmp"))};
    std::vector<std::unique_ptr<QProcess>> runs;
    for (int k = 0; k < 4; ++k) runs.push_back(test::startConvert(args));
    for (auto& process : runs) {
      const test::ConvertRun run = test::finishConvert(*process);
      EXPECT_EQ(run.exitCode, 0) << "round " << round << ": " << run.err.toStdString();
    }
    EXPECT_TRUE(QFile::exists(base + QStringLiteral("/Results/two_tone_10x15.txt")));
  }
}

}  // namespace
}  // namespace zenbrio
