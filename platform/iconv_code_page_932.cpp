#include "platform/iconv_code_page_932.h"

#include <iconv.h>

#include <cerrno>
#include <map>
#include <utility>

namespace zenbrio {

namespace {

const iconv_t NotOpen = reinterpret_cast<iconv_t>(-1);

struct Descriptor {
  Descriptor() = default;
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  ~Descriptor() {
    if (cd != NotOpen) iconv_close(cd);
  }
  iconv_t cd = NotOpen;
};

// Opening a converter costs more than converting a character, and a database converts
// thousands one by one: each direction stays open for the run, reset before every use.
iconv_t openOnce(const char* to, const char* from) {
  static std::map<std::pair<std::string, std::string>, Descriptor> open;
  const auto [entry, added] = open.try_emplace({to, from});
  if (added) entry->second.cd = iconv_open(to, from);
  if (entry->second.cd != NotOpen) iconv(entry->second.cd, nullptr, nullptr, nullptr, nullptr);
  return entry->second.cd;
}

std::optional<std::string> convert(const char* to, const char* from, std::string_view input) {
  iconv_t cd = openOnce(to, from);
  if (cd == NotOpen) return std::nullopt;
  std::string output(input.size() * 4 + 8, '\0');
  char* in = const_cast<char*>(input.data());
  std::size_t inLeft = input.size();
  char* out = output.data();
  std::size_t outLeft = output.size();
  const std::size_t result = iconv(cd, &in, &inLeft, &out, &outLeft);
  const bool flushed = iconv(cd, nullptr, nullptr, &out, &outLeft) != static_cast<std::size_t>(-1);
  if (result == static_cast<std::size_t>(-1) || inLeft != 0 || !flushed) return std::nullopt;
  output.resize(output.size() - outLeft);
  return output;
}

bool isLeadByte(unsigned byte) { return (byte >= 0x81 && byte <= 0x9F) || (byte >= 0xE0 && byte <= 0xFC); }

}  // namespace

std::optional<std::string> IconvCodePage932::decodeDoubleByte(uint16_t code) const {
  const unsigned lead = code >> 8;
  if (!isLeadByte(lead)) return std::nullopt;
  const char bytes[2] = {static_cast<char>(lead), static_cast<char>(code & 0xff)};
  std::optional<std::string> text = convert("UTF-8", "CP932", std::string_view(bytes, 2));
  if (!text || text->empty()) return std::nullopt;
  return text;
}

std::optional<std::string> IconvCodePage932::encode(std::string_view utf8) const {
  if (utf8.empty()) return std::string();
  return convert("CP932", "UTF-8", utf8);
}

const CodePage932& codePage932() {
  static const IconvCodePage932 converter;
  return converter;
}

}  // namespace zenbrio
