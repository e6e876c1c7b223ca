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
// The hidden name beside `target` that one write uses until its file takes the target's name:
// ".NAME.PID-N.part", of the writing process and its Nth write, so that writers of the same
// file at the same time never write into each other's data, and a name left by a process that
// was killed can be told.
std::string temporaryBeside(const std::string& target);

// Removes from `folder` the temporaries that processes no longer running left there (a kill
// leaves one between naming a file and renaming it). Those of running processes stay.
void removeLeftTemporaries(const std::string& folder);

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
