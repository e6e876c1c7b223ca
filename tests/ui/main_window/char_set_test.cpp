// Deciding the character set through the real main window: building, loading, refusing.
#include <gtest/gtest.h>

#include <QAction>
#include <QCheckBox>
#include <QDir>
#include <QPushButton>
#include <QTimer>
#include <set>

#include "core/charset/char_groups.h"
#include "core/database/database_file.h"
#include "platform/files/whole_file.h"
#include "platform/iconv_code_page_932.h"
#include "support/box_answerer.h"
#include "support/fixtures.h"
#include "support/main_window.h"
#include "support/progress_recorder.h"
#include "ui/dialogs/message_box.h"
#include "ui/main_window/form_main.h"

namespace zenbrio {
namespace {

using test::checkChar;
using test::visibleWindow;

const QString Question = QStringLiteral(
    "この文字種類のデータベースを作成します\n少し時間がかかりますが、よろしいですか");
const QString Completed = QStringLiteral(
    "選択された文字種類のデータベースの作成が完了しました\n"
    "今後、この文字種類は、データベースを読み込むことで、すぐに使用することができます");
const QString Existing = QStringLiteral("この文字種類のファイルは既に存在しますので、読み込みます");
// Seven ＊ marks stand for seven clear boxes: level-1 kanji alone, with no further group chosen.
const QString LevelOneFile = QStringLiteral("CharDataBase/＊＊＊＊＊＊＊.dat");

// The click returns only after the boxes it raised are answered, so a BoxAnswerer has to exist
// before it.
void click(FormMain& form, const char* name) {
  test::control<QPushButton>(form, name)->click();
}

std::string fileBytes(const QString& path) {
  std::string bytes;
  readWholeFile(path.toStdString(), bytes);
  return bytes;
}

void expectSameDataBase(const CharDataBase& file, const WorkingState& state) {
  // The count is settled first, because the loop below uses it to index both databases.
  ASSERT_EQ(file.CharCount, state.DataBase.CharCount);
  EXPECT_EQ(file.DotsMax, state.DataBase.DotsMax);
  EXPECT_EQ(file.DotsMin, state.DataBase.DotsMin);
  for (int i = 0; i < state.DataBase.CharCount; ++i) {
    EXPECT_EQ(file.CharList[i], state.DataBase.CharList[i]) << i;
    EXPECT_EQ(file.CharDots[i], state.DataBase.CharDots[i]) << i;
  }
}

// The state of a fresh level-1 kanji build: every kanji once, by ascending ink.
void expectLevelOneKanjiByInk(const WorkingState& state) {
  ASSERT_EQ(state.DataBase.CharCount, 2965);
  // A set drops duplicates, so 2965 entries in it mean that no kanji is repeated. 亜 and 腕 are the
  // first and last of level 1, so both ends of the range were reached.
  std::set<std::string> characters(state.DataBase.CharList.begin(),
                                   state.DataBase.CharList.begin() + 2965);
  EXPECT_EQ(characters.size(), 2965u);
  EXPECT_TRUE(characters.count("亜") && characters.count("腕"));
  // Neighbours may have equal ink; only a drop is wrong.
  for (int i = 1; i < 2965; ++i)
    ASSERT_LE(state.DataBase.CharDots[i - 1], state.DataBase.CharDots[i]) << i;
  // With ascending order settled, the extremes have to be the first and last entries.
  EXPECT_EQ(state.DataBase.CharDots[0], state.DataBase.DotsMin);
  EXPECT_EQ(state.DataBase.CharDots[2964], state.DataBase.DotsMax);
  // A character drawn without any ink would bring the minimum down to 0.
  EXPECT_GT(state.DataBase.DotsMin, 0);
}

// A hundred texts, from 0 to 99, each once. There is no step for 100％, as the window closes
// instead.
QStringList buildTexts() {
  QStringList texts{QStringLiteral("文字情報解析中（0％）")};
  for (int d = 1; d <= 99; ++d) texts << QStringLiteral("文字情報解析中（%1％）").arg(d);
  return texts;
}

class CharSetDecision : public ::testing::Test {
 protected:
  void SetUp() override { test::startUp(form); }
  FormMain form;
};

TEST_F(CharSetDecision, BuildsTheLevelOneKanjiThenFindsTheFileWhenDecidingAgain) {
  // Yes starts the build, the first OK closes the completion box, and the second is for the later
  // box that says the file exists.
  test::BoxAnswerer answerer({AnswerYes, AnswerOk, AnswerOk});
  test::ProgressRecorder recorder;
  bool enabledWhileBuilding = false;
  QTimer watcher;
  // With an interval of 0 the watcher runs in each round of the event loop, during the build as
  // well. The |= keeps a single bad moment on record to the end.
  QObject::connect(&watcher, &QTimer::timeout, [&] {
    enabledWhileBuilding |= visibleWindow("FormMessage") && form.isEnabled();
  });
  watcher.start(0);
  answerer.onBox = [&](const test::SeenBox& box) {
    if (box.text == Completed) {
      // Checked while the box is open: the progress window must be gone and the main window
      // enabled before the user is told of success.
      EXPECT_TRUE(form.isEnabled() && !visibleWindow("FormMessage"));
    }
  };
  click(form, "CommandCharSet");

  ASSERT_EQ(answerer.seen().size(), 2u);
  const test::SeenBox question = answerer.seen()[0];
  EXPECT_EQ(question.text, Question);
  EXPECT_EQ(question.title, QStringLiteral("文字種類データベース作成"));
  EXPECT_EQ(question.buttons, QStringList({"はい(&Y)", "いいえ(&N)"}));
  EXPECT_EQ(question.defaultButton, QStringLiteral("はい(&Y)"));
  EXPECT_EQ(question.icon, QMessageBox::NoIcon);
  const test::SeenBox completed = answerer.seen()[1];
  EXPECT_EQ(completed.text, Completed);
  EXPECT_EQ(completed.title, QStringLiteral("文字種類データベース作成完了"));
  EXPECT_EQ(completed.buttons, QStringList({"OK"}));
  EXPECT_EQ(completed.icon, QMessageBox::NoIcon);
  EXPECT_EQ(recorder.texts, buildTexts());
  EXPECT_EQ(recorder.captions, QStringList({"文字情報解析中 - KRB Zenbrio"}));
  EXPECT_EQ(recorder.windowsSeen, 1);
  EXPECT_FALSE(enabledWhileBuilding);

  const WorkingState& state = form.state();
  expectLevelOneKanjiByInk(state);
  EXPECT_EQ(state.WorkMode, 1);
  EXPECT_EQ(form.windowTitle(), QStringLiteral("<画像データ読み込み待ち> - KRB Zenbrio"));
  EXPECT_TRUE(form.isEnabled());
  EXPECT_FALSE(visibleWindow("FormMessage"));
  const std::string bytes = fileBytes(LevelOneFile);
  // Three header lines and two lines for each kanji: 3 + 2 * 2965 = 5933.
  EXPECT_EQ(std::count(bytes.begin(), bytes.end(), '\n'), 5933);
  EXPECT_EQ(bytes.substr(0, 8), " 2965 \r\n");
  // Read back by the parser, so the saved file is compared with what the program holds in memory.
  const std::optional<CharDataBase> file = parseCharDataBase(bytes, codePage932());
  ASSERT_TRUE(file);
  expectSameDataBase(*file, state);

  // Goes back to choosing characters, with the file of the first build still in its folder.
  test::control<QAction>(form, "MnCharReSetting")->trigger();
  click(form, "CommandCharSet");
  ASSERT_EQ(answerer.seen().size(), 3u);
  EXPECT_EQ(answerer.seen()[2].text, Existing);
  EXPECT_EQ(answerer.seen()[2].title, QString());
  EXPECT_EQ(answerer.seen()[2].buttons, QStringList({"OK"}));
  // Still one progress window and one set of texts: the second decision loaded the file and built
  // nothing.
  EXPECT_EQ(recorder.windowsSeen, 1);
  EXPECT_EQ(recorder.texts, buildTexts());
  EXPECT_EQ(form.state().WorkMode, 1);
  expectSameDataBase(*file, form.state());
}

TEST_F(CharSetDecision, AnsweringNoChangesNothingAndWritesNothing) {
  checkChar(form, 2)->setChecked(true);
  checkChar(form, 4)->setTristate(true);
  checkChar(form, 4)->setCheckState(Qt::PartiallyChecked);  // greyed counts as clear
  // Each box has its own place in the name: box 2 puts ひ in the third place, and the greyed box 4
  // leaves its ＊.
  EXPECT_EQ(form.CharDataBaseName(), QStringLiteral("＊＊ひ＊＊＊＊.dat"));
  test::BoxAnswerer answerer({AnswerNo});
  test::ProgressRecorder recorder;
  click(form, "CommandCharSet");
  ASSERT_EQ(answerer.seen().size(), 1u);
  EXPECT_EQ(answerer.seen()[0].text, Question);
  EXPECT_EQ(form.state().WorkMode, 0);
  EXPECT_EQ(form.windowTitle(), QStringLiteral("<文字種類決定待ち> - KRB Zenbrio"));
  EXPECT_EQ(checkChar(form, 2)->checkState(), Qt::Checked);
  EXPECT_EQ(checkChar(form, 4)->checkState(), Qt::PartiallyChecked);
  EXPECT_TRUE(checkChar(form, 2)->isEnabled());
  EXPECT_EQ(form.state().DataBase.CharCount, 0);
  EXPECT_EQ(recorder.windowsSeen, 0);
  // Hidden entries are listed too, so a leftover temporary file would also be found.
  EXPECT_TRUE(QDir(QStringLiteral("CharDataBase"))
                  .entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot)
                  .isEmpty());
}

TEST_F(CharSetDecision, AFileThatCannotBeLoadedIsRefusedAndNothingChanges) {
  std::string bytes;
  ASSERT_TRUE(readWholeFile(test::fixturePath("small_database.dat").toStdString(), bytes));
  // Ends in the middle of its pairs, after a header that a careless reader would already take.
  ASSERT_TRUE(writeWholeFile(LevelOneFile.toStdString(), bytes.substr(0, bytes.size() / 2)));
  // The stored file has the name for no ticks, so the boxes must be clear for the click to find
  // it.
  checkChar(form, 5)->setChecked(false);
  test::BoxAnswerer answerer;
  click(form, "CommandCharSet");
  // First the notice that the file exists, then the refusal. The question about building does not
  // come up, so the bad file is not replaced by a new build.
  ASSERT_EQ(answerer.seen().size(), 2u);
  EXPECT_EQ(answerer.seen()[0].text, Existing);
  const test::SeenBox& refused = answerer.seen()[1];
  EXPECT_EQ(refused.text,
            QStringLiteral("文字種類データベースファイルを読み込めません\n＊＊＊＊＊＊＊.dat"));
  EXPECT_EQ(refused.title, QStringLiteral("文字種類データベース読み込みエラー"));
  EXPECT_EQ(refused.icon, QMessageBox::Warning);
  EXPECT_EQ(refused.buttons, QStringList({"OK"}));
  EXPECT_EQ(form.state().WorkMode, 0);
  // Nothing read before the file broke off may stay behind in the state.
  EXPECT_EQ(form.state().DataBase.CharCount, 0);
  EXPECT_EQ(form.state().DataBase.DotsMax, 0);
  EXPECT_TRUE(form.state().DataBase.CharList.empty());
  EXPECT_EQ(form.windowTitle(), QStringLiteral("<文字種類決定待ち> - KRB Zenbrio"));
}

TEST_F(CharSetDecision, ADatabaseThatCannotBeSavedIsReportedAndStillUsed) {
  // Without its folder the file cannot be written, though the build itself runs as usual.
  ASSERT_TRUE(QDir(QStringLiteral("CharDataBase")).removeRecursively());
  test::BoxAnswerer answerer({AnswerYes});
  answerer.onBox = [&](const test::SeenBox& box) {
    if (box.icon == QMessageBox::Warning) {
      // The failure is reported only after the progress window has gone, as success is.
      EXPECT_TRUE(form.isEnabled() && !visibleWindow("FormMessage"));
    }
  };
  click(form, "CommandCharSet");
  // The question and the warning only; no box may claim completion after a failed save.
  ASSERT_EQ(answerer.seen().size(), 2u);
  const test::SeenBox& failed = answerer.seen()[1];
  EXPECT_EQ(failed.text, QStringLiteral("文字種類データベースファイルを保存できません\n") +
                             QDir::currentPath() +
                             QStringLiteral("/CharDataBase/＊＊＊＊＊＊＊.dat"));
  EXPECT_EQ(failed.title, QStringLiteral("文字種類データベース作成エラー"));
  EXPECT_EQ(failed.buttons, QStringList({"OK"}));
  // The finished characters stay in memory and the program moves on, so the user loses the file
  // but not the work.
  expectLevelOneKanjiByInk(form.state());
  EXPECT_EQ(form.state().WorkMode, 1);
  EXPECT_TRUE(form.isEnabled());
  // The folder is not made again behind the user's back.
  EXPECT_FALSE(QDir(QStringLiteral("CharDataBase")).exists());
}

}  // namespace
}  // namespace zenbrio
