#include "platform/files/temporary_files.h"

#include <gtest/gtest.h>
#include <signal.h>

#include <filesystem>
#include <fstream>

namespace zenbrio {
namespace {

// Each case runs in a child process forked from the test, in the test's own folder.

// A temporary file being written, then the signal.
void writeAndStop(int signal) {
  const NamedTemporary temporary(".result.txt.1.part");
  std::ofstream(temporary.path()) << "half";
  ::raise(signal);
}

TEST(NamedTemporary, AStoppingSignalRemovesTheFileAndStillEndsTheProcess) {
  for (int signal : {SIGINT, SIGTERM, SIGHUP}) {
    EXPECT_EXIT(writeAndStop(signal), ::testing::KilledBySignal(signal), "") << signal;
    EXPECT_FALSE(std::filesystem::exists(".result.txt.1.part")) << signal;
  }
}

TEST(NamedTemporary, AFileNoLongerBeingWrittenIsLeftAlone) {
  const auto writeThenStop = [] {
    { const NamedTemporary written("kept.txt"); }
    std::ofstream("kept.txt") << "kept";
    ::raise(SIGTERM);
  };
  EXPECT_EXIT(writeThenStop(), ::testing::KilledBySignal(SIGTERM), "");
  EXPECT_TRUE(std::filesystem::exists("kept.txt"));
}

TEST(NamedTemporary, AnIgnoredHangUpStaysIgnored) {
  const auto ignoreThenHangUp = [] {
    ::signal(SIGHUP, SIG_IGN);
    const NamedTemporary temporary(".x.part");
    ::raise(SIGHUP);
    std::exit(3);
  };
  EXPECT_EXIT(ignoreThenHangUp(), ::testing::ExitedWithCode(3), "");
}

}  // namespace
}  // namespace zenbrio
