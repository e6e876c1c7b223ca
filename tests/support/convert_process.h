#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace zenbrio::test {

// What one run of zenbrio-convert did.
struct ConvertRun {
  int exitCode = -1;
  QByteArray out;
  QByteArray err;
};

// Runs the built zenbrio-convert with these arguments in the current folder, with standard
// input closed and no display.
ConvertRun runConvert(const QStringList& args);

}  // namespace zenbrio::test
