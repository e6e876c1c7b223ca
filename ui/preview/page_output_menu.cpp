/*
 * Gives a window the menu that sends its page out as PDF, PNG, print, plain text or HTML. The menu
 * keeps no page: each command asks the page_ function for the current one and does nothing when
 * there is none. The three file commands share savePageFile and differ in the function that makes
 * the bytes, while printing to a file goes through a temporary draft. Failed file writes end in
 * the same message box.
 */
#include "ui/preview/page_output_menu.h"

#include <QAction>
#include <QClipboard>
#include <QFileInfo>
#include <QGuiApplication>
#include <QMainWindow>
#include <QMenuBar>
#include <QPainter>
#include <QPrinter>
#include <QTemporaryDir>

#include "core/text/html_page.h"
#include "platform/files/whole_file.h"
#include "platform/page/page_sheet.h"
#include "ui/dialogs/file_dialog.h"
#include "ui/dialogs/message_box.h"
#include "ui/preview/print_dialog.h"

namespace zenbrio {

namespace {

QAction* addItem(QMenu* menu, const char* name, const QString& caption,
                 const QKeySequence& shortcut = {}) {
  QAction* item = menu->addAction(caption);
  item->setObjectName(QString::fromLatin1(name));
  item->setShortcut(shortcut);
  return item;
}

// The result file's path with `suffix` in place of ".txt" (or after a name without it).
QString besideResult(const QString& resultPath, const QString& suffix) {
  const QString txt = QStringLiteral(".txt");
  // The test is case-sensitive: with the suffix "pdf", "a.txt" gives "a.pdf" but "a.TXT" gives
  // "a.TXT.pdf".
  QString base = resultPath;
  if (base.endsWith(txt)) base.chop(txt.size());
  return base + QLatin1Char('.') + suffix;
}

void tellNotSaved(QWidget* parent, const QString& path) {
  showMessageBox(parent, QStringLiteral("ファイルを保存できません") + CrLf + path, BoxWarning,
                 QStringLiteral("保存エラー"));
}

// One line per grid line, LF between lines.
QString plainText(const CellText& text) {
  // LF stands between lines only: rows abc and def come out as 7 characters, with none after def.
  QStringList lines;
  for (int i = 0; i < text.lines(); ++i) {
    std::string line;
    for (int j = 0; j < text.chars(); ++j) line += text.value(i, j);
    lines << QString::fromStdString(line);
  }
  return lines.join(QLatin1Char('\n'));
}

}  // namespace

// The window is the parent, so this object goes with it; whatever the page function captures must
// live as long.
PageOutputMenu::PageOutputMenu(QMainWindow* window, std::function<OutputPage()> page)
    : QObject(window), window_(window), page_(std::move(page)) {
  MnOutput = window->menuBar()->addMenu(QStringLiteral("出力"));
  MnOutput->setObjectName(QStringLiteral("MnOutput"));
  MnSavePdf = addItem(MnOutput, "MnSavePdf", QStringLiteral("PDFファイルに保存..."),
                      QKeySequence(Qt::CTRL | Qt::Key_S));
  MnSavePng = addItem(MnOutput, "MnSavePng", QStringLiteral("PNG画像に保存..."));
  MnPrint =
      addItem(MnOutput, "MnPrint", QStringLiteral("印刷..."), QKeySequence(Qt::CTRL | Qt::Key_P));
  MnCopyText = addItem(MnOutput, "MnCopyText", QStringLiteral("テキストをコピー"),
                       QKeySequence(Qt::CTRL | Qt::Key_C));
  MnSaveHtml = addItem(MnOutput, "MnSaveHtml", QStringLiteral("HTMLファイルに保存..."));
  connect(MnSavePdf, &QAction::triggered, this, &PageOutputMenu::MnSavePdf_Click);
  connect(MnSavePng, &QAction::triggered, this, &PageOutputMenu::MnSavePng_Click);
  connect(MnPrint, &QAction::triggered, this, &PageOutputMenu::MnPrint_Click);
  connect(MnCopyText, &QAction::triggered, this, &PageOutputMenu::MnCopyText_Click);
  connect(MnSaveHtml, &QAction::triggered, this, &PageOutputMenu::MnSaveHtml_Click);
}

void PageOutputMenu::savePageFile(
    const QString& title, const QString& filter, const QString& suffix,
    const std::function<std::optional<std::string>(const OutputPage&)>& bytes) {
  // Fetched once, before the dialog, so that the name offered and the bytes written belong to the
  // same page.
  const OutputPage page = page_();
  if (!page.content) return;
  const QString path = FileDialog::instance().getSaveFileName(
      window_, title, filter, besideResult(page.content->resultPath, suffix), suffix);
  if (path.isEmpty()) return;
  // Made only after a file is chosen, so cancelling costs no work; an empty result is reported
  // like a failed write.
  const std::optional<std::string> made = bytes(page);
  if (!made || !writeWholeFile(path.toStdString(), *made)) tellNotSaved(window_, path);
}

void PageOutputMenu::MnSavePdf_Click() {
  savePageFile(QStringLiteral("PDFファイルに保存"), QStringLiteral("PDFファイル (*.pdf)"),
               QStringLiteral("pdf"), [](const OutputPage& page) {
                 return sheetPdf(page.content->text, page.landscape, page.content->lightOnDark);
               });
}

void PageOutputMenu::MnSavePng_Click() {
  savePageFile(QStringLiteral("PNG画像に保存"), QStringLiteral("PNG画像 (*.png)"),
               QStringLiteral("png"), [](const OutputPage& page) {
                 return sheetPng(page.content->text, page.landscape, page.content->lightOnDark);
               });
}

void PageOutputMenu::MnPrint_Click() {
  const OutputPage page = page_();
  if (!page.content) return;
  QPrinter printer(QPrinter::HighResolution);
  printer.setPageLayout(a4Layout(page.landscape));
  // The layout is measured from the sheet's corner, not from the printable area.
  printer.setFullPage(true);
  // Printing to a file offers the result's name.
  printer.setDocName(QFileInfo(page.content->resultPath).completeBaseName());
  if (!PrintDialog::instance().exec(printer, window_)) return;
  // The name is empty when the page goes to a real printer; otherwise it is the file chosen, kept
  // here before the draft's name replaces it.
  const QString file = printer.outputFileName();
  if (file.isEmpty()) {
    printOn(printer, page);
    return;
  }
  // The printer writing the file itself would not tell a failed write: it prints to a draft
  // instead, which is checked and then written whole, or not at all, where the user chose.
  const QTemporaryDir drafts;
  // drafts deletes its folder when it goes out of scope, so the draft has to be read back before
  // the function ends.
  const QString draft = drafts.filePath(QStringLiteral("page.pdf"));
  printer.setOutputFileName(draft);
  std::string bytes;
  // Each step needs the one before, and the first failure skips the rest, so the chosen file is
  // touched only by the last. The %%EOF marker at the end shows that the PDF was written to its
  // end.
  if (!drafts.isValid() || !printOn(printer, page) || !readWholeFile(draft.toStdString(), bytes) ||
      !bytes.ends_with("%%EOF\n") || !writeWholeFile(file.toStdString(), bytes))
    tellNotSaved(window_, file);
}

bool PageOutputMenu::printOn(QPrinter& printer, const OutputPage& page) {
  QPainter painter;
  if (!painter.begin(&printer)) return false;
  paintSheet(painter, printer.resolution(), page.content->text, page.landscape,
             page.content->lightOnDark);
  // end() finishes the output and tells whether that worked; the draft is read only after it.
  return painter.end();
}

// The web page shows each cell's ink and paper, fitted now if the conversion left them out;
// where they cannot be had the page is not written, and the file not saved.
void PageOutputMenu::MnSaveHtml_Click() {
  savePageFile(
      QStringLiteral("HTMLファイルに保存"), QStringLiteral("HTMLファイル (*.html)"),
      QStringLiteral("html"), [](const OutputPage& page) -> std::optional<std::string> {
        const PreviewContent& shown = *page.content;
        // Colours are used only when their grid has the same lines and characters as the text.
        const auto fits = [&](const auto& cells) {
          return cells.lines() == shown.text.lines() && cells.chars() == shown.text.chars();
        };
        std::optional<CellColourPairs> fitted;
        // Stored pairs that fit are used as they are. Without a fitPairs function the page is
        // still made, just without pairs; with one, a fit that fails or has the wrong size gives
        // no page.
        if (!fits(shown.pairs) && shown.fitPairs) {
          fitted = shown.fitPairs(shown.text);
          if (!fitted || !fits(*fitted)) return std::nullopt;
        }
        // fitted is declared outside the block because pairs may refer to it until htmlPage
        // returns.
        const CellColourPairs& pairs = fitted ? *fitted : shown.pairs;
        return htmlPage(shown.text, {.title = shown.pictureName,
                                     .lightOnDark = shown.lightOnDark,
                                     .colours = fits(shown.colours) ? &shown.colours : nullptr,
                                     .pairs = fits(pairs) ? &pairs : nullptr});
      });
}

void PageOutputMenu::MnCopyText_Click() {
  const OutputPage page = page_();
  // Without a page the clipboard keeps what it held.
  if (page.content) QGuiApplication::clipboard()->setText(plainText(page.content->text));
}

}  // namespace zenbrio
