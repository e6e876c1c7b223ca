#include "platform/glyphs/font_substitution.h"

#include <QFont>
#include <QFontDatabase>
#include <QStringList>

namespace zenbrio {

namespace {

// The first candidate installed, else any installed Japanese font of the same pitch, else the
// first candidate (and Qt's own fallback).
QString firstInstalled(const QStringList& candidates, bool fixedPitch) {
  const QStringList families = QFontDatabase::families();
  for (const QString& name : candidates)
    if (families.contains(name, Qt::CaseInsensitive)) return name;
  for (const QString& name : QFontDatabase::families(QFontDatabase::Japanese))
    if (QFontDatabase::isFixedPitch(name) == fixedPitch) return name;
  return candidates.first();
}

}  // namespace

void installFontSubstitutions() {
  const QString fixed = firstInstalled(
      {"IPAGothic", "IPAexGothic", "Noto Sans Mono CJK JP", "VL Gothic", "TakaoGothic"}, true);
  const QString proportional = firstInstalled(
      {"IPAPGothic", "IPAexGothic", "Noto Sans CJK JP", "VL PGothic", "TakaoPGothic", "IPAGothic"},
      false);
  QFont::insertSubstitution(MsGothic, fixed);
  QFont::insertSubstitution(MsGothicIdeographic, fixed);
  QFont::insertSubstitution(MsPGothic, proportional);
}

}  // namespace zenbrio
