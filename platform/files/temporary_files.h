#pragma once

#include <string>

namespace zenbrio {

// A named temporary file being written: while the object lives, its path is in a fixed table
// that a handler of SIGINT, SIGTERM and SIGHUP reads, removing every file of the table before
// the signal ends the process as it would have. A stopped run therefore leaves none of its
// temporary files behind, and never touches those of other runs. The handlers are installed
// on first use, for the signals whose handling is still the default (an ignored SIGHUP stays
// ignored).
class NamedTemporary {
 public:
  explicit NamedTemporary(std::string path);
  ~NamedTemporary();
  NamedTemporary(const NamedTemporary&) = delete;
  NamedTemporary& operator=(const NamedTemporary&) = delete;

  const std::string& path() const { return path_; }

 private:
  std::string path_;
  int slot_ = -1;  // -1: not in the table (full, or the path too long for it)
};

}  // namespace zenbrio
