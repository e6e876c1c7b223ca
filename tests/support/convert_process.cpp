#include "support/convert_process.h"

#include <QProcessEnvironment>

namespace zenbrio::test {

std::unique_ptr<QProcess> startConvert(const QStringList& args) {
  auto process = std::make_unique<QProcess>();
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  environment.remove(QStringLiteral("DISPLAY"));
  environment.remove(QStringLiteral("WAYLAND_DISPLAY"));
  environment.remove(QStringLiteral("QT_QPA_PLATFORM"));
  process->setProcessEnvironment(environment);
  process->setStandardInputFile(QProcess::nullDevice());
  process->start(QStringLiteral(ZENBRIO_CONVERT), args);
  return process;
}

ConvertRun finishConvert(QProcess& process) {
  ConvertRun run;
  if (!process.waitForFinished(120000)) return run;
  run.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
  run.out = process.readAllStandardOutput();
  run.err = process.readAllStandardError();
  return run;
}

ConvertRun runConvert(const QStringList& args) {
  return finishConvert(*startConvert(args));
}

}  // namespace zenbrio::test
