#include "core/text/html_page.h"

#include <cstdio>

#include "core/text/cell_picture.h"

namespace zenbrio {

namespace {

// Fixed-pitch Japanese fonts first, so that full-width characters line up in columns.
constexpr const char* FontStack =
    "'IPAGothic', 'IPAゴシック', 'Noto Sans Mono CJK JP', 'Noto Sans CJK JP', 'VL Gothic', "
    "'MS Gothic', 'ＭＳ ゴシック', 'Osaka-Mono', monospace";

std::string escaped(const std::string& text) {
  std::string html;
  for (char c : text) {
    if (c == '&')
      html += "&amp;";
    else if (c == '<')
      html += "&lt;";
    else if (c == '>')
      html += "&gt;";
    else if (c == '"')
      html += "&quot;";
    else
      html += c;
  }
  return html;
}

std::string hexColour(uint32_t colour) {
  char text[8];
  std::snprintf(text, sizeof text, "#%06x", static_cast<unsigned>(colour & 0xFFFFFF));
  return text;
}

std::string plainLine(const CellText& text, int line) {
  std::string html;
  for (int j = 0; j < text.chars(); ++j) html += escaped(text.value(line, j));
  return html;
}

std::string colouredLine(const CellText& text, const CellColours& colours, int line) {
  std::string html;
  for (int j = 0; j < text.chars();) {
    const uint32_t colour = colours.value(line, j);
    html += "<span style=\"color:" + hexColour(colour) + "\">";
    for (; j < text.chars() && colours.value(line, j) == colour; ++j)
      html += escaped(text.value(line, j));
    html += "</span>";
  }
  return html;
}

std::string head(const HtmlPageStyle& style) {
  const char* paper = style.lightOnDark ? "#000" : "#fff";
  const char* ink = style.lightOnDark ? "#fff" : "#000";
  return "<!DOCTYPE html>\n<html lang=\"ja\">\n<head>\n<meta charset=\"utf-8\">\n<title>" +
         escaped(style.title) + "</title>\n<style>\nbody { margin: 0; background: " + paper +
         "; color: " + ink + "; }\npre { margin: 0; padding: 1em; font-family: " + FontStack +
         "; line-height: 1; }\n</style>\n</head>\n<body>\n<pre>";
}

// The text in a box of exactly its characters, full-width ones 1 em square, the pictures
// stretched over it cell for cell.
std::string pairedPage(const CellText& text, const HtmlPageStyle& style) {
  CellGrid<uint32_t> inks, papers;
  inks.resize(text.lines(), text.chars());
  papers.resize(text.lines(), text.chars());
  for (int i = 0; i < text.lines(); ++i)
    for (int j = 0; j < text.chars(); ++j) {
      inks.at(i, j) = style.pairs->value(i, j).ink;
      papers.at(i, j) = style.pairs->value(i, j).paper;
    }
  std::string page =
      "<!DOCTYPE html>\n<html lang=\"ja\">\n<head>\n<meta charset=\"utf-8\">\n<title>" +
      escaped(style.title) +
      "</title>\n<style>\nbody { margin: 0; background: " + (style.lightOnDark ? "#000" : "#fff") +
      "; }\ndiv, pre { background-size: 100% 100%; image-rendering: pixelated; }\ndiv { display: "
      "inline-block; margin: 1em; }\npre { margin: 0; font-family: " +
      FontStack +
      "; line-height: 1; color: transparent; -webkit-background-clip: text; background-clip: "
      "text; }\n</style>\n</head>\n<body>\n<div style=\"background-image: url(" +
      cellPictureUrl(papers) + ")\"><pre style=\"background-image: url(" + cellPictureUrl(inks) +
      ")\">";
  for (int i = 0; i < text.lines(); ++i) {
    if (i > 0) page += "\n";
    page += plainLine(text, i);
  }
  return page + "</pre></div>\n</body>\n</html>\n";
}

}  // namespace

std::string htmlPage(const CellText& text, const HtmlPageStyle& style) {
  if (style.pairs) return pairedPage(text, style);
  std::string page = head(style);
  for (int i = 0; i < text.lines(); ++i) {
    if (i > 0) page += "\n";
    page += style.colours ? colouredLine(text, *style.colours, i) : plainLine(text, i);
  }
  return page + "</pre>\n</body>\n</html>\n";
}

}  // namespace zenbrio
