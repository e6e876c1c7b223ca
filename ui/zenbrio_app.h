#pragma once

#include <QIcon>
#include <QString>

namespace zenbrio {

// Reads the command line; prints the help or the version, or refuses a wrong command line, without
// a display; otherwise creates the application and its main window and runs it. The exit status
// of the program.
int runZenbrio(int argc, char** argv);

// The look of a classic Japanese desktop: its style, its fonts through the substitutions, and
// Qt's own dialogs in Japanese; and the program's icon on every window.
void installDesktopLook();

// The icon of the desktop's theme under the application id, or else the one built in.
QIcon programIcon();

// Loads Qt's Japanese translation of its standard dialogs and buttons from `folder`, whatever the
// locale; false, and the dialogs stay in English, when it is not there.
bool installQtJapanese(const QString& folder);

// Runs the main window in an application that already exists, in `folder` (made with its parents
// when missing) or, when that is empty, in the current folder: non-zero when start-up fails.
// A `picture` is opened once a character set is decided; a relative path names a file of the
// folder that was current before.
int runMainWindow(const QString& folder = QString(), const QString& picture = QString());

}  // namespace zenbrio
