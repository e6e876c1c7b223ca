/*
 * A one-shot dialog that lists a folder's database files and reports the chosen one by signal.
 * SelectCharDataBase fills and shows it and returns at once, with the owner disabled meanwhile.
 * Either button, or Escape, enables the owner again and lets the dialog delete itself through the
 * event loop.
 */
#include "ui/dialogs/form_select_char.h"
#include "platform/glyphs/font_substitution.h"

#include <QListWidget>
#include <QPushButton>

#include "core/charset/database_key.h"
#include "platform/files/database_files.h"
#include "ui/dialogs/message_box.h"
#include "ui/widgets/twips_layout.h"

namespace zenbrio {

namespace {

QStringList fileNames(const QString& folder) {
  QStringList names;
  for (const std::string& name : listDataBaseFiles(folder.toStdString()))
    names << QString::fromStdString(name);
  return names;
}

QString description(const QString& name) {
  return QString::fromStdString(describeDataBaseName(name.toStdString()));
}

QPushButton* button(QWidget* parent, const char* name, const QString& caption, int left) {
  auto* push = new QPushButton(caption, parent);
  push->setObjectName(QString::fromLatin1(name));
  placeTwips(push, left, 2520, 1335, 495);
  return push;
}

}  // namespace

// Without a Qt parent, the dialog is deleted only by its own Unload or by the owner's destroyed
// signal, so a caller must not delete it or keep its pointer for long.
FormSelectChar::FormSelectChar(QWidget& owner)
    : QDialog(nullptr, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint), owner_(&owner) {
  // Not a child of its owner, which is disabled while the dialog is open.
  connect(&owner, &QObject::destroyed, this, [this] { delete this; });
  buildLayout();
}

void FormSelectChar::buildLayout() {
  setObjectName(QStringLiteral("FormSelectChar"));
  setWindowTitle(QStringLiteral("文字種類データ検索"));
  setFont(windowFont(MsPGothic, 9));
  setClientSize(this, 9885, 3150);
  ListDB = new QListWidget(this);
  ListDB->setObjectName(QStringLiteral("ListDB"));
  ListDB->setFont(windowFont(MsGothic, 9));
  ListDB->setSelectionMode(QAbstractItemView::SingleSelection);
  placeTwips(ListDB, 240, 480, 9375, 1860);
  CommandDecide = button(this, "CommandDecide", QStringLiteral("決　　定"), 6840);
  CommandDecide->setDefault(true);
  CommandCancel = button(this, "CommandCancel", QStringLiteral("キャンセル"), 8280);
  setTabOrder(ListDB, CommandDecide);
  setTabOrder(CommandDecide, CommandCancel);
  connect(CommandDecide, &QPushButton::clicked, this, &FormSelectChar::CommandDecide_Click);
  connect(CommandCancel, &QPushButton::clicked, this, &FormSelectChar::CommandCancel_Click);
}

FormSelectChar* FormSelectChar::Load(QWidget& owner) {
  return new FormSelectChar(owner);
}

void FormSelectChar::SelectCharDataBase(const QString& path) {
  FileDB = fileNames(path);
  if (FileDB.isEmpty()) {
    showMessageBox(owner_, QStringLiteral("文字種類データベースファイルがありません"), BoxOk,
                   QStringLiteral("文字種類データベースファイルなし"));
    // Nothing has been shown or disabled yet, so unloading is all that is left to do.
    Unload();
    return;
  }
  // Held in a member because the dialog outlives this call; the button handlers reset it.
  if (owner_) ownerDisabled_.emplace(*owner_);
  ListDB->clear();
  for (const QString& name : FileDB) ListDB->addItem(description(name));
  show();
  ListDB->setCurrentRow(0);
  ListDB->setFocus();
}

void FormSelectChar::CommandDecide_Click() {
  const int row = ListDB->currentRow();
  // The owner is enabled before the signal goes out, so its receivers find it usable.
  ownerDisabled_.reset();
  // The row is -1 when no item is current; the dialog then closes without a signal.
  if (owner_ && row >= 0 && row < FileDB.size()) emit charFileChosen(FileDB[row]);
  Unload();
}

void FormSelectChar::CommandCancel_Click() {
  ownerDisabled_.reset();
  Unload();
}

// The base version is not called: it would hide the dialog but leave the owner disabled and the
// dialog undeleted.
void FormSelectChar::reject() {
  CommandCancel_Click();
}

void FormSelectChar::Unload() {
  hide();
  // Deletion waits for the event loop, because this can run inside the click signal of a button
  // the dialog owns.
  deleteLater();
}

}  // namespace zenbrio
