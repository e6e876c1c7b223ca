#pragma once

#include <QString>

class QPrinter;
class QWidget;

namespace zenbrio {

// The print dialog of the program. Tests give it the PDF file that the next print goes to
// instead of showing a dialog (an empty name stands for a cancelled dialog).
class PrintDialog {
 public:
  static PrintDialog& instance();

  // Lets the user choose and set up a printer; false when the user cancels.
  bool exec(QPrinter& printer, QWidget* parent);

  void setNextOutputFile(const QString& path);

 private:
  bool hasNext_ = false;
  QString next_;
};

}  // namespace zenbrio
