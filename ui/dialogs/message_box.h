#pragma once

#include <QString>

class QWidget;

namespace zenbrio {

// Box values: a button code plus an icon code, added together by the callers; the answers are
// the numbers the handlers compare with.
enum BoxValue { BoxOk = 0, BoxYesNo = 4, BoxWarning = 48, BoxInformation = 64 };
enum BoxAnswer { AnswerOk = 1, AnswerYes = 6, AnswerNo = 7 };

// Shows a blocking message box with exactly the buttons, default button and icon of `value`
// (0, 4, 48 or 64) and returns the answer. A CR LF in the text starts a new line.
int showMessageBox(QWidget* parent, const QString& text, int value, const QString& title);

// CR LF, the line break of every text the program shows in a box.
inline const QString CrLf = QStringLiteral("\r\n");

}  // namespace zenbrio
