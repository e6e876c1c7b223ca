/*
 * Filters dropped URLs down to local paths; a drop without any gives an empty list.
 */
#include "platform/dropped_files.h"

#include <QMimeData>
#include <QUrl>

namespace zenbrio {

QStringList droppedFilePaths(const QMimeData& data) {
  QStringList paths;
  for (const QUrl& url : data.urls())
    if (url.isLocalFile()) paths << url.toLocalFile();
  return paths;
}

}  // namespace zenbrio
