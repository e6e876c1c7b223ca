#pragma once

#include <QString>

namespace zenbrio {

// The fonts the windows and the glyph canvas ask for by name: the layouts in twips are sized to
// their metrics, and a database holds the inks of the font its canvas names. The glyph canvas and
// the labels name the fixed-pitch gothic with an ordinary space, the preview page with an
// ideographic one: two different names, and each window asks for the one its fonts were measured
// with.
inline const QString MsGothic = QStringLiteral("ＭＳ ゴシック");
inline const QString MsGothicIdeographic = QStringLiteral("ＭＳ　ゴシック");
inline const QString MsPGothic = QStringLiteral("ＭＳ Ｐゴシック");

// Those fonts are drawn here with the IPA fonts of the same metrics, or the nearest installed
// Japanese gothic of the same kind.
void installFontSubstitutions();

}  // namespace zenbrio
