/*
 * Sends Qt messages of four severities through the routing and checks which reach the recording
 * function, and in what form.
 */
#include "platform/qt_message_lines.h"

#include <gtest/gtest.h>

#include <QtGlobal>
#include <string>
#include <vector>

namespace zenbrio {
namespace {

std::vector<std::string> written;

void record(const std::string& line) {
  written.push_back(line);
}

TEST(QtMessageLines, QtsMessagesBecomeWholeLinesAndTheLesserOnesAreDropped) {
  written.clear();
  routeQtMessages(record, QtWarningMsg);
  qDebug("a note of no interest");
  qInfo("another");
  // LF becomes one space and CR LF two, hence the double space expected below.
  qWarning("a warning\nspread over\r\nthree lines");
  qCritical("an error");
  qInstallMessageHandler(nullptr);
  EXPECT_EQ(written, (std::vector<std::string>{"a warning spread over  three lines", "an error"}));
}

}  // namespace
}  // namespace zenbrio
