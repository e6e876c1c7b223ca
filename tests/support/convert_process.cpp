/*
 * Starts the converter as a child process and gathers what it prints and how it ends. One route
 * goes through QProcess and can leave the child running until finishConvert; the other uses
 * posix_spawn, with pipes or a pseudo-terminal. Both build the environment from the test's own,
 * put fixed settings over it and then the caller's, so the caller's win. The posix_spawn runs
 * share one order: open the descriptors, spawn, close the child's ends in the parent, read to the
 * end, then reap. Reading before waiting matters, because a child blocked on a full pipe would
 * never exit.
 */
#include "support/convert_process.h"

#include <errno.h>
#include <fcntl.h>
#include <poll.h>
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
  // Applied last, so these replace the settings above. An empty value stays here as a variable set
  // to nothing, whereas environmentWith removes the variable.
  for (const QString& name : extra.keys()) environment.insert(name, extra.value(name));
  process->setProcessEnvironment(environment);
  // A null device gives the child an immediate end of input, so it can't wait on a pipe that
  // nobody writes to.
  process->setStandardInputFile(input.isEmpty() ? QProcess::nullDevice() : input);
  process->start(program, args);
  return process;
}

}  // namespace

std::unique_ptr<QProcess> startConvert(const QStringList& args, const QProcessEnvironment& extra,
                                       const QString& input) {
  return startWith(QStringLiteral(ZENBRIO_CONVERT), args, extra, input);
}

// The figure goes to a file through -o, which keeps it out of the command's standard error. The
// exit code is the command's own, since time passes it on.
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
  // When the command fails, time writes a line about its exit status before the figure, so only
  // the last line is parsed. From "Command exited with non-zero status 1" followed by "5120", the
  // result is 5120.
  peakKilobytes =
      file.open(QIODevice::ReadOnly) ? file.readAll().trimmed().split('\n').last().toLong() : -1;
  // Removed so that a later run that writes no figure can't pick up this one.
  file.remove();
  return run;
}

ConvertRun finishConvert(QProcess& process) {
  ConvertRun run;
  // A process that never started also ends up here, so it gives the same -1 and empty outputs as
  // one that ran out of time. After a crash, by contrast, the code is -1 but the output is kept.
  if (!process.waitForFinished(120000)) return run;
  run.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
  run.out = process.readAllStandardOutput();
  run.err = process.readAllStandardError();
  return run;
}

// Works on both routes: QProcess passes LANGUAGE on as empty, and environmentWith drops it. Either
// way the default "ja" is gone.
QProcessEnvironment inEnglish() {
  QProcessEnvironment english;
  english.insert(QStringLiteral("LANGUAGE"), QString());
  return english;
}

namespace {

// Applies the changes in order, each one first removing the entries of its name, so the last
// setting of a name wins and no name it sets appears twice. Each change needs its "=", because the
// key is cut just after it.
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
    // With nothing after the "=", the change only removes. "COLUMNS=" is as long as its key, 8
    // characters, and is not added; "LANGUAGE=ja" has 11 against 9 and is.
    if (change.size() > key.size()) environment.push_back(change);
  }
  return environment;
}

// The list borrows the strings' buffers, so `texts` must stay alive and unchanged until the spawn
// call returns. The closing null marks the end of the array, as posix_spawn requires.
std::vector<char*> pointers(std::vector<std::string>& texts) {
  std::vector<char*> list;
  for (std::string& text : texts) list.push_back(text.data());
  list.push_back(nullptr);
  return list;
}

// Reads both pipes to their ends, in whatever order the child fills them.
void readBoth(int out, int err, ConvertRun& run) {
  pollfd ends[2] = {{out, POLLIN, 0}, {err, POLLIN, 0}};
  QByteArray* into[2] = {&run.out, &run.err};
  char buffer[65536];
  for (int open = 2; open > 0;) {
    if (poll(ends, 2, -1) < 0) {
      if (errno == EINTR) continue;
      break;
    }
    for (int k = 0; k < 2; ++k) {
      // Any event leads to a read, a hang-up included, since data may still be waiting then. A
      // closed end has descriptor -1, which poll skips.
      if (ends[k].fd < 0 || !ends[k].revents) continue;
      const ssize_t got = read(ends[k].fd, buffer, sizeof buffer);
      if (got > 0) {
        into[k]->append(buffer, got);
      } else if (got == 0 || errno != EINTR) {
        // Reached at the end of the pipe or on a real error. An interrupted read falls through
        // instead, and the next poll tries that end again.
        close(ends[k].fd);
        ends[k].fd = -1;
        --open;
      }
    }
  }
}

}  // namespace

// Started by posix_spawn rather than QProcess: Qt 6.4 starts a child with clone(CLONE_VM |
// CLONE_VFORK) on a stack taken from below the caller's, where the child runs
// ThreadSanitizer's wrappers of close, dup2, sigaction and execve as the calling thread, in the
// parent's memory. Its record of the calling thread is wrong from then on: a later read by a
// helper of a share-out of the window's conversion, of memory on that stack, was reported as a
// race with a write it had no history of. glibc's posix_spawn runs its child on a stack of its
// own and calls the system directly.
ConvertRun runConvert(const QStringList& args, const QProcessEnvironment& extra,
                      const QString& input) {
  std::vector<std::string> words{ZENBRIO_CONVERT};
  for (const QString& arg : args) words.push_back(arg.toStdString());
  std::vector<std::string> changes;
  for (const QString& name : extra.keys())
    changes.push_back((name + '=' + extra.value(name)).toStdString());
  std::vector<std::string> names = environmentWith(changes);
  int out[2];
  int err[2];
  // Close-on-exec keeps the pipe ends out of the child and of other programs started meanwhile,
  // where a stray write end would hold off the end of file. The copies that dup2 makes as standard
  // output and error don't carry the flag.
  if (pipe2(out, O_CLOEXEC) != 0) return {};
  if (pipe2(err, O_CLOEXEC) != 0) {
    close(out[0]);
    close(out[1]);
    return {};
  }
  const std::string from = input.isEmpty() ? "/dev/null" : input.toStdString();
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // The child opens the input itself, so if the file can't be opened the command does not run.
  posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, from.c_str(), O_RDONLY, 0);
  posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
  posix_spawn_file_actions_adddup2(&actions, err[1], STDERR_FILENO);
  pid_t child = 0;
  const int spawned = posix_spawn(&child, ZENBRIO_CONVERT, &actions, nullptr,
                                  pointers(words).data(), pointers(names).data());
  posix_spawn_file_actions_destroy(&actions);
  // The parent's write ends must be closed before readBoth, which would otherwise wait forever. If
  // the spawn failed, no writer is left and both pipes end at once.
  close(out[1]);
  close(err[1]);
  ConvertRun run;
  readBoth(out[0], err[0], run);
  int status = 0;
  // A child that did not start or was killed by a signal leaves exitCode at -1.
  if (spawned == 0 && waitpid(child, &status, 0) == child && WIFEXITED(status))
    run.exitCode = WEXITSTATUS(status);
  return run;
}

// Standard input isn't redirected, so the child shares the test's own. If no terminal can be
// opened, the text "no terminal" is returned in place of the output.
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
  // On Linux, reading fails with EIO once the child's end is closed everywhere, so an error here
  // is the normal end of the loop.
  for (ssize_t got; spawned == 0 && (got = read(terminal, buffer, sizeof buffer)) > 0;)
    seen.append(buffer, static_cast<std::size_t>(got));
  close(terminal);
  int status = 0;
  if (spawned == 0) waitpid(child, &status, 0);
  return seen;
}

namespace {

// Counts matches that don't overlap: "aa" occurs twice in "aaaa", at 0 and 2. The marker must not
// be empty, or the search would never advance.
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
    // Counting over all the text so far catches a marker split between two reads. The signal goes
    // out once; if kill fails, the next output tries again. The child is reaped only after the
    // loop, so its process id can't have passed to another process yet.
    if (!sent && occurrences(run.seen, marker) >= times) sent = kill(child, signal) == 0;
  }
  close(terminal);
  // Reading has gone on after the signal, so `seen` includes what the child printed while
  // stopping. The status is raw, to be taken apart with WIFEXITED or WIFSIGNALED, and stays -1 if
  // nothing was spawned.
  if (spawned == 0) waitpid(child, &run.status, 0);
  return run;
}

}  // namespace zenbrio::test
