// The menu "出力" of the previews: the page as a PDF, a PNG, on paper, as text, or as a web page.
#include <QAction>
#include <QClipboard>
#include <QFileInfo>
#include <QGuiApplication>
#include <QMenuBar>
#include <QPainter>
#include <QPrinter>
#include <QTemporaryDir>

#include "core/text/html_page.h"
#include "platform/files/whole_file.h"
#include "platform/page/page_sheet.h"
#include "ui/dialogs/file_dialog.h"
#include "ui/dialogs/message_box.h"
#include "ui/preview/form_preview.h"
#include "ui/preview/print_dialog.h"

namespace zenbrio {

namespace {

QAction* addItem(QMenu* menu, const char* name, const QString& caption) {
  QAction* item = menu->addAction(caption);
  item->setObjectName(QString::fromLatin1(name));
  return item;
}

// The result file's path with `suffix` in place of ".txt" (or after a name without it).
QString besideResult(const QString& resultPath, const QString& suffix) {
  const QString txt = QStringLiteral(".txt");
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
  QStringList lines;
  for (int i = 0; i < text.lines(); ++i) {
    std::string line;
    for (int j = 0; j < text.chars(); ++j) line += text.value(i, j);
    lines << QString::fromStdString(line);
  }
  return lines.join(QLatin1Char('\n'));
}

}  // namespace

void PreviewWindow::buildOutputMenu() {
  MnOutput = menuBar()->addMenu(QStringLiteral("出力"));
  MnOutput->setObjectName(QStringLiteral("MnOutput"));
  MnSavePdf = addItem(MnOutput, "MnSavePdf", QStringLiteral("PDFファイルに保存..."));
  MnSavePng = addItem(MnOutput, "MnSavePng", QStringLiteral("PNG画像に保存..."));
  MnPrint = addItem(MnOutput, "MnPrint", QStringLiteral("印刷..."));
  MnCopyText = addItem(MnOutput, "MnCopyText", QStringLiteral("テキストをコピー"));
  MnSaveHtml = addItem(MnOutput, "MnSaveHtml", QStringLiteral("HTMLファイルに保存..."));
}

void PreviewWindow::savePageFile(const QString& title, const QString& filter, const QString& suffix,
                                 const std::function<std::string()>& bytes) {
  const QString path = FileDialog::instance().getSaveFileName(
      this, title, filter, besideResult(shown_->resultPath, suffix), suffix);
  if (path.isEmpty()) return;
  if (!writeWholeFile(path.toStdString(), bytes())) tellNotSaved(this, path);
}

void PreviewWindow::MnSavePdf_Click() {
  savePageFile(QStringLiteral("PDFファイルに保存"), QStringLiteral("PDFファイル (*.pdf)"),
               QStringLiteral("pdf"),
               [this] { return sheetPdf(shown_->text, measures_.landscape); });
}

void PreviewWindow::MnSavePng_Click() {
  savePageFile(QStringLiteral("PNG画像に保存"), QStringLiteral("PNG画像 (*.png)"),
               QStringLiteral("png"),
               [this] { return sheetPng(shown_->text, measures_.landscape); });
}

void PreviewWindow::MnPrint_Click() {
  QPrinter printer(QPrinter::HighResolution);
  printer.setPageLayout(a4Layout(measures_.landscape));
  // The layout is measured from the sheet's corner, not from the printable area.
  printer.setFullPage(true);
  // Printing to a file offers the result's name.
  printer.setDocName(QFileInfo(shown_->resultPath).completeBaseName());
  if (!PrintDialog::instance().exec(printer, this)) return;
  const QString file = printer.outputFileName();
  if (file.isEmpty()) {
    printOn(printer);
    return;
  }
  // The printer writing the file itself would not tell a failed write: it prints to a draft
  // instead, which is checked and then written whole, or not at all, where the user chose.
  const QTemporaryDir drafts;
  const QString draft = drafts.filePath(QStringLiteral("page.pdf"));
  printer.setOutputFileName(draft);
  std::string bytes;
  if (!drafts.isValid() || !printOn(printer) || !readWholeFile(draft.toStdString(), bytes) ||
      !bytes.ends_with("%%EOF\n") || !writeWholeFile(file.toStdString(), bytes))
    tellNotSaved(this, file);
}

bool PreviewWindow::printOn(QPrinter& printer) {
  QPainter painter;
  if (!painter.begin(&printer)) return false;
  paintSheet(painter, printer.resolution(), shown_->text, measures_.landscape);
  return painter.end();
}

// The web page shows the text in the colours of the picture's cells.
void PreviewWindow::MnSaveHtml_Click() {
  savePageFile(QStringLiteral("HTMLファイルに保存"), QStringLiteral("HTMLファイル (*.html)"),
               QStringLiteral("html"), [this] {
                 const PreviewContent& shown = *shown_;
                 const bool coloured = shown.colours.lines() == shown.text.lines() &&
                                       shown.colours.chars() == shown.text.chars();
                 return htmlPage(shown.text, {shown.pictureName, shown.lightOnDark,
                                              coloured ? &shown.colours : nullptr});
               });
}

void PreviewWindow::MnCopyText_Click() {
  QGuiApplication::clipboard()->setText(plainText(shown_->text));
}

}  // namespace zenbrio
