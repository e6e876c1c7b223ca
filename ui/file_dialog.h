#pragma once

#include <QString>

class QWidget;

namespace zenbrio {

// The file-open dialog of the program. Tests give it the next file name to return instead of
// showing a dialog (an empty name stands for a cancelled dialog).
class FileDialog {
 public:
  static FileDialog& instance();

  // `filter` holds descriptions and patterns alternating, each ended by "|".
  // Returns the chosen full path, or an empty text when the user cancels.
  QString getOpenFileName(QWidget* parent, const QString& filter);

  void setNextFileName(const QString& path);

 private:
  bool hasNext_ = false;
  QString next_;
};

}  // namespace zenbrio
