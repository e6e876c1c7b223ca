#pragma once

// Faults of the file system, made in the test executables by wrapping the calls of the
// program's code to write(2) and open(2) at link time (-Wl,--wrap): the product holds no
// switch for them.

namespace zenbrio::test {

// While one lives, every write of the process to an ordinary file writes half of its bytes and
// fails, as a full disk or a failing device would once the file is open. Pipes and terminals
// are written as usual.
class WritesFailAfterOpening {
 public:
  WritesFailAfterOpening();
  ~WritesFailAfterOpening();
  WritesFailAfterOpening(const WritesFailAfterOpening&) = delete;
  WritesFailAfterOpening& operator=(const WritesFailAfterOpening&) = delete;
};

// While one lives, no file can be made without a name (O_TMPFILE), as on a file system that
// cannot make one.
class NoUnnamedFiles {
 public:
  NoUnnamedFiles();
  ~NoUnnamedFiles();
  NoUnnamedFiles(const NoUnnamedFiles&) = delete;
  NoUnnamedFiles& operator=(const NoUnnamedFiles&) = delete;
};

}  // namespace zenbrio::test
