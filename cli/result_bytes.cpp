/*
 * Turns one conversion into the bytes to be written: an HTML page, a section for a shared page, or
 * lines of text in UTF-8 or code page 932. With a colour depth set, fgOnly chooses between the
 * conversion's colours and its pairs.
 */
#include "cli/result_bytes.h"

#include "core/text/colour_pair_text.h"
#include "core/text/html_page.h"
#include "core/text/result_file.h"
#include "platform/iconv_code_page_932.h"

namespace zenbrio::cli {

namespace {

std::vector<std::string> lines(const Conversion& conversion, const ResultStyle& style) {
  if (style.colour && style.fgOnly)
    return colouredLines(conversion.text, conversion.colours, *style.colour);
  if (style.colour)
    return colourPairLines(conversion.text, conversion.pairs, *style.colour, style.carryErrors);
  return textLines(conversion.text);
}

}  // namespace

const char* resultKind(const ResultStyle& style) {
  return style.format == Format::Html ? "html" : "txt";
}

const char* lineEnd(const ResultStyle& style) {
  // The encoding counts for text alone: a page ends its lines with "\n" even when the style's
  // encoding is CodePage932.
  return style.format == Format::Text && style.encoding == Encoding::CodePage932 ? "\r\n" : "\n";
}

std::optional<std::string> resultBytes(const Conversion& conversion, const ResultStyle& style,
                                       const std::string& title) {
  // At most one of the two pointers is set, and neither without a colour depth. They point into
  // the conversion.
  const CellColours* colours = style.colour && style.fgOnly ? &conversion.colours : nullptr;
  const CellColourPairs* pairs = style.colour && !style.fgOnly ? &conversion.pairs : nullptr;
  if (style.format == Format::Html && style.section)
    return htmlSection(conversion.text, title, colours, pairs);
  if (style.format == Format::Html)
    return htmlPage(
        conversion.text,
        {.title = title, .lightOnDark = style.lightOnDark, .colours = colours, .pairs = pairs});
  if (style.encoding == Encoding::Utf8) return utf8Bytes(lines(conversion, style));
  return codePage932Bytes(lines(conversion, style), codePage932());
}

}  // namespace zenbrio::cli
