#pragma once

#include <QByteArray>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <memory>

namespace zenbrio::test {

// What one run of zenbrio-convert did.
struct ConvertRun {
  int exitCode = -1;
  QByteArray out;
  QByteArray err;
};

// Starts the built zenbrio-convert with these arguments in the current folder, with standard
// input closed and no display, without waiting for it.
std::unique_ptr<QProcess> startConvert(const QStringList& args);
// Waits for a started run to end (at most two minutes); -1 as its exit code when it was killed
// or did not end.
ConvertRun finishConvert(QProcess& process);

// Starts the command and waits for it.
ConvertRun runConvert(const QStringList& args);

}  // namespace zenbrio::test
