/*
 * Shows a blocking warning without a parent window, the folder's path on its own line between
 * problem and advice.
 */
#include "ui/dialogs/start_up_error.h"

#include "ui/dialogs/message_box.h"

namespace zenbrio {

void showFolderNotMade(const QString& folder) {
  showMessageBox(nullptr,
                 QStringLiteral("作業フォルダを作成できません") + CrLf + folder + CrLf +
                     QStringLiteral("書き込みのできるフォルダから起動してください"),
                 BoxWarning, QStringLiteral("起動エラー"));
}

}  // namespace zenbrio
