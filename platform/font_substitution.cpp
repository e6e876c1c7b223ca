/*
 * Points three Windows gothic font names at families the system has, so that a later QFont asking
 * for one of those names is drawn with the family found. Each pitch has its own candidates in
 * order of preference.
 */
#include "platform/font_substitution.h"

#include <QFont>
#include <QFontDatabase>
#include <QStringList>

namespace zenbrio {

namespace {

QString firstInstalled(const QStringList& candidates) {
  // Qt can list the families only once the application object exists.
  const QStringList families = QFontDatabase::families();
  for (const QString& name : candidates)
    if (families.contains(name, Qt::CaseInsensitive)) return name;
  // With none installed the first name is returned all the same.
  return candidates.first();
}

}  // namespace

void installFontSubstitutions() {
  const QString fixed = firstInstalled(
      {"IPAGothic", "IPAexGothic", "Noto Sans Mono CJK JP", "VL Gothic", "TakaoGothic"});
  const QString proportional = firstInstalled(
      {"IPAPGothic", "IPAexGothic", "Noto Sans CJK JP", "VL PGothic", "TakaoPGothic", "IPAGothic"});
  QFont::insertSubstitution(QString::fromUtf8("ＭＳ ゴシック"), fixed);
  QFont::insertSubstitution(QString::fromUtf8("ＭＳ　ゴシック"), fixed);
  QFont::insertSubstitution(QString::fromUtf8("ＭＳ Ｐゴシック"), proportional);
}

}  // namespace zenbrio
