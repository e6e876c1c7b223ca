#pragma once

#include <QStringList>

class QMimeData;

namespace zenbrio {

// The full paths of the local files that dropped data carries, in their order. Links to
// anything else are not files and are left out.
QStringList droppedFilePaths(const QMimeData& data);

}  // namespace zenbrio
