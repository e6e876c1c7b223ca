#pragma once

#include <QByteArray>
#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>
#include <memory>
#include <string>
#include <vector>

namespace zenbrio::test {

// What a run printed, as bytes in a string.
inline std::string text(const QByteArray& bytes) {
  return bytes.toStdString();
}

// What one run of zenbrio-convert did.
struct ConvertRun {
  int exitCode = -1;
  QByteArray out;
  QByteArray err;
};

// Starts the built zenbrio-convert with these arguments in the current folder, without waiting
// for it: with no display, a UTF-8 locale, messages in Japanese (LANGUAGE "" in `extra` gives
// English) and the cache folder "cache" in the current folder.
// Standard input is the file `input`, or empty; `extra` is set in the environment on top.
std::unique_ptr<QProcess> startConvert(const QStringList& args,
                                       const QProcessEnvironment& extra = QProcessEnvironment(),
                                       const QString& input = QString());
// Waits for a started run to end (at most two minutes); -1 as its exit code when it was killed
// or did not end.
ConvertRun finishConvert(QProcess& process);

// What `extra` holds for a run whose messages are in English.
QProcessEnvironment inEnglish();

// Starts the command and waits for it.
ConvertRun runConvert(const QStringList& args,
                      const QProcessEnvironment& extra = QProcessEnvironment(),
                      const QString& input = QString());

// Runs the command as runConvert does under time(1), which gives its peak resident memory in
// KiB (-1 when it could not be measured); what the command prints is as without it.
ConvertRun runConvertMeasured(const QStringList& args, long& peakKilobytes,
                              const QProcessEnvironment& extra = QProcessEnvironment(),
                              const QString& input = QString());

// Runs the command as runConvert does, on a terminal of `columns` x `rows`: its standard error
// goes to the terminal, and its standard output too when `outputToo` (else to /dev/null).
// `environment` holds more NAME=VALUE settings ("NAME=" removes one). What the terminal got,
// with the line ends a terminal writes (CR LF).
std::string runOnTerminal(std::vector<std::string> args, bool outputToo, int columns = 80,
                          int rows = 24, const std::vector<std::string>& environment = {});

// What a run on a terminal showed, and how it ended (as waitpid tells it).
struct InterruptedRun {
  std::string seen;
  int status = -1;
};

// Runs the command with both outputs on a terminal of 80 x 24, as runOnTerminal does, and sends
// it `signal` once the terminal has shown `marker` `times` times.
InterruptedRun interruptOnTerminal(std::vector<std::string> args, const std::string& marker,
                                   int times, int signal);

}  // namespace zenbrio::test
