#pragma once

// The run of the benchmarks that drive the program's windows, as the tests run: an application
// with the look of the program, on the offscreen platform unless a display is asked for, in a
// fresh temporary current folder.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>

#include "ui/zenbrio_app.h"

namespace zenbrio::bench {

class BenchRun {
 public:
  BenchRun(int& argc, char** argv)
      : argc_(argc), argv_(argv), app_(offscreenUnlessAsked(argc), argv) {
    installDesktopLook();
    ready_ = folder_.isValid() && QDir::setCurrent(folder_.path());
  }
  ~BenchRun() { QDir::setCurrent(QDir::tempPath()); }
  BenchRun(const BenchRun&) = delete;
  BenchRun& operator=(const BenchRun&) = delete;

  // False when the temporary folder could not be made the current one.
  bool ready() const { return ready_; }

  // Runs the benchmarks that the command line selects.
  void runAll() {
    benchmark::Initialize(&argc_, argv_);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
  }

 private:
  static int& offscreenUnlessAsked(int& argc) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    return argc;
  }

  int& argc_;
  char** argv_;
  QApplication app_;
  QTemporaryDir folder_;
  bool ready_ = false;
};

}  // namespace zenbrio::bench
