/*
 * Starts the program, from the command line to the event loop. runZenbrio answers help, version
 * and errors by itself and hands a run to runApplication, which creates the QApplication, sets its
 * look and calls runMainWindow. The look needs the application to exist, and the main window is
 * built only once a given working folder has been entered. A wrong command line ends with status
 * 2, a failed start-up with 1.
 */
#include "ui/zenbrio_app.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>
#include <iostream>
#include <string>
#include <vector>

#include "platform/files/folders.h"
#include "platform/glyphs/font_substitution.h"
#include "platform/qt_message_lines.h"
#include "ui/command_line.h"
#include "ui/dialogs/start_up_error.h"
#include "ui/main_window/form_main.h"
#include "zenbrio_version.h"

namespace zenbrio {

namespace {

std::vector<std::string> argumentsOf(int argc, char** argv) {
  // Skips the program's name; with argc 0 the minimum keeps the start from passing the end.
  return std::vector<std::string>(argv + std::min(argc, 1), argv + argc);
}

bool enterFolder(const QString& folder) {
  // Both steps must succeed: a folder that exists but cannot be entered is told as a failure too.
  if (makeWorkingFolder(folder.toStdString(), Parents::Made) != FolderMade::Failed &&
      QDir::setCurrent(folder))
    return true;
  showFolderNotMade(QDir::cleanPath(QDir::current().absoluteFilePath(folder)));
  return false;
}

int runApplication(int argc, char** argv, const QString& folder, const QString& picture) {
  // Qt's warnings from any thread stay whole lines of their own.
  routeQtMessages(writeWindowLine, QtWarningMsg);
  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("Zenbrio"));
  QApplication::setApplicationVersion(QStringLiteral(ZENBRIO_VERSION));
  // Names the window after its desktop entry, so that a Wayland session finds its icon.
  QGuiApplication::setDesktopFileName(QStringLiteral(ZENBRIO_APP_ID));
  installDesktopLook();
  return runMainWindow(folder, picture);
}

}  // namespace

bool installQtJapanese(const QString& folder) {
  // The dialogs' dates and file types follow the default locale, their texts the translation.
  QLocale::setDefault(QLocale(QLocale::Japanese, QLocale::Japan));
  // The application owns the translator, which must outlive this call for its texts to stay in
  // use.
  auto* translator = new QTranslator(QCoreApplication::instance());
  if (translator->load(QStringLiteral("qtbase_ja"), folder) &&
      QCoreApplication::installTranslator(translator))
    return true;
  // The default locale set above stays Japanese even then.
  delete translator;
  return false;
}

QIcon programIcon() {
  QIcon builtIn;
  for (const char* size : {"48", "128", "256"})
    builtIn.addFile(QStringLiteral(":/icons/%1/zenbrio.png").arg(QLatin1String(size)));
  return QIcon::fromTheme(QStringLiteral(ZENBRIO_APP_ID), builtIn);
}

void installDesktopLook() {
  // The classic style draws a frame's caption on its border line, where the layout leaves room
  // for it.
  QApplication::setStyle(QStringLiteral("Windows"));
  installFontSubstitutions();
  installQtJapanese(QLibraryInfo::path(QLibraryInfo::TranslationsPath));
  QApplication::setWindowIcon(programIcon());
}

int runMainWindow(const QString& folder, const QString& picture) {
  // Made absolute before enterFolder changes the current folder: "a.png" given in /home/u stays
  // /home/u/a.png. An empty path is kept, since absoluteFilePath would turn it into the folder's
  // own.
  const QString picturePath =
      picture.isEmpty() ? picture : QDir::current().absoluteFilePath(picture);
  if (!folder.isEmpty() && !enterFolder(folder)) return 1;
  FormMain form;
  if (!picturePath.isEmpty()) form.openWhenDecided(picturePath);
  if (!form.Load()) return 1;
  return QApplication::exec();
}

int runZenbrio(int argc, char** argv) {
  // encodeName here and decodeName below are a pair: the parser works on file-name bytes, Qt on
  // QString.
  const CommandLine line =
      parseCommandLine(argumentsOf(argc, argv), QFile::encodeName(QDir::homePath()).toStdString());
  switch (line.action) {
    case CommandLine::Action::Help:
      std::cout << helpText();
      return 0;
    case CommandLine::Action::Version:
      std::cout << "zenbrio " ZENBRIO_VERSION "\n";
      return 0;
    case CommandLine::Action::Error:
      std::cerr << line.error << '\n';
      return 2;
    case CommandLine::Action::Run:
      break;
  }
  return runApplication(argc, argv, QFile::decodeName(line.folder.c_str()),
                        QFile::decodeName(line.picture.c_str()));
}

}  // namespace zenbrio
