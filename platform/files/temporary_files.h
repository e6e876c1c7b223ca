#pragma once

#include <string>

namespace zenbrio {

// A named temporary file being written: while the object lives, its path is in a fixed table
// that a handler of SIGINT, SIGTERM and SIGHUP reads. The handler lets the writers that are
// naming their files finish (for a tenth of a second at most), removes every file of the table
// and then lets the signal end the process as it would have. A stopped run therefore leaves
// none of its temporary files behind, and never touches those of other runs. The handlers are
// installed on first use, for the signals whose handling is still the default (an ignored
// SIGHUP stays ignored).
class NamedTemporary {
 public:
  explicit NamedTemporary(std::string path);
  ~NamedTemporary();
  NamedTemporary(const NamedTemporary&) = delete;
  NamedTemporary& operator=(const NamedTemporary&) = delete;

  const std::string& path() const { return path_; }
  // False when the run was already being stopped as the object was made: the file must not
  // be made then.
  bool mayBeMade() const { return mayBeMade_; }

 private:
  std::string path_;
  int slot_ = -1;  // -1: not in the table (full, or the path too long for it)
  bool mayBeMade_ = true;
};

}  // namespace zenbrio
