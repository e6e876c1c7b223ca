#include "support/convert_process.h"

#include <fcntl.h>
#include <pty.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QProcessEnvironment>

namespace zenbrio::test {

namespace {

std::unique_ptr<QProcess> startWith(const QString& program, const QStringList& args,
                                    const QProcessEnvironment& extra, const QString& input) {
  auto process = std::make_unique<QProcess>();
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  environment.remove(QStringLiteral("DISPLAY"));
  environment.remove(QStringLiteral("WAYLAND_DISPLAY"));
  environment.remove(QStringLiteral("QT_QPA_PLATFORM"));
  // Databases built without a base folder stay in the test's own folder.
  environment.insert(QStringLiteral("XDG_CACHE_HOME"), QDir::current().absoluteFilePath("cache"));
  environment.insert(QStringLiteral("LC_ALL"), QStringLiteral("C.UTF-8"));
  // Messages in Japanese, as the window's, from the catalogue in the build.
  environment.insert(QStringLiteral("LANGUAGE"), QStringLiteral("ja"));
  for (const QString& name : extra.keys()) environment.insert(name, extra.value(name));
  process->setProcessEnvironment(environment);
  process->setStandardInputFile(input.isEmpty() ? QProcess::nullDevice() : input);
  process->start(program, args);
  return process;
}

}  // namespace

std::unique_ptr<QProcess> startConvert(const QStringList& args, const QProcessEnvironment& extra,
                                       const QString& input) {
  return startWith(QStringLiteral(ZENBRIO_CONVERT), args, extra, input);
}

ConvertRun runConvertMeasured(const QStringList& args, long& peakKilobytes,
                              const QProcessEnvironment& extra, const QString& input) {
  const QString peak = QDir::current().absoluteFilePath(QStringLiteral(".peak"));
  const QStringList timed =
      QStringList{QStringLiteral("-f"), QStringLiteral("%M"), QStringLiteral("-o"), peak,
                  QStringLiteral(ZENBRIO_CONVERT)} +
      args;
  const std::unique_ptr<QProcess> process =
      startWith(QStringLiteral("/usr/bin/time"), timed, extra, input);
  ConvertRun run = finishConvert(*process);
  QFile file(peak);
  peakKilobytes =
      file.open(QIODevice::ReadOnly) ? file.readAll().trimmed().split('\n').last().toLong() : -1;
  file.remove();
  return run;
}

ConvertRun finishConvert(QProcess& process) {
  ConvertRun run;
  if (!process.waitForFinished(120000)) return run;
  run.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
  run.out = process.readAllStandardOutput();
  run.err = process.readAllStandardError();
  return run;
}

QProcessEnvironment inEnglish() {
  QProcessEnvironment english;
  english.insert(QStringLiteral("LANGUAGE"), QString());
  return english;
}

ConvertRun runConvert(const QStringList& args, const QProcessEnvironment& extra,
                      const QString& input) {
  return finishConvert(*startConvert(args, extra, input));
}

namespace {

std::vector<std::string> environmentWith(const std::vector<std::string>& changes) {
  const std::string cache = QDir::current().absoluteFilePath("cache").toStdString();
  std::vector<std::string> names = {
      "XDG_CACHE_HOME=" + cache, "LC_ALL=C.UTF-8",  "LANGUAGE=ja", "COLUMNS=", "LINES=", "DISPLAY=",
      "WAYLAND_DISPLAY=",        "QT_QPA_PLATFORM="};
  names.insert(names.end(), changes.begin(), changes.end());
  std::vector<std::string> environment;
  for (char** name = environ; *name; ++name) environment.emplace_back(*name);
  for (const std::string& change : names) {
    const std::string key = change.substr(0, change.find('=') + 1);
    std::erase_if(environment, [&](const std::string& e) { return e.starts_with(key); });
    if (change.size() > key.size()) environment.push_back(change);
  }
  return environment;
}

std::vector<char*> pointers(std::vector<std::string>& texts) {
  std::vector<char*> list;
  for (std::string& text : texts) list.push_back(text.data());
  list.push_back(nullptr);
  return list;
}

}  // namespace

std::string runOnTerminal(std::vector<std::string> args, bool outputToo, int columns, int rows,
                          const std::vector<std::string>& environment) {
  int terminal = -1;
  int side = -1;
  winsize size{static_cast<unsigned short>(rows), static_cast<unsigned short>(columns), 0, 0};
  if (openpty(&terminal, &side, nullptr, nullptr, &size) != 0) return "no terminal";
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, side, STDERR_FILENO);
  if (outputToo)
    posix_spawn_file_actions_adddup2(&actions, side, STDOUT_FILENO);
  else
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  args.insert(args.begin(), ZENBRIO_CONVERT);
  std::vector<std::string> names = environmentWith(environment);
  pid_t child = 0;
  const int spawned = posix_spawn(&child, ZENBRIO_CONVERT, &actions, nullptr, pointers(args).data(),
                                  pointers(names).data());
  posix_spawn_file_actions_destroy(&actions);
  close(side);
  std::string seen;
  char buffer[4096];
  for (ssize_t got; spawned == 0 && (got = read(terminal, buffer, sizeof buffer)) > 0;)
    seen.append(buffer, static_cast<std::size_t>(got));
  close(terminal);
  int status = 0;
  if (spawned == 0) waitpid(child, &status, 0);
  return seen;
}

namespace {

int occurrences(const std::string& text, const std::string& marker) {
  int count = 0;
  for (std::size_t at = text.find(marker); at != std::string::npos;
       at = text.find(marker, at + marker.size()))
    ++count;
  return count;
}

}  // namespace

InterruptedRun interruptOnTerminal(std::vector<std::string> args, const std::string& marker,
                                   int times, int signal) {
  int terminal = -1;
  int side = -1;
  winsize size{24, 80, 0, 0};
  if (openpty(&terminal, &side, nullptr, nullptr, &size) != 0) return {"no terminal", -1};
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, side, STDERR_FILENO);
  posix_spawn_file_actions_adddup2(&actions, side, STDOUT_FILENO);
  args.insert(args.begin(), ZENBRIO_CONVERT);
  std::vector<std::string> names = environmentWith({});
  pid_t child = 0;
  const int spawned = posix_spawn(&child, ZENBRIO_CONVERT, &actions, nullptr, pointers(args).data(),
                                  pointers(names).data());
  posix_spawn_file_actions_destroy(&actions);
  close(side);
  InterruptedRun run;
  bool sent = false;
  char buffer[4096];
  for (ssize_t got; spawned == 0 && (got = read(terminal, buffer, sizeof buffer)) > 0;) {
    run.seen.append(buffer, static_cast<std::size_t>(got));
    if (!sent && occurrences(run.seen, marker) >= times) sent = kill(child, signal) == 0;
  }
  close(terminal);
  if (spawned == 0) waitpid(child, &run.status, 0);
  return run;
}

}  // namespace zenbrio::test
