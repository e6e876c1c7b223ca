/*
 * Answers each request for a file path from a name queued beforehand or, when none is queued, from
 * a Qt dialog run until the user closes it. Both requests share one queue of a single name on the
 * one instance, so whichever comes first uses it up. A cancelled dialog gives an empty text.
 */
#include "ui/dialogs/file_dialog.h"

#include <QFileDialog>
#include <QStringList>

namespace zenbrio {

FileDialog& FileDialog::instance() {
  static FileDialog dialog;
  return dialog;
}

void FileDialog::setNextFileName(const QString& path) {
  // The flag, not the text, tells that a name is queued, because an empty name is itself an
  // answer.
  hasNext_ = true;
  next_ = path;
}

bool FileDialog::takeNext(QString& path) {
  if (!hasNext_) return false;
  hasNext_ = false;
  path = next_;
  return true;
}

QString FileDialog::getOpenFileName(QWidget* parent, const QString& filter) {
  if (QString next; takeNext(next)) return next;
  const QStringList parts = filter.split(QLatin1Char('|'));
  QStringList filters;
  // Keeps the descriptions and drops the patterns: "A (*.a)|*.a|B (*.b)|*.b|" splits into five
  // parts, the last empty, and parts 0 and 2 are taken. Qt reads the pattern from the parentheses
  // of a description.
  for (int i = 0; i + 1 < parts.size(); i += 2) filters << parts[i];
  QFileDialog dialog(parent);
  dialog.setFileMode(QFileDialog::ExistingFile);
  dialog.setAcceptMode(QFileDialog::AcceptOpen);
  // Qt's own dialog: its name filters match regardless of case, so "CAT.JPG" is offered as
  // well as "cat.jpg".
  dialog.setOption(QFileDialog::DontUseNativeDialog);
  dialog.setNameFilters(filters);
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
  return dialog.selectedFiles().first();
}

QString FileDialog::getSaveFileName(QWidget* parent, const QString& title, const QString& filter,
                                    const QString& suggested, const QString& suffix) {
  // Recorded before the queued name is tried, so a request answered without a dialog is kept too.
  lastSave_ = {.title = title, .filter = filter, .suggested = suggested};
  if (QString next; takeNext(next)) return next;
  QFileDialog dialog(parent, title);
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  dialog.setOption(QFileDialog::DontUseNativeDialog);
  dialog.setNameFilter(filter);
  dialog.setDefaultSuffix(suffix);
  dialog.selectFile(suggested);
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
  return dialog.selectedFiles().first();
}

}  // namespace zenbrio
