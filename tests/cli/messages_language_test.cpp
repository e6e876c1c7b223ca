// The command's messages in the reader's language: Japanese under a Japanese locale, English
// otherwise, every line of one run in the same one; and its refusals the same in both.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QImage>
#include <clocale>
#include <cstdlib>
#include <string>

#include "cli/language.h"
#include "core/refusal/refusal.h"
#include "support/convert_process.h"
#include "support/fixtures.h"

namespace zenbrio {
namespace {

using namespace zenbrio::test;

// The locale as a reader sets it, LANG alone; this machine may lack the Japanese one.
QProcessEnvironment withLang(const char* lang, const char* cache) {
  QProcessEnvironment environment;
  environment.insert(QStringLiteral("LC_ALL"), QString());
  environment.insert(QStringLiteral("LANGUAGE"), QString());
  environment.insert(QStringLiteral("LANG"), QString::fromLatin1(lang));
  environment.insert(QStringLiteral("XDG_CACHE_HOME"), QDir::current().absoluteFilePath(cache));
  return environment;
}

QString whitePicture(const char* name, int width, int height) {
  QImage picture(width, height, QImage::Format_RGB32);
  picture.fill(Qt::white);
  EXPECT_TRUE(picture.save(QString::fromLatin1(name)));
  return QString::fromLatin1(name);
}

struct Case {
  QStringList args;
  int exitCode;
  std::string english;
  std::string japanese;
};

TEST(MessagesLanguage, RefusalsAreTheSameInEnglishAndInJapanese) {
  const QString cat = fixture("cat.jpg");
  QFile file(QStringLiteral("afile"));
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.close();
  const std::string usage = "zenbrio-convert: ";
  const Case cases[] = {
      {{"-w", "200", cat},
       2,
       "--width must be a whole number from 10 to 120, not '200'\n"
       "Try 'zenbrio-convert --help' for more information.",
       "--width は 10 から 120 までの整数で指定してください（'200' は使えません）\n"
       "詳しくは 'zenbrio-convert --help' を見てください。"},
      {{"-s", "", cat},
       2,
       "--set needs character groups, not an empty text\n"
       "Try 'zenbrio-convert --help' for more information.",
       "--set には文字種類が必要です（空のテキストは使えません）\n"
       "詳しくは 'zenbrio-convert --help' を見てください。"},
      {{"-o", "afile", cat},
       2,
       "the output is not a folder: afile",
       "出力先がフォルダではありません: afile"},
      {{"-w", "50", fixture("picture.bmp")},
       1,
       fixture("picture.bmp").toStdString() +
           ": the picture (40 pixels wide) is narrower than the target of 50 characters per line "
           "and cannot be converted",
       fixture("picture.bmp").toStdString() +
           ": 画像の幅（40 ピクセル）が目標の 50 文字／行より狭いため、変換できません"},
      {{"-w", "10", whitePicture("low.bmp", 451, 40)},
       1,
       "low.bmp: the picture (40 pixels high) is lower than one character and cannot be converted",
       "low.bmp: 画像の高さ（40 ピクセル）が1文字分に足りないため、変換できません"},
      {{"-w", "10", whitePicture("line.png", 2000, 3)},
       1,
       "line.png: the picture (3 pixels high) is lower than one character and cannot be converted",
       "line.png: 画像の高さ（3 ピクセル）が1文字分に足りないため、変換できません"},
      {{"missing.jpg"}, 1, "missing.jpg: file not found", "missing.jpg: ファイルが見つかりません"},
      {{fixture("not_ppm.tif")},
       1,
       fixture("not_ppm.tif").toStdString() + ": the picture is of a kind that is not supported",
       fixture("not_ppm.tif").toStdString() + ": 対応していない画像形式です"},
      {{fixture("narrow.bmp")},
       1,
       fixture("narrow.bmp").toStdString() +
           ": the picture is narrower than 10 pixels and cannot be used",
       fixture("narrow.bmp").toStdString() + ": 画像の幅が10ピクセル未満のため、使用できません"},
  };
  for (const Case& c : cases) {
    const ConvertRun english = runConvert(QStringList{"-q"} + c.args, withLang("C", "cache"));
    const ConvertRun japanese =
        runConvert(QStringList{"-q"} + c.args, withLang("ja_JP.UTF-8", "cache"));
    EXPECT_EQ(english.exitCode, c.exitCode) << c.english;
    EXPECT_EQ(japanese.exitCode, c.exitCode) << c.japanese;
    EXPECT_EQ(text(english.err), usage + c.english + "\n");
    EXPECT_EQ(text(japanese.err), usage + c.japanese + "\n");
    EXPECT_EQ(text(english.out), "");
  }
  // Nothing was written into the file taken for a folder.
  EXPECT_EQ(QFileInfo(QStringLiteral("afile")).size(), 0);
}

// A first run builds the database, tells so, and refuses a picture: both lines in one
// language, as is the usage.
TEST(MessagesLanguage, EveryLineOfARunIsInOneLanguage) {
  const QStringList args = {"-w", "10", "missing.jpg", fixture("cat.jpg")};
  const ConvertRun english = runConvert(args, withLang("C.UTF-8", "english"));
  const ConvertRun japanese = runConvert(args, withLang("ja_JP.UTF-8", "japanese"));
  const std::string built = "/zenbrio/CharDataBase/＊＊＊＊＊＊＊.dat: ";
  EXPECT_EQ(text(english.err),
            "zenbrio-convert: " + QDir::current().absoluteFilePath("english").toStdString() +
                built + "the database of the chosen character groups is built\n" +
                "zenbrio-convert: missing.jpg: file not found\n");
  EXPECT_EQ(text(japanese.err),
            "zenbrio-convert: " + QDir::current().absoluteFilePath("japanese").toStdString() +
                built + "選択された文字種類のデータベースの作成が完了しました\n" +
                "zenbrio-convert: missing.jpg: ファイルが見つかりません\n");
  EXPECT_EQ(english.out, japanese.out);
  const ConvertRun help = runConvert({"--help"}, withLang("ja_JP.UTF-8", "japanese"));
  EXPECT_TRUE(text(help.out).starts_with("使い方: zenbrio-convert [オプション]... 画像...\n"));
  EXPECT_NE(text(help.out).find("終了コード"), std::string::npos);
  EXPECT_EQ(text(help.out).find("Exit status"), std::string::npos);
  // A locale of another language is English.
  EXPECT_TRUE(text(runConvert({"--help"}, withLang("de_DE.UTF-8", "english")).out)
                  .starts_with("Usage: zenbrio-convert"));
}

// The catalogue in the build says each refusal in the very words the window and the page use.
TEST(MessagesLanguage, TheCatalogueGivesEachRefusalItsJapaneseText) {
  setenv("LANGUAGE", "ja", 1);
  cli::chooseLanguage();
  std::setlocale(LC_MESSAGES, "C.UTF-8");
  for (int k = 0; k <= static_cast<int>(Refusal::LayoutsUnreadable); ++k) {
    const auto refusal = static_cast<Refusal>(k);
    const RefusalReason reason{.refusal = refusal, .values = {"1", "2"}};
    EXPECT_EQ(cli::said(reason), japaneseText(reason)) << refusalTexts(refusal).english;
  }
  // Back to the catalogue's own language for the other tests of this run.
  unsetenv("LANGUAGE");
  std::setlocale(LC_MESSAGES, "C");
  EXPECT_EQ(cli::said(Refusal::Unreadable), refusalTexts(Refusal::Unreadable).english);
}

}  // namespace
}  // namespace zenbrio
