#include "cli/picture_source.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <string_view>

#include "cli/picture_fit.h"
#include "core/picture/picture_refusal.h"

namespace zenbrio::cli {

namespace {

constexpr const char* Missing = "ファイルが見つかりません";
constexpr const char* CannotOpen = "ファイルを開けません";
constexpr const char* OtherKind = "対応していない画像形式です";

// The first bytes of each kind taken.
constexpr std::array<std::string_view, 4> Signatures = {
    std::string_view("BM"), std::string_view("\xFF\xD8\xFF"), std::string_view("GIF8"),
    std::string_view("\x89PNG\r\n\x1a\n", 8)};

// Whether the first bytes may still begin a picture: they start a signature, or one starts them.
bool mayBePicture(std::string_view head) {
  return std::any_of(Signatures.begin(), Signatures.end(), [head](std::string_view signature) {
    const std::size_t common = std::min(head.size(), signature.size());
    return head.substr(0, common) == signature.substr(0, common);
  });
}

std::optional<std::string> kindRefusal(int descriptor) {
  char head[8];
  ssize_t got;
  while ((got = ::pread(descriptor, head, sizeof head, 0)) < 0 && errno == EINTR) {
  }
  if (got < 0) return unreadableText();
  if (!mayBePicture(std::string_view(head, static_cast<std::size_t>(got)))) return OtherKind;
  return std::nullopt;
}

bool writeAll(int descriptor, const char* bytes, std::size_t count) {
  while (count > 0) {
    const ssize_t put = ::write(descriptor, bytes, count);
    if (put < 0 && errno == EINTR) continue;
    if (put <= 0) return false;
    bytes += put;
    count -= static_cast<std::size_t>(put);
  }
  return true;
}

// Copies standard input into the file; false when it fails or holds more than the limit.
bool copyStandardInput(int into, uint64_t limit, bool& tooLarge) {
  std::array<char, 1 << 16> buffer;
  uint64_t total = 0;
  for (;;) {
    const ssize_t got = ::read(STDIN_FILENO, buffer.data(), buffer.size());
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) return false;
    if (got == 0) return true;
    total += static_cast<uint64_t>(got);
    if (total > limit) return tooLarge = true, false;
    if (!writeAll(into, buffer.data(), static_cast<std::size_t>(got))) return false;
  }
}

}  // namespace

std::optional<std::string> sourceRefusal(const std::string& path) {
  struct stat status {};
  if (::stat(path.c_str(), &status) != 0)
    return errno == ENOENT || errno == ENOTDIR ? Missing : CannotOpen;
  if (!S_ISREG(status.st_mode)) return std::nullopt;
  const int descriptor = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (descriptor < 0) return CannotOpen;
  std::optional<std::string> refusal = kindRefusal(descriptor);
  ::close(descriptor);
  return refusal;
}

StandardInput readStandardInput() {
  const int memory = ::memfd_create("zenbrio-standard-input", MFD_CLOEXEC);
  if (memory < 0) return {{}, CannotOpen};
  bool tooLarge = false;
  if (!copyStandardInput(memory, uint64_t{PictureLimitMegabytes} << 20, tooLarge)) {
    ::close(memory);
    if (tooLarge) return {{}, refusalMessage(PictureRefusal::TooLarge).text};
    return {{}, unreadableText()};
  }
  return {"/proc/self/fd/" + std::to_string(memory), std::nullopt};
}

}  // namespace zenbrio::cli
