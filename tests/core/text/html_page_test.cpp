/*
 * Checks the web page that htmlPage makes from a grid of characters, comparing fragments of the
 * returned string, so the rest of the markup may change freely. Both tests share one grid that
 * mixes a kanji with the characters HTML reserves; the second adds a grid of colours.
 */
#include "core/text/html_page.h"

#include <gtest/gtest.h>

namespace zenbrio {
namespace {

// Three of the four cells hold characters that must be escaped, so a cell copied raw into the page
// shows up in either test.
CellText twoLines() {
  CellText text;
  text.resize(2, 2);
  text.at(0, 0) = "亜";
  text.at(0, 1) = "<";
  text.at(1, 0) = "&";
  text.at(1, 1) = ">";
  return text;
}

// A missing start yields a readable message for the failure output; a missing end yields the rest
// of the page, because substr clamps the count.
std::string between(const std::string& page, const std::string& from, const std::string& to) {
  const std::size_t start = page.find(from);
  if (start == std::string::npos) return "(no " + from + ")";
  const std::size_t end = page.find(to, start + from.size());
  return page.substr(start + from.size(), end - start - from.size());
}

TEST(HtmlPage, AWholePageWithTheLinesInOneBlock) {
  const std::string page = htmlPage(twoLines(), {"<cat>.jpg", false, nullptr});
  EXPECT_EQ(page.substr(0, 16), "<!DOCTYPE html>\n");
  EXPECT_NE(page.find("<meta charset=\"utf-8\">"), std::string::npos);
  EXPECT_EQ(between(page, "<title>", "</title>"), "&lt;cat&gt;.jpg");
  EXPECT_EQ(between(page, "<pre>", "</pre>"), "亜&lt;\n&amp;&gt;");
  EXPECT_NE(between(page, "font-family: ", ";").find("'IPAGothic'"), std::string::npos);
  EXPECT_EQ(between(page, "font-family: ", ",").front(), '\'');
  EXPECT_NE(page.find("line-height: 1;"), std::string::npos);
  EXPECT_NE(page.find("background: #fff; color: #000;"), std::string::npos);
  EXPECT_EQ(page.substr(page.size() - 8), "</html>\n");
}

// Equal neighbours share one span, and the line break stays outside the spans, so each line opens
// its own.
TEST(HtmlPage, LightOnDarkAndColouredRuns) {
  CellColours colours;
  colours.resize(2, 2);
  colours.at(0, 0) = 0xFF0000;
  colours.at(0, 1) = 0xFF0000;
  // Small channel values show that the colour is padded to six digits: 0x00000A becomes #00000a.
  colours.at(1, 0) = 0x00000A;
  colours.at(1, 1) = 0x0A0B0C;
  const std::string page = htmlPage(twoLines(), {"cat.jpg", true, &colours});
  EXPECT_NE(page.find("background: #000; color: #fff;"), std::string::npos);
  EXPECT_EQ(between(page, "<pre>", "</pre>"),
            "<span style=\"color:#ff0000\">亜&lt;</span>\n"
            "<span style=\"color:#00000a\">&amp;</span><span style=\"color:#0a0b0c\">&gt;</span>");
}

}  // namespace
}  // namespace zenbrio
