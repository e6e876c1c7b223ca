#include "core/text/html_page.h"

#include <cstdio>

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

}  // namespace

std::string htmlPageHead(const HtmlPageStyle& style) {
  const char* paper = style.lightOnDark ? "#000" : "#fff";
  const char* ink = style.lightOnDark ? "#fff" : "#000";
  return "<!DOCTYPE html>\n<html lang=\"ja\">\n<head>\n<meta charset=\"utf-8\">\n<title>" +
         escaped(style.title) + "</title>\n<style>\nbody { margin: 0; background: " + paper +
         "; color: " + ink + "; }\npre { margin: 0; padding: 1em; font-family: " + FontStack +
         "; line-height: 1; }\n</style>\n</head>\n<body>\n";
}

std::string htmlPageLines(const CellText& text, const CellColours* colours) {
  std::string lines;
  for (int i = 0; i < text.lines(); ++i) {
    if (i > 0) lines += "\n";
    lines += colours ? colouredLine(text, *colours, i) : plainLine(text, i);
  }
  return lines;
}

std::string htmlPage(const CellText& text, const HtmlPageStyle& style) {
  return htmlPageHead(style) + "<pre>" + htmlPageLines(text, style.colours) +
         "</pre>\n</body>\n</html>\n";
}

}  // namespace zenbrio
