#pragma once

#include <QtGlobal>
#include <string>

namespace zenbrio {

// Writes one line of standard error; the line comes without its end.
using LineWriter = void (*)(const std::string& line);

// From now on Qt's own messages go to `writeLine`, each as one line of its own (line ends inside
// a message become spaces), so that none lands inside a line the program writes; messages below
// `least` are dropped.
void routeQtMessages(LineWriter writeLine, QtMsgType least);

// "<program>: <line>" and its end in one write to standard error, under a lock of its own.
void writeWindowLine(const std::string& line);

}  // namespace zenbrio
