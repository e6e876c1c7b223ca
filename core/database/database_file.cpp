/*
 * Turns a character database into the text of its file and back. Writing puts out the three header
 * numbers and then a code and an ink for each character, while reading pulls the same numbers in
 * the same order through one LineReader. The reader's position is the only record of what a line
 * means, so each read must stay in its place in the sequence. Either direction gives up at the
 * first value it can't accept and returns nothing, so a caller never sees a partial result.
 */
#include "core/database/database_file.h"

#include <algorithm>
#include <limits>

#include "core/text/number_forms.h"

namespace zenbrio {

namespace {

void appendLine(std::string& bytes, long long value) {
  bytes += signPlace(value) + " \r\n";
}

// Codes from 0x8100 up become negative when 65536 is taken off: 0x8140 is 33088 and is written as
// -32448.
std::optional<int16_t> signedCode(const std::string& character, const CodePage932& codePage) {
  const std::optional<std::string> bytes = codePage.encode(character);
  if (!bytes || bytes->size() != 2) return std::nullopt;
  const auto code = static_cast<uint16_t>(static_cast<unsigned char>((*bytes)[0]) << 8 |
                                          static_cast<unsigned char>((*bytes)[1]));
  // Two bytes may also be two single-byte characters, such as 0x41 0x42. Such a value less 65536
  // would not fit 16 bits.
  if (code < 0x8100) return std::nullopt;
  return static_cast<int16_t>(code - 0x10000);
}

bool isBlank(char c) {
  return c == ' ' || c == '\t';
}

std::string_view trimmed(std::string_view text) {
  while (!text.empty() && isBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && isBlank(text.back())) text.remove_suffix(1);
  return text;
}

// A signed decimal number that fills the whole text; ten digits are more than any width needs.
std::optional<long long> wholeNumber(std::string_view text) {
  text = trimmed(text);
  const bool negative = !text.empty() && text.front() == '-';
  if (!text.empty() && (text.front() == '-' || text.front() == '+')) text.remove_prefix(1);
  // Checked before the loop, so that value can't overflow. Only one sign has been removed, so a
  // second one fails as a non-digit.
  if (text.empty() || text.size() > 10) return std::nullopt;
  long long value = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return std::nullopt;
    value = value * 10 + (c - '0');
  }
  return negative ? -value : value;
}

// The lines of a file, CR LF or LF ended; the last may lack its end.
class LineReader {
 public:
  explicit LineReader(std::string_view bytes) : rest_(bytes) {}

  // Uses up a line even when it is refused. A blank line between numbers counts as a failure and
  // is not skipped.
  template <typename Width>
  std::optional<Width> next() {
    std::string_view line;
    if (!nextLine(line)) return std::nullopt;
    const std::optional<long long> value = wholeNumber(line);
    if (!value || *value < std::numeric_limits<Width>::min() ||
        *value > std::numeric_limits<Width>::max())
      return std::nullopt;
    return static_cast<Width>(*value);
  }

  // Whether every line left is empty or blank: a file may end in blank lines, not in more data.
  bool onlyBlankLinesLeft() {
    std::string_view line;
    while (nextLine(line))
      if (!trimmed(line).empty()) return false;
    return true;
  }

 private:
  bool nextLine(std::string_view& line) {
    if (rest_.empty()) return false;
    const std::size_t end = rest_.find('\n');
    line = rest_.substr(0, end);
    // Without the npos case, end + 1 would wrap to 0 and an unended last line would be read for
    // ever.
    rest_.remove_prefix(end == std::string_view::npos ? rest_.size() : end + 1);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    return true;
  }

  // A view into the caller's bytes, which must outlive the reader.
  std::string_view rest_;
};

std::optional<std::string> characterOf(int32_t code, const CodePage932& codePage) {
  // Both -32448 and 33088 come out as 0x8140, which is why codes are read as 32-bit numbers.
  const auto unsignedCode = static_cast<uint16_t>(static_cast<uint32_t>(code));  // mod 65536
  std::optional<std::string> character = codePage.decodeDoubleByte(unsignedCode);
  if (!character || character->empty()) return std::nullopt;
  return character;
}

bool readPairs(LineReader& reader, const CodePage932& codePage, CharDataBase& dataBase) {
  for (int i = 0; i < dataBase.CharCount; ++i) {
    const std::optional<int32_t> code = reader.next<int32_t>();
    if (!code) return false;
    std::optional<std::string> character = characterOf(*code, codePage);
    const std::optional<int16_t> dots = reader.next<int16_t>();
    if (!character || !dots) return false;
    dataBase.CharList.push_back(std::move(*character));
    dataBase.CharDots.push_back(*dots);
  }
  return true;
}

// The conversion spreads darkness from DotsMin to DotsMax over the inks: a range that is not
// the inks' own, or is upside down, would give dark cells light characters.
bool inksAgree(const CharDataBase& dataBase) {
  // Needs at least one ink, since both iterators are dereferenced; parseCharDataBase ensures this
  // through MinCharCount.
  const auto [least, most] =
      std::minmax_element(dataBase.CharDots.begin(), dataBase.CharDots.end());
  return *least >= 0 && *least == dataBase.DotsMin && *most == dataBase.DotsMax;
}

}  // namespace

std::optional<std::string> charDataBaseBytes(const CharDataBase& dataBase,
                                             const CodePage932& codePage) {
  // A negative count would become a huge one in the loop's cast to size_t. A count of 0 gives a
  // header alone, which parseCharDataBase refuses.
  if (dataBase.CharCount < 0 || dataBase.CharCount > CharCapacity) return std::nullopt;
  std::string bytes;
  appendLine(bytes, dataBase.CharCount);
  appendLine(bytes, dataBase.DotsMax);
  appendLine(bytes, dataBase.DotsMin);
  for (std::size_t i = 0; i < static_cast<std::size_t>(dataBase.CharCount); ++i) {
    const std::optional<int16_t> code = signedCode(dataBase.CharList[i], codePage);
    if (!code) return std::nullopt;
    appendLine(bytes, *code);
    appendLine(bytes, dataBase.CharDots[i]);
  }
  return bytes;
}

std::optional<CharDataBase> parseCharDataBase(std::string_view bytes, const CodePage932& codePage) {
  LineReader reader(bytes);
  const std::optional<int16_t> count = reader.next<int16_t>();
  const std::optional<int16_t> dotsMax = reader.next<int16_t>();
  const std::optional<int16_t> dotsMin = reader.next<int16_t>();
  if (!count || !dotsMax || !dotsMin) return std::nullopt;
  if (*count < MinCharCount || *count > CharCapacity) return std::nullopt;
  CharDataBase dataBase{.CharCount = *count,
                        .DotsMax = *dotsMax,
                        .DotsMin = *dotsMin,
                        .CharList = {},
                        .CharDots = {}};
  // The order matters: the pairs must be read before the rest can be judged blank, and inksAgree
  // needs the inks that readPairs stores.
  if (!readPairs(reader, codePage, dataBase) || !reader.onlyBlankLinesLeft() ||
      !inksAgree(dataBase))
    return std::nullopt;
  return dataBase;
}

}  // namespace zenbrio
