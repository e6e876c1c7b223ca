#pragma once

#include <cstddef>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace zenbrio::cli {

// The texts of a batch on standard output, in the order of the pictures whatever order they
// are finished in, one empty line between two texts. A reader that has gone (`| head`) ends
// the process at once, as a broken pipe ends any filter.
class StandardOutput {
 public:
  // `opening` goes before the first text and `closing` after the last, even with no text
  // between them.
  StandardOutput(std::size_t pictures, std::string separator, std::string opening = {},
                 std::string closing = {});

  // The text of picture `index`, or nothing for a picture refused.
  void deliver(std::size_t index, std::optional<std::string> bytes);
  // Every text delivered: the closing is written.
  void finish();
  // Whether a write failed; nothing is written after a failure.
  bool failed();

 private:
  void writeReady();
  void writeOpening();

  std::mutex lock_;
  std::vector<std::optional<std::string>> texts_;
  std::vector<bool> ready_;
  std::size_t next_ = 0;
  bool written_ = false;  // a text is out, so the next one needs the separator
  bool failed_ = false;
  std::string separator_;
  std::string opening_;
  std::string closing_;
};

// Makes a broken pipe end the process quietly, even when the caller ignored the signal.
void endOnBrokenPipe();

}  // namespace zenbrio::cli
