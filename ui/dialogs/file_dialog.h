#pragma once

#include <QString>

class QWidget;

namespace zenbrio {

// The file dialogs of the program. Tests give it the next file name to return instead of
// showing a dialog (an empty name stands for a cancelled dialog).
class FileDialog {
 public:
  // What the last save dialog was asked to show.
  struct SaveRequest {
    QString title, filter, suggested;
  };

  static FileDialog& instance();

  // `filter` holds descriptions and patterns alternating, each ended by "|".
  // Returns the chosen full path, or an empty text when the user cancels.
  QString getOpenFileName(QWidget* parent, const QString& filter);

  // Asks where to save, starting at `suggested` (folder and name); `filter` is one Qt name
  // filter such as "PDFファイル (*.pdf)", and a name typed without an extension gets `suffix`.
  // Returns the chosen full path, or an empty text when the user cancels.
  QString getSaveFileName(QWidget* parent, const QString& title, const QString& filter,
                          const QString& suggested, const QString& suffix);

  void setNextFileName(const QString& path);
  const SaveRequest& lastSaveRequest() const { return lastSave_; }

 private:
  bool takeNext(QString& path);

  bool hasNext_ = false;
  QString next_;
  SaveRequest lastSave_;
};

}  // namespace zenbrio
