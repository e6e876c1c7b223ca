/*
 * Runs the converter on a pseudo-terminal and plays the terminal's part: it watches what the child
 * prints for the two queries, writes back the given answer and times the child's next output. The
 * parent keeps one end, and the child gets the other as its three standard streams. Reading goes
 * on until the child's end is closed or an answer can't be written, and the child is reaped after
 * that.
 */
#include "support/answering_terminal.h"

#include <poll.h>
#include <pty.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QDir>
#include <chrono>

namespace zenbrio::test {

namespace {

// The background query, then the attributes query.
constexpr std::string_view Query = "\x1b]11;?\x1b\\\x1b[c";

std::vector<char*> pointers(std::vector<std::string>& texts) {
  std::vector<char*> list;
  for (std::string& text : texts) list.push_back(text.data());
  list.push_back(nullptr);
  return list;
}

std::vector<std::string> testEnvironment() {
  std::vector<std::string> environment;
  const auto dropped = [](const std::string& entry) {
    for (const char* name : {"XDG_CACHE_HOME=", "LC_ALL=", "COLUMNS=", "LINES=", "DISPLAY=",
                             "WAYLAND_DISPLAY=", "QT_QPA_PLATFORM="})
      if (entry.starts_with(name)) return true;
    return false;
  };
  // The "=" in each prefix limits a match to that exact name. LC_ALL and XDG_CACHE_HOME are
  // dropped first, so the values added below are the only ones.
  for (char** name = environ; *name; ++name)
    if (!dropped(*name)) environment.emplace_back(*name);
  environment.push_back("XDG_CACHE_HOME=" +
                        QDir::current().absoluteFilePath("cache").toStdString());
  environment.push_back("LC_ALL=C.UTF-8");
  return environment;
}

}  // namespace

TerminalRun runOnAnsweringTerminal(std::vector<std::string> args,
                                   const std::optional<std::string>& answer) {
  TerminalRun run;
  int terminal = -1, side = -1;
  // Rows come first: 30 rows of 300 columns.
  winsize size{30, 300, 0, 0};
  if (openpty(&terminal, &side, nullptr, nullptr, &size) != 0) return run;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  for (int fd : {STDIN_FILENO, STDOUT_FILENO, STDERR_FILENO})
    posix_spawn_file_actions_adddup2(&actions, side, fd);
  // Its own session, so that the terminal is its controlling one, as in a shell.
  posix_spawnattr_t attributes;
  posix_spawnattr_init(&attributes);
  posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSID);
  args.insert(args.begin(), ZENBRIO_CONVERT);
  std::vector<std::string> names = testEnvironment();
  pid_t child = 0;
  const int spawned = posix_spawn(&child, ZENBRIO_CONVERT, &actions, &attributes,
                                  pointers(args).data(), pointers(names).data());
  posix_spawn_file_actions_destroy(&actions);
  posix_spawnattr_destroy(&attributes);
  // While the parent held this end open, the read below would never report that the child had
  // gone.
  close(side);
  std::string seen;
  std::chrono::steady_clock::time_point asked;
  char buffer[4096];
  for (ssize_t got; spawned == 0 && (got = read(terminal, buffer, sizeof buffer)) > 0;) {
    if (run.asked && run.waited < 0)
      run.waited =
          std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - asked)
              .count();
    seen.append(buffer, static_cast<std::size_t>(got));
    // The search covers all the text so far, so a query split over two reads is still found.
    const std::size_t at = seen.find(Query);
    if (!run.asked && at != std::string::npos) {
      run.asked = true;
      asked = std::chrono::steady_clock::now();
      seen.erase(at, Query.size());
      if (answer) {
        if (write(terminal, answer->data(), answer->size()) < 0) break;
      }
      // Text after the query came in the same read, so there was no wait. With "ab", the query and
      // "x", `at` is 2 and 3 characters remain.
      if (at < seen.size()) run.waited = 0;
    }
  }
  close(terminal);
  int status = 0;
  if (spawned == 0) waitpid(child, &status, 0);
  run.seen = seen;
  return run;
}

}  // namespace zenbrio::test
