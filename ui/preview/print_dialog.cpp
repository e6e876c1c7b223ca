/*
 * Asks the user for a printer through Qt's dialog, or answers from a file name set beforehand.
 */
#include "ui/preview/print_dialog.h"

#include <QPrintDialog>
#include <QPrinter>

namespace zenbrio {

PrintDialog& PrintDialog::instance() {
  static PrintDialog dialog;
  return dialog;
}

void PrintDialog::setNextOutputFile(const QString& path) {
  hasNext_ = true;
  next_ = path;
}

bool PrintDialog::exec(QPrinter& printer, QWidget* parent) {
  if (hasNext_) {
    // The preset serves one call; the next one shows the dialog again unless another name is set.
    hasNext_ = false;
    if (next_.isEmpty()) return false;
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(next_);
    return true;
  }
  QPrintDialog dialog(&printer, parent);
  return dialog.exec() == QDialog::Accepted;
}

}  // namespace zenbrio
