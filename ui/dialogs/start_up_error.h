#pragma once

#include <QString>

namespace zenbrio {

// Tells that a folder the program must work in cannot be made; the run then ends.
void showFolderNotMade(const QString& folder);

}  // namespace zenbrio
