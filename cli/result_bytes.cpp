#include "cli/result_bytes.h"

#include "core/text/html_page.h"
#include "core/text/result_file.h"
#include "platform/iconv_code_page_932.h"

namespace zenbrio::cli {

namespace {

std::vector<std::string> lines(const CellText& text, const CellColours* colours,
                               const ResultStyle& style) {
  if (style.colour && colours) return colouredLines(text, *colours, *style.colour);
  return textLines(text);
}

}  // namespace

const char* resultKind(const ResultStyle& style) {
  return style.format == Format::Html ? "html" : "txt";
}

const char* lineEnd(const ResultStyle& style) {
  return style.format == Format::Text && style.encoding == Encoding::CodePage932 ? "\r\n" : "\n";
}

std::optional<std::string> resultBytes(const CellText& text, const CellColours* colours,
                                       const ResultStyle& style, const std::string& title) {
  if (style.format == Format::Html && style.section)
    return htmlSection(text, title, style.colour ? colours : nullptr);
  if (style.format == Format::Html)
    return htmlPage(text, {.title = title,
                           .lightOnDark = style.lightOnDark,
                           .colours = style.colour ? colours : nullptr});
  if (style.encoding == Encoding::Utf8) return utf8Bytes(lines(text, colours, style));
  return codePage932Bytes(lines(text, colours, style), codePage932());
}

}  // namespace zenbrio::cli
