#pragma once

#include <QImage>
#include <QJsonObject>
#include <QString>

namespace zenbrio::test {

// A web page as an HTML parser (Python's html.parser) reads it: "doctype", "lang", "title",
// "pres" (how many <pre> blocks), "font" (the <pre>'s font-family rule), and "lines": for each
// line of the <pre>, its runs as {"color": "#rrggbb" or "", "text": the characters}.
QJsonObject parsedPage(const QString& path);

// The characters of every line of a parsed page's <pre>, without their runs.
QStringList pageLines(const QJsonObject& page);

// The page as headless Chromium draws it in a window of that size; a null picture when
// Chromium cannot be run.
QImage chromiumShot(const QString& path, int width, int height);

}  // namespace zenbrio::test
