/*
 * Passes Qt's messages, filtered by level and flattened to one line, to a writer function chosen
 * at run time. The writer and the level are atomics because Qt may call the handler from any
 * thread.
 */
#include "platform/qt_message_lines.h"

#include <unistd.h>

#include <QString>
#include <atomic>
#include <mutex>

namespace zenbrio {

namespace {

std::atomic<LineWriter> writer{nullptr};
std::atomic<int> leastShown{QtWarningMsg};

// Qt's levels in rising order: its own numbers put information above the fatal errors.
int rank(QtMsgType type) {
  switch (type) {
    case QtDebugMsg:
      return 0;
    case QtInfoMsg:
      return 1;
    case QtWarningMsg:
      return 2;
    case QtCriticalMsg:
      return 3;
    case QtFatalMsg:
      return 4;
  }
  // A value outside the list ranks as fatal, so no threshold drops it.
  return 4;
}

void handle(QtMsgType type, const QMessageLogContext&, const QString& message) {
  // Loaded once, so the pointer tested is the one called.
  const LineWriter write = writer;
  if (!write || rank(type) < leastShown) return;
  std::string line = message.toStdString();
  for (char& c : line)
    if (c == '\n' || c == '\r') c = ' ';
  write(line);
}

}  // namespace

void routeQtMessages(LineWriter writeLine, QtMsgType least) {
  // Both values are set before the handler is installed, so its first message finds them ready.
  writer = writeLine;
  leastShown = rank(least);
  qInstallMessageHandler(handle);
}

void writeWindowLine(const std::string& line) {
  static std::mutex lock;
  const std::string whole = "zenbrio: " + line + "\n";
  const std::lock_guard<std::mutex> hold(lock);
  [[maybe_unused]] const ssize_t written = ::write(STDERR_FILENO, whole.data(), whole.size());
}

}  // namespace zenbrio
