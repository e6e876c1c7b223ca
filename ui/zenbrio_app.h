#pragma once

namespace zenbrio {

// Creates the application and its main window and runs it; the exit status of the program.
int runZenbrio(int argc, char** argv);

// The look of a classic Japanese desktop: its style and its fonts, through the substitutions.
void installDesktopLook();

// Runs the main window in an application that already exists: non-zero when start-up fails.
int runMainWindow();

}  // namespace zenbrio
