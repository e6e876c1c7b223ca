// The preview's web page and the menu item that turns the tone round, through the real
// windows: the page is the command's page of the same picture, in two colours a cell.
#include <gtest/gtest.h>

#include <QAction>
#include <QDir>
#include <QJsonArray>
#include <QPushButton>

#include "platform/files/whole_file.h"
#include "platform/iconv_code_page_932.h"
#include "support/convert_process.h"
#include "support/fixtures.h"
#include "support/html_reading.h"
#include "support/main_window.h"
#include "support/road_steps.h"
#include "support/swapped_text.h"
#include "ui/dialogs/file_dialog.h"
#include "ui/dialogs/message_box.h"
#include "ui/preview/page_surface.h"

namespace zenbrio {
namespace {

using namespace zenbrio::test;

std::string fileBytes(const QString& path) {
  std::string bytes;
  EXPECT_TRUE(readWholeFile(path.toStdString(), bytes)) << path.toStdString();
  return bytes;
}

// The text of a result file, in UTF-8 with LF: every character is a double-byte one.
std::string resultText(const char* name) {
  const std::string bytes = fileBytes(QStringLiteral("Results/") + QString::fromLatin1(name));
  std::string text;
  for (std::size_t i = 0; i + 1 < bytes.size(); i += 2) {
    if (bytes[i] == '\r') {
      text += '\n';
      continue;
    }
    const auto code = static_cast<uint16_t>(static_cast<uint8_t>(bytes[i]) << 8 |
                                            static_cast<uint8_t>(bytes[i + 1]));
    text += codePage932().decodeDoubleByte(code).value_or("?");
  }
  return text;
}

class PreviewHtml : public ::testing::Test {
 protected:
  void SetUp() override {
    startUp(form);
    adoptDatabase(form, QStringLiteral("runs_of_31.dat"));
    QDir().mkdir(QStringLiteral("out"));
  }
  // Saves the page of a preview as out/<name>, checking what the dialog was asked.
  QString saveHtmlOf(const char* window, const QString& name) {
    const QString path = QDir::current().absoluteFilePath(QStringLiteral("out/") + name);
    FileDialog::instance().setNextFileName(path);
    control<QAction>(*openPreview(window), "MnSaveHtml")->trigger();
    const FileDialog::SaveRequest& asked = FileDialog::instance().lastSaveRequest();
    EXPECT_EQ(asked.title, QStringLiteral("HTMLファイルに保存"));
    EXPECT_EQ(asked.filter, QStringLiteral("HTMLファイル (*.html)"));
    EXPECT_EQ(asked.suggested, QDir::currentPath() + QStringLiteral("/Results/") + name);
    return path;
  }
  FormMain form;
};

// The window's first conversion is the command's on light paper, so their pages are the same
// bytes: the window fits each cell's ink and paper when the page is saved, as the command does
// while it converts.
TEST_F(PreviewHtml, ThePageIsTheCommandsTwoColourPage) {
  loadPicture(form, QStringLiteral("red_blue_40x20.bmp"), QStringLiteral("10"));
  convert(form);
  const QString saved = saveHtmlOf("FormPreView", QStringLiteral("red_blue_40x20.html"));
  const ConvertRun command = runConvert({"--format", "html", "--background=light", "--color", "-w",
                                         "10", "-d", fixturePath("runs_of_31.dat"),
                                         fixturePath(QStringLiteral("red_blue_40x20.bmp"))});
  ASSERT_EQ(command.exitCode, 0);
  EXPECT_EQ(fileBytes(saved), command.out.toStdString());
  const QJsonObject page = parsedPage(saved);
  EXPECT_EQ(page["title"].toString(), QStringLiteral("red_blue_40x20.bmp"));
  EXPECT_EQ(pageLines(page).join('\n') + '\n',
            QString::fromStdString(resultText("red_blue_40x20.txt")));
  // The inks and the papers, each a picture of a pixel per cell.
  EXPECT_NE(fileBytes(saved).find("data:image/png;base64,"), std::string::npos);
}

// By shape the window keeps its characters, which the pairs are fitted to.
TEST_F(PreviewHtml, ByShapeThePageHasTheResultsTextInTwoColours) {
  control<QAction>(form, "MnFitShape")->trigger();
  loadPicture(form, QStringLiteral("red_blue_40x20.bmp"), QStringLiteral("10"));
  convert(form);
  const QString saved = saveHtmlOf("FormPreView", QStringLiteral("red_blue_40x20.html"));
  EXPECT_EQ(pageLines(parsedPage(saved)).join('\n') + '\n',
            QString::fromStdString(resultText("red_blue_40x20.txt")));
  EXPECT_NE(fileBytes(saved).find("data:image/png;base64,"), std::string::npos);
}

// Once another database is loaded, the text's characters are no longer the window's: the page
// cannot be coloured, and is not written over the file already there.
TEST_F(PreviewHtml, AfterAnotherDatabaseThePageIsNotSaved) {
  loadPicture(form, QStringLiteral("red_blue_40x20.bmp"), QStringLiteral("10"));
  convert(form);
  control<QAction>(form, "MnCharReSetting")->trigger();
  checkChar(form, 5)->setChecked(false);
  checkChar(form, 2)->setChecked(true);
  {
    BoxAnswerer building({AnswerYes});
    control<QPushButton>(form, "CommandCharSet")->click();
  }
  ASSERT_EQ(form.state().WorkMode, 1);
  const QString path = QDir::current().absoluteFilePath(QStringLiteral("out/kept.html"));
  ASSERT_TRUE(writeWholeFile(path.toStdString(), "kept"));
  FileDialog::instance().setNextFileName(path);
  BoxAnswerer answerer;
  control<QAction>(*openPreview("FormPreView"), "MnSaveHtml")->trigger();
  ASSERT_EQ(answerer.seen().size(), 1u);
  EXPECT_EQ(answerer.seen()[0].text, QStringLiteral("ファイルを保存できません\n") + path);
  EXPECT_EQ(answerer.seen()[0].title, QStringLiteral("保存エラー"));
  EXPECT_EQ(fileBytes(path), "kept");
}

// With the database of runs, white cells get "一" and black ones "鬱", whatever the draw.
TEST_F(PreviewHtml, TheToneTurnedRoundReachesTheTextAndThePage) {
  loadPicture(form, QStringLiteral("two_tone_10x15.bmp"), QStringLiteral("10"));
  convert(form);
  const std::string plain = resultText("two_tone_10x15.txt");
  control<QAction>(form, "MnInvert")->trigger();
  convert(form);
  EXPECT_EQ(resultText("two_tone_10x15.txt"), swapped(plain, "一", "鬱"));
  const std::string page =
      fileBytes(saveHtmlOf("FormPreView2", QStringLiteral("two_tone_10x15.html")));
  EXPECT_NE(page.find("background: #000; color: #fff;"), std::string::npos);
  // The preview's page is dark too, and light again when the tone is not turned round.
  const auto corner = [&] {
    return openPreview("FormPreView2")->findChild<PageSurface*>()->drawing().pixelColor(0, 0);
  };
  EXPECT_EQ(corner(), QColor(Qt::black));
  control<QAction>(form, "MnInvert")->trigger();
  convert(form);
  EXPECT_EQ(resultText("two_tone_10x15.txt"), plain);
  EXPECT_NE(corner(), QColor(Qt::black));
}

}  // namespace
}  // namespace zenbrio
