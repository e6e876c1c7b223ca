/*
 * Shows real message boxes and checks how many lines the user sees. Showing a box blocks until it
 * is answered, so a BoxAnswerer is set up before each call; it records what the box showed. Lines
 * that fit the screen must stay whole, and a longer one must wrap.
 */
#include "ui/dialogs/message_box.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QScreen>

#include "support/box_answerer.h"

namespace zenbrio {
namespace {

// The answerer checks the lines of every box it sees; these are texts whose lines are longer
// than the width at which a box would wrap them.
TEST(MessageBox, EveryGivenLineStaysWholeHoweverLong) {
  const QString kana = QStringLiteral(
      "今後、この文字種類は、データベースを読み込むことで、すぐに"
      "使用することができます");
  const QString path = QStringLiteral(
      "/home/someone/pictures/2026/holidays/mountains-and-lakes/"
      "Results/a-rather-long-picture-name.txt");
  const QString words = QStringLiteral(
      "KRB Zenbrio Version 1.0.0 by Tavelin e-mail: someone "
      "who writes to the makers of this program");
  const struct {
    QString text;
    int lines;
  } cases[] = {
      {QStringLiteral("ようこそ Zenbrio へ") + CrLf + QStringLiteral("by Tavelin"), 2},
      {QStringLiteral("選択された文字種類のデータベースの作成が完了しました") + CrLf + kana, 2},
      {kana + kana.left(12), 1},
      {QStringLiteral("変換結果ファイルを保存できません") + CrLf + path, 2},
      {words + CrLf + CrLf + kana, 3},
  };
  // A new answerer for each case starts with no boxes seen. An empty line counts too, which is why
  // the last text has three lines.
  for (const auto& c : cases) {
    test::BoxAnswerer answerer;
    showMessageBox(nullptr, c.text, BoxWarning, QStringLiteral("保存エラー"));
    ASSERT_EQ(answerer.seen().size(), 1u);
    EXPECT_EQ(answerer.seen()[0].shownLines, c.lines) << c.text.toStdString();
  }
}

// The path has 217 characters and no spaces, so it can only be broken inside a word.
TEST(MessageBox, ALineWiderThanTheScreenIsWrappedNotCutOff) {
  const QString path = QStringLiteral("/home/someone/") + QString(30, QLatin1Char('x')) +
                       QStringLiteral("/Results/") + QString(160, QLatin1Char('y')) +
                       QStringLiteral(".txt");
  test::BoxAnswerer answerer;
  // Wrapping is wanted here, so the answerer's own check for whole lines is turned off.
  answerer.expectWholeLines = false;
  int boxWidth = 0;
  answerer.onBox = [&](const test::SeenBox&) {
    // The width is read while the box is open; it is gone once the call returns.
    boxWidth = QApplication::activeModalWidget()->width();
  };
  showMessageBox(nullptr, QStringLiteral("変換結果ファイルを保存できません") + CrLf + path,
                 BoxWarning, QStringLiteral("保存エラー"));
  ASSERT_EQ(answerer.seen().size(), 1u);
  EXPECT_GT(answerer.seen()[0].shownLines, 2);
  EXPECT_LE(boxWidth, QApplication::primaryScreen()->availableGeometry().width());
}

}  // namespace
}  // namespace zenbrio
