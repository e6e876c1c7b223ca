#pragma once

#include <QString>

namespace zenbrio {

// Every window caption of the program ends with its name.
inline const QString CaptionTail = QStringLiteral(" - KRB Zenbrio");
// The maker, as the welcome and version boxes name him.
inline const QString Maker = QStringLiteral("by Tavelin");

}  // namespace zenbrio
