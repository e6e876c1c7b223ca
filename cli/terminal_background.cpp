#include "cli/terminal_background.h"

#include <poll.h>
#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <string>

namespace zenbrio::cli {

namespace {

// One channel of "rgb:R/G/B", 1 to 4 hex digits, as a share of its largest value.
std::optional<double> channel(std::string_view& text, char end) {
  std::size_t digits = 0;
  unsigned value = 0;
  for (; digits < text.size() && text[digits] != end; ++digits) {
    const char c = text[digits];
    const int v = c >= '0' && c <= '9'   ? c - '0'
                  : c >= 'a' && c <= 'f' ? c - 'a' + 10
                  : c >= 'A' && c <= 'F' ? c - 'A' + 10
                                         : -1;
    if (v < 0 || digits >= 4) return std::nullopt;
    value = value * 16 + static_cast<unsigned>(v);
  }
  if (digits == 0) return std::nullopt;
  text.remove_prefix(digits);
  return value / double((1u << (4 * digits)) - 1);
}

bool sameTerminal(int input, int output) {
  struct stat a {
  }, b{};
  return isatty(input) && isatty(output) && fstat(input, &a) == 0 && fstat(output, &b) == 0 &&
         a.st_rdev == b.st_rdev;
}

// Whether the terminal's answer to the attributes query (DA1, "ESC [ ? ... c") has come: every
// terminal answers it, and after the background's answer when it gives one, so once it is in
// nothing of the answers is left to spill into the shell's input.
bool attributesCame(const std::string& answer) {
  const std::size_t at = answer.find("\x1b[?");
  return at != std::string::npos && answer.find('c', at) != std::string::npos;
}

}  // namespace

std::optional<bool> lightFromAnswer(std::string_view answer) {
  const std::size_t at = answer.find("]11;rgb:");
  if (at == std::string_view::npos) return std::nullopt;
  std::string_view rest = answer.substr(at + 8);
  const std::optional<double> r = channel(rest, '/');
  if (!r || rest.empty()) return std::nullopt;
  rest.remove_prefix(1);
  const std::optional<double> g = channel(rest, '/');
  if (!g || rest.empty()) return std::nullopt;
  rest.remove_prefix(1);
  const std::size_t last = rest.find_first_of("\a\x1b");
  if (last == std::string_view::npos) return std::nullopt;
  std::string_view blue = rest.substr(0, last);
  const std::optional<double> b = channel(blue, '\0');
  if (!b || !blue.empty()) return std::nullopt;
  return 0.299 * *r + 0.587 * *g + 0.114 * *b > 0.5;
}

std::optional<bool> terminalBackgroundIsLight(int input, int output, int waitMilliseconds) {
  if (!sameTerminal(input, output)) return std::nullopt;
  termios saved{};
  if (tcgetattr(input, &saved) != 0) return std::nullopt;
  // Neither echoed nor held back for a whole line, so that the answer comes straight in.
  termios raw = saved;
  raw.c_lflag &= ~static_cast<tcflag_t>(ICANON | ECHO);
  raw.c_cc[VMIN] = 0;
  raw.c_cc[VTIME] = 0;
  if (tcsetattr(input, TCSANOW, &raw) != 0) return std::nullopt;
  // The background query, then the attributes query that tells when the answers are over.
  constexpr std::string_view Query = "\x1b]11;?\x1b\\\x1b[c";
  // An answer that has begun may take a little longer to end than the first wait allows.
  constexpr auto EndingWait = std::chrono::milliseconds(250);
  std::string answer;
  if (write(output, Query.data(), Query.size()) == static_cast<ssize_t>(Query.size())) {
    auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(waitMilliseconds);
    while (!attributesCame(answer)) {
      const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
          deadline - std::chrono::steady_clock::now());
      pollfd wait{input, POLLIN, 0};
      if (left.count() <= 0 || poll(&wait, 1, static_cast<int>(left.count())) <= 0) break;
      char buffer[64];
      const ssize_t got = read(input, buffer, sizeof buffer);
      if (got <= 0) break;
      if (answer.empty())
        deadline = std::max(deadline, std::chrono::steady_clock::now() + EndingWait);
      answer.append(buffer, static_cast<std::size_t>(got));
      if (answer.size() > 256) break;
    }
  }
  tcsetattr(input, TCSANOW, &saved);
  return lightFromAnswer(answer);
}

}  // namespace zenbrio::cli
