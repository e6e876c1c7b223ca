/*
 * Draws a database's characters one by one on a canvas set to MsGothic at 40 and gathers their
 * pixels into a GlyphLayouts, in the order of the list. For layouts that are to be kept, it also
 * asks fontconfig for the file behind the font Qt resolved to, so that a later change of that file
 * can be noticed. Both entry points set the font through one helper, so the file is looked up for
 * the same font setting the characters were drawn with.
 */
#include "platform/glyphs/glyph_layout_meter.h"

#include <fontconfig/fontconfig.h>

#include <QFontInfo>

#include "platform/glyphs/font_substitution.h"
#include "platform/glyphs/glyph_canvas.h"

namespace zenbrio {

namespace {

void setGlyphFont(GlyphCanvas& canvas) {
  canvas.setFont(MsGothic, 40);
}

// A font can carry several family names, for instance one per language, so index k goes up until
// fontconfig has no more.
bool hasFamily(FcPattern* font, const QString& family) {
  FcChar8* name = nullptr;
  for (int k = 0; FcPatternGetString(font, FC_FAMILY, k, &name) == FcResultMatch; ++k)
    if (QString::fromUtf8(reinterpret_cast<const char*>(name))
            .compare(family, Qt::CaseInsensitive) == 0)
      return true;
  return false;
}

// The file that fontconfig, which Qt draws from here, holds the canvas's font in; empty when
// its best match is of another family.
std::string fontFileOf(const QFont& font) {
  // QFontInfo tells the family really in use, which can differ from the one asked for.
  const QFontInfo info(font);
  FcPattern* pattern = FcPatternCreate();
  FcPatternAddString(pattern, FC_FAMILY,
                     reinterpret_cast<const FcChar8*>(info.family().toUtf8().constData()));
  if (!info.styleName().isEmpty())
    FcPatternAddString(pattern, FC_STYLE,
                       reinterpret_cast<const FcChar8*>(info.styleName().toUtf8().constData()));
  // FcFontMatch expects both substitutions to have been made in the pattern first.
  FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
  FcDefaultSubstitute(pattern);
  FcResult result = FcResultNoMatch;
  FcPattern* match = FcFontMatch(nullptr, pattern, &result);
  std::string path;
  FcChar8* file = nullptr;
  // fontconfig answers with its nearest font even when the family is not installed, hence the
  // check of the name. `file` points into `match`, so it is copied to `path` before `match` is
  // destroyed.
  if (match && hasFamily(match, info.family()) &&
      FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch)
    path = reinterpret_cast<const char*>(file);
  if (match) FcPatternDestroy(match);
  FcPatternDestroy(pattern);
  return path;
}

}  // namespace

GlyphLayouts measureGlyphLayouts(const CharDataBase& dataBase) {
  GlyphCanvas canvas;
  setGlyphFont(canvas);
  GlyphLayouts layouts;
  for (int j = 0; j < dataBase.CharCount; ++j) {
    const std::string& character = dataBase.CharList[static_cast<std::size_t>(j)];
    canvas.draw(QString::fromStdString(character));
    layouts.add(character, canvas.pixels());
  }
  return layouts;
}

MeasuredLayouts measureGlyphLayoutsToKeep(const CharDataBase& dataBase) {
  // This canvas only serves to ask for the font; the drawing is done on another one inside
  // measureGlyphLayouts.
  GlyphCanvas canvas;
  setGlyphFont(canvas);
  return {.layouts = measureGlyphLayouts(dataBase), .fontPath = fontFileOf(canvas.font())};
}

}  // namespace zenbrio
