#pragma once

#include <QDialog>
#include <QPointer>
#include <QStringList>
#include <optional>

#include "ui/widgets/disabled_while.h"

class QListWidget;
class QPushButton;

namespace zenbrio {

// Lists the stored databases by the groups their names stand for and tells which one was
// chosen. It serves one look-up: created for it, gone after either button.
class FormSelectChar : public QDialog {
  Q_OBJECT

 public:
  // Creates the dialog, hidden. It deletes itself when unloaded, or with its owner.
  static FormSelectChar* Load(QWidget& owner);

  // Lists the files of `path` (a folder, no trailing separator) and shows the dialog with the
  // owner disabled; a folder with no files (or none at all) is only reported.
  void SelectCharDataBase(const QString& path);

 signals:
  // "決　定" with a file selected, once the owner is enabled again: the file's name.
  void charFileChosen(const QString& name);

 protected:
  // Escape and close requests leave the dialog as the cancel button does.
  void reject() override;

 private:
  explicit FormSelectChar(QWidget& owner);
  void buildLayout();
  void CommandDecide_Click();
  void CommandCancel_Click();
  void Unload();

  QPointer<QWidget> owner_;
  std::optional<DisabledWhile> ownerDisabled_;
  QListWidget* ListDB = nullptr;
  QPushButton* CommandDecide = nullptr;
  QPushButton* CommandCancel = nullptr;
  // The listed file names, item i of ListDB describing FileDB[i].
  QStringList FileDB;
};

}  // namespace zenbrio
