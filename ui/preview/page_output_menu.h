#pragma once

#include <QObject>
#include <QString>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "ui/preview/preview_content.h"

class QAction;
class QMainWindow;
class QMenu;
class QPrinter;

namespace zenbrio {

// The page a window shows, as its output menu takes it out: nothing before the first page.
struct OutputPage {
  std::shared_ptr<const PreviewContent> content;
  bool landscape = true;
};

// The menu "出力" of a window that shows a page: the page as a PDF, a PNG, on paper, as text,
// or as a web page; on paper and in files always the whole A4 sheet in the layout of the
// full-size preview.
class PageOutputMenu : public QObject {
  Q_OBJECT

 public:
  // Adds the menu to the window's menu bar; `page` tells what the window shows at each choice.
  PageOutputMenu(QMainWindow* window, std::function<OutputPage()> page);

 private:
  void MnSavePdf_Click();
  void MnSavePng_Click();
  void MnPrint_Click();
  // Prints the page; false when the printer could not be started.
  bool printOn(QPrinter& printer, const OutputPage& page);
  void MnCopyText_Click();
  void MnSaveHtml_Click();
  // Writes what `bytes` makes of the page where the user chooses; nothing when it makes
  // nothing, which is told as a file not saved.
  void savePageFile(const QString& title, const QString& filter, const QString& suffix,
                    const std::function<std::optional<std::string>(const OutputPage&)>& bytes);

  QMainWindow* window_;
  std::function<OutputPage()> page_;
  QMenu* MnOutput = nullptr;
  QAction* MnSavePdf = nullptr;
  QAction* MnSavePng = nullptr;
  QAction* MnPrint = nullptr;
  QAction* MnCopyText = nullptr;
  QAction* MnSaveHtml = nullptr;
};

}  // namespace zenbrio
