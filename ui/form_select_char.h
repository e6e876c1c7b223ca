#pragma once

#include <QDialog>
#include <QPointer>
#include <QStringList>

class QListWidget;
class QPushButton;

namespace zenbrio {

class FormMain;

// Lists the stored databases by the groups their names stand for, and adopts the chosen one
// through the main window. It serves one look-up: created for it, gone after either button.
class FormSelectChar : public QDialog {
  Q_OBJECT

 public:
  // Creates the dialog, hidden. It deletes itself when unloaded, or with the main window.
  static FormSelectChar* Load(FormMain& main);

  // Lists the files of `path` (a folder, no trailing separator) and shows the dialog with the
  // main window disabled; a folder with no files (or none at all) is only reported.
  void SelectCharDataBase(const QString& path);

 protected:
  // Escape and close requests leave the dialog as the cancel button does.
  void reject() override;

 private:
  explicit FormSelectChar(FormMain& main);
  void buildLayout();
  void CommandDecide_Click();
  void CommandCancel_Click();
  void Unload();

  QPointer<FormMain> main_;
  QListWidget* ListDB = nullptr;
  QPushButton* CommandDecide = nullptr;
  QPushButton* CommandCancel = nullptr;
  // The listed file names, item i of ListDB describing FileDB[i].
  QStringList FileDB;
};

}  // namespace zenbrio
