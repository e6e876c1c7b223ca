// The character set of the main window: deciding the ticked groups, building a database by
// measuring each character's ink, and the database files.
#include <QCheckBox>
#include <QCoreApplication>
#include <QFileInfo>
#include <QPushButton>
#include <memory>
#include <utility>

#include "core/charset/database_key.h"
#include "core/database/database_builder.h"
#include "core/database/database_file.h"
#include "core/working_folders.h"
#include "platform/files/database_files.h"
#include "platform/files/whole_file.h"
#include "platform/glyphs/glyph_ink.h"
#include "platform/iconv_code_page_932.h"
#include "ui/captions.h"
#include "ui/dialogs/form_message.h"
#include "ui/dialogs/form_select_char.h"
#include "ui/dialogs/message_box.h"
#include "ui/main_window/form_main.h"
#include "ui/widgets/disabled_while.h"

namespace zenbrio {

namespace {

Qt::CheckState checkStateOf(bool ticked) {
  return ticked ? Qt::Checked : Qt::Unchecked;
}

// The check values that the database key and the selection read: 0 clear, 1 ticked, 2 greyed.
int checkValueOf(const QCheckBox* box) {
  switch (box->checkState()) {
    case Qt::Checked:
      return 1;
    case Qt::PartiallyChecked:
      return 2;
    default:
      return 0;
  }
}

void showBuildCompleted(QWidget* parent) {
  showMessageBox(parent,
                 QStringLiteral("選択された文字種類のデータベースの作成が完了しました") + CrLf +
                     QStringLiteral("今後、この文字種類は、データベースを読み込むことで、すぐに"
                                    "使用することができます"),
                 BoxOk, QStringLiteral("文字種類データベース作成完了"));
}

void showSaveFailed(QWidget* parent, const QString& path) {
  showMessageBox(parent,
                 QStringLiteral("文字種類データベースファイルを保存できません") + CrLf + path,
                 BoxWarning, QStringLiteral("文字種類データベース作成エラー"));
}

void showLoadFailed(QWidget* parent, const QString& path) {
  showMessageBox(parent,
                 QStringLiteral("文字種類データベースファイルを読み込めません") + CrLf +
                     QFileInfo(path).fileName(),
                 BoxWarning, QStringLiteral("文字種類データベース読み込みエラー"));
}

// The share of the build done, in plain digits.
QString buildProgressText(int percent) {
  return QStringLiteral("文字情報解析中（%1％）").arg(percent);
}

std::unique_ptr<FormMessage> showBuildProgress() {
  std::unique_ptr<FormMessage> progress = FormMessage::Load();
  progress->setCaption(QStringLiteral("文字情報解析中") + CaptionTail);
  // Zero is shown at once, so the window has a text before the first percentage is reported.
  progress->setMessage(buildProgressText(0));
  progress->showWindow();
  return progress;
}

// Every answer other than AnswerNo starts the build.
bool askToBuild(QWidget* parent) {
  return showMessageBox(parent,
                        QStringLiteral("この文字種類のデータベースを作成します") + CrLf +
                            QStringLiteral("少し時間がかかりますが、よろしいですか"),
                        BoxYesNo, QStringLiteral("文字種類データベース作成")) != AnswerNo;
}

}  // namespace

void FormMain::connectCharSetButtons() {
  connect(CommandCharSet, &QPushButton::clicked, this, &FormMain::CommandCharSet_Click);
  connect(CommandCheckDB, &QPushButton::clicked, this, &FormMain::CommandCheckDB_Click);
}

// Element k is the value of CheckChar[k], so the order of the boxes decides the file name and the
// characters built.
GroupChecks FormMain::checkValues() const {
  GroupChecks checks{};
  for (std::size_t k = 0; k < CheckChar.size(); ++k) checks[k] = checkValueOf(CheckChar[k]);
  return checks;
}

QString FormMain::CharDataBaseName() const {
  return QString::fromStdString(dataBaseFileName(checkValues()));
}

QString FormMain::dataBasePath(const QString& name) const {
  return QString::fromStdString(dataBaseFolder(state_.BasePath)) + QLatin1Char('/') + name;
}

// The name made from the ticks decides the way: an existing file is loaded, otherwise the user is
// asked and the database is built. A failed load or a refused build returns early and leaves the
// mode alone. A build that could not be saved still leads to mode 1, as its database is in memory.
void FormMain::CommandCharSet_Click() {
  const QString path = dataBasePath(CharDataBaseName());
  // A folder of that name does not count as a file, so it leads to the build question.
  if (QFileInfo(path).isFile()) {
    showMessageBox(this, QStringLiteral("この文字種類のファイルは既に存在しますので、読み込みます"),
                   BoxOk, QString());
    if (!LoadCharDataBase(path)) return;
  } else {
    if (!askToBuild(this)) return;
    MakeCharDataBase();
  }
  state_.WorkMode = 1;
  DispMode();
}

void FormMain::CommandCheckDB_Click() {
  // The dialog deletes itself, so no pointer is kept. Its choice comes back later through the
  // signal, after this method has returned.
  FormSelectChar* dialog = FormSelectChar::Load(*this);
  connect(dialog, &FormSelectChar::charFileChosen, this, &FormMain::DecideCharFile);
  dialog->SelectCharDataBase(QString::fromStdString(dataBaseFolder(state_.BasePath)));
}

// Events run during the build, so the window is held disabled: the ticks cannot be clicked
// meanwhile, and closeEvent ignores a request to close. The inner block ends that state before the
// progress window goes and the closing message appears.
void FormMain::MakeCharDataBase() {
  std::unique_ptr<FormMessage> progress;
  const QString path = dataBasePath(CharDataBaseName());
  bool saved = false;
  {
    const DisabledWhile building(*this);
    CharDataBase list = formCharList(checkValues(), codePage932());
    progress = showBuildProgress();
    // The count is read here because the list is moved away in the next statement.
    const std::vector<int> percents = progressPercents(list.CharCount);
    // The working state keeps its former database until measureInk returns; code run by events in
    // between still sees the old one.
    state_.DataBase = measureInk(std::move(list), glyphCanvas_, [&](int j) {
      // A zero entry means that the text stays as it is for this character. Events run all the
      // same, so the window stays responsive between two percentages.
      if (percents[static_cast<std::size_t>(j)] != 0)
        progress->setProgress(buildProgressText(percents[static_cast<std::size_t>(j)]));
      QCoreApplication::processEvents();
    });
    // This writes state_.DataBase, so it has to follow the assignment above.
    saved = SaveCharDataBase(path);
  }
  FormMessage::Unload(progress);
  // A database that could not be saved still serves this run.
  if (saved)
    showBuildCompleted(this);
  else
    showSaveFailed(this, path);
}

bool FormMain::SaveCharDataBase(const QString& path) {
  const std::optional<std::string> bytes = charDataBaseBytes(state_.DataBase, codePage932());
  const bool saved = bytes && writeWholeFile(path.toStdString(), *bytes);
  // Emptied on failure, because the name of an earlier file would otherwise stay paired with the
  // new database, and glyphLayouts passes both on together.
  dataBaseFile_ = saved ? path.toStdString() : std::string();
  return saved;
}

// The database and its file name change together, and only after a successful read; on failure
// both keep their old values.
bool FormMain::LoadCharDataBase(const QString& path) {
  std::optional<CharDataBase> dataBase = dataBaseFromFile(path);
  if (!dataBase) return false;
  state_.DataBase = std::move(*dataBase);
  dataBaseFile_ = path.toStdString();
  return true;
}

// The user has already been told when this returns nothing, so callers just give up without a
// message of their own.
std::optional<CharDataBase> FormMain::dataBaseFromFile(const QString& path) {
  std::optional<CharDataBase> dataBase = readCharDataBaseFile(path.toStdString(), codePage932());
  if (!dataBase) showLoadFailed(this, path);
  return dataBase;
}

void FormMain::DecideCharFile(const QString& name) {
  // Checked before the ticks change, so that a file that cannot be read changes nothing.
  std::optional<CharDataBase> dataBase = dataBaseFromFile(dataBasePath(name));
  if (!dataBase) return;
  // The ticks come from the file's name alone; its contents are not consulted for them.
  const std::array<bool, GroupCount> groups = groupsOfName(name.toStdString());
  for (std::size_t k = 0; k < CheckChar.size(); ++k)
    CheckChar[k]->setCheckState(checkStateOf(groups[k]));
  state_.DataBase = std::move(*dataBase);
  dataBaseFile_ = dataBasePath(name).toStdString();
  state_.WorkMode = 1;
  DispMode();
}

}  // namespace zenbrio
