#include "platform/files/temporary_files.h"

#include <limits.h>
#include <signal.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <mutex>
#include <string_view>
#include <system_error>

namespace zenbrio {

namespace {

// More than the threads of any batch write at once; the table takes no memory until used.
constexpr int Slots = 256;

struct Slot {
  std::atomic<bool> taken{false};
  std::atomic<bool> named{false};  // the path below is whole and may be removed
  char path[PATH_MAX];
};

std::array<Slot, Slots> table;
// Set by the handler; writers that see it make no file.
std::atomic<bool> stopping{false};
// Writers between making their temporary object and its end.
std::atomic<int> writing{0};

constexpr std::array<int, 3> StoppingSignals = {SIGINT, SIGTERM, SIGHUP};

// A writer interrupted on the handler's own thread never finishes: the wait is bounded.
void waitForWriters() {
  const timespec millisecond{0, 1000000};
  for (int waited = 0; waited < 100 && writing.load() > 0; ++waited)
    ::nanosleep(&millisecond, nullptr);
}

// Only what is safe in a signal handler: atomics, sleep, unlink, then the signal once more with
// its default action, which ends the process as if nothing had been caught.
void removeTemporariesAndStop(int signal) {
  stopping.store(true);
  waitForWriters();
  for (Slot& slot : table)
    if (slot.named.load(std::memory_order_acquire)) ::unlink(slot.path);
  ::raise(signal);
}

void installHandlers() {
  for (int signal : StoppingSignals) {
    struct sigaction old {};
    if (::sigaction(signal, nullptr, &old) != 0 || old.sa_handler != SIG_DFL) continue;
    struct sigaction action {};
    action.sa_handler = removeTemporariesAndStop;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESETHAND;
    ::sigaction(signal, &action, nullptr);
  }
}

int takeSlot(const std::string& absolute) {
  if (absolute.size() >= PATH_MAX) return -1;
  for (int i = 0; i < Slots; ++i) {
    bool expected = false;
    if (!table[i].taken.compare_exchange_strong(expected, true)) continue;
    std::memcpy(table[i].path, absolute.c_str(), absolute.size() + 1);
    table[i].named.store(true, std::memory_order_release);
    return i;
  }
  return -1;
}

constexpr std::string_view Suffix = ".part";

// The id of the process that named a temporary, or 0 when the name is not one.
pid_t writerOf(std::string_view name) {
  if (name.size() < 2 || name[0] != '.' || !name.ends_with(Suffix)) return 0;
  name.remove_suffix(Suffix.size());
  const std::size_t dash = name.rfind('-');
  const std::size_t dot = name.rfind('.', dash);
  if (dash == std::string_view::npos || dot == std::string_view::npos || dot == 0) return 0;
  const auto digits = [](std::string_view text) {
    return !text.empty() && text.size() < 10 &&
           std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
  };
  const std::string_view pid = name.substr(dot + 1, dash - dot - 1);
  if (!digits(pid) || !digits(name.substr(dash + 1))) return 0;
  return static_cast<pid_t>(std::stol(std::string(pid)));
}

bool isRunning(pid_t process) {
  return ::kill(process, 0) == 0 || errno != ESRCH;
}

}  // namespace

std::string temporaryBeside(const std::string& target) {
  static std::atomic<uint64_t> writes{0};
  const std::filesystem::path path(target);
  return (path.parent_path() / ("." + path.filename().string() + "." + std::to_string(::getpid()) +
                                "-" + std::to_string(writes++) + std::string(Suffix)))
      .string();
}

void removeLeftTemporaries(const std::string& folder) {
  std::error_code error;
  std::filesystem::directory_iterator entries(folder.empty() ? "." : folder, error);
  for (; !error && entries != std::filesystem::directory_iterator(); entries.increment(error)) {
    const pid_t writer = writerOf(entries->path().filename().string());
    if (writer > 0 && !isRunning(writer)) {
      std::error_code ignored;
      std::filesystem::remove(entries->path(), ignored);
    }
  }
}

NamedTemporary::NamedTemporary(std::string path) : path_(std::move(path)) {
  static std::once_flag installed;
  std::call_once(installed, installHandlers);
  // Counted before looking at the flag: a handler that sets it after the look waits for this
  // writer, and one that set it before is seen.
  ++writing;
  mayBeMade_ = !stopping.load();
  // Absolute, as the window's current folder may change while the file is written.
  std::error_code error;
  const std::filesystem::path absolute = std::filesystem::absolute(path_, error);
  if (!error) slot_ = takeSlot(absolute.string());
}

NamedTemporary::~NamedTemporary() {
  if (slot_ >= 0) {
    table[slot_].named.store(false, std::memory_order_release);
    table[slot_].taken.store(false, std::memory_order_release);
  }
  --writing;
}

}  // namespace zenbrio
