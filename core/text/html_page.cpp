/*
 * Builds HTML pages as strings, from the doctype to the closing tags. The public functions are
 * thin wrappers: one helper writes the opening with its style rules, another turns a grid into the
 * contents of a pre element, and both escape the text they are given. Nothing is kept between
 * calls, so a caller building a page piece by piece must join opening, contents and end in that
 * order.
 */
#include "core/text/html_page.h"

#include <cstdio>

namespace zenbrio {

namespace {

// Fixed-pitch Japanese fonts first, so that full-width characters line up in columns.
constexpr const char* FontStack =
    "'IPAGothic', 'IPAゴシック', 'Noto Sans Mono CJK JP', 'Noto Sans CJK JP', 'VL Gothic', "
    "'MS Gothic', 'ＭＳ ゴシック', 'Osaka-Mono', monospace";

// Works byte by byte, which is sound for UTF-8: the bytes of a multi-byte character are all 0x80
// or above and never match the four ASCII marks.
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
  // Room for "#", six digits and the terminating zero; the mask below keeps the number to six
  // digits, so 0x00CD00 gives "#00cd00".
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
  // No step here: the inner loop moves j on, by at least one since a cell's colour equals itself.
  // Colours A A B give two spans.
  for (int j = 0; j < text.chars();) {
    const uint32_t colour = colours.value(line, j);
    html += "<span style=\"color:" + hexColour(colour) + "\">";
    for (; j < text.chars() && colours.value(line, j) == colour; ++j)
      html += escaped(text.value(line, j));
    html += "</span>";
  }
  return html;
}

// The page up to its body, with the style rules of `more` after the text's own.
std::string head(const std::string& title, bool lightOnDark, const std::string& more = {}) {
  const char* paper = lightOnDark ? "#000" : "#fff";
  const char* ink = lightOnDark ? "#fff" : "#000";
  return "<!DOCTYPE html>\n<html lang=\"ja\">\n<head>\n<meta charset=\"utf-8\">\n<title>" +
         escaped(title) + "</title>\n<style>\nbody { margin: 0; background: " + paper +
         "; color: " + ink + "; }\npre { margin: 0; padding: 1em; font-family: " + FontStack +
         "; line-height: 1; }\n" + more + "</style>\n</head>\n<body>\n";
}

std::string lines(const CellText& text, const CellColours* colours) {
  std::string html;
  for (int i = 0; i < text.lines(); ++i) {
    // Line ends go between lines only, as a pre element shows them as they stand.
    if (i > 0) html += "\n";
    html += colours ? colouredLine(text, *colours, i) : plainLine(text, i);
  }
  return html;
}

}  // namespace

std::string htmlPage(const CellText& text, const HtmlPageStyle& style) {
  return head(style.title, style.lightOnDark) + "<pre>" + lines(text, style.colours) +
         "</pre>\n</body>\n</html>\n";
}

// Leaves the body open; the caller adds the closing tags.
std::string htmlPageHead(const HtmlPageStyle& style) {
  return head(style.title, style.lightOnDark);
}

std::string htmlPageLines(const CellText& text, const CellColours* colours) {
  return lines(text, colours);
}

std::string htmlSectionsOpening(const std::string& title, bool lightOnDark) {
  return head(title, lightOnDark, "h2 { margin: 1em 1em 0; font-size: 1em; }\n");
}

std::string htmlSection(const CellText& text, const std::string& name, const CellColours* colours) {
  return "<section>\n<h2>" + escaped(name) + "</h2>\n<pre>" + lines(text, colours) +
         "</pre>\n</section>\n";
}

std::string htmlSectionsEnd() {
  return "</body>\n</html>\n";
}

}  // namespace zenbrio
