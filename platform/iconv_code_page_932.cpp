#include "platform/iconv_code_page_932.h"

#include <iconv.h>

namespace zenbrio {

namespace {

// The value iconv_open returns on failure.
const iconv_t NotOpen = reinterpret_cast<iconv_t>(-1);  // NOLINT(performance-no-int-to-ptr)

// Opening a converter costs more than converting a character, and a database converts
// thousands one by one: each direction stays open for the run, reset before every use. A
// descriptor keeps state between calls, so every thread has its own.
class Descriptor {
 public:
  Descriptor(const char* to, const char* from) : cd_(iconv_open(to, from)) {}
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  ~Descriptor() {
    if (cd_ != NotOpen) iconv_close(cd_);
  }
  iconv_t reset() const {
    if (cd_ != NotOpen) iconv(cd_, nullptr, nullptr, nullptr, nullptr);
    return cd_;
  }

 private:
  iconv_t cd_;
};

std::optional<std::string> convert(const Descriptor& descriptor, std::string_view input) {
  iconv_t cd = descriptor.reset();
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

bool isLeadByte(unsigned byte) {
  return (byte >= 0x81 && byte <= 0x9F) || (byte >= 0xE0 && byte <= 0xFC);
}

}  // namespace

std::optional<std::string> IconvCodePage932::decodeDoubleByte(uint16_t code) const {
  const unsigned lead = code >> 8;
  if (!isLeadByte(lead)) return std::nullopt;
  const char bytes[2] = {static_cast<char>(lead), static_cast<char>(code & 0xff)};
  thread_local const Descriptor toUtf8("UTF-8", "CP932");
  std::optional<std::string> text = convert(toUtf8, std::string_view(bytes, 2));
  if (!text || text->empty()) return std::nullopt;
  return text;
}

std::optional<std::string> IconvCodePage932::encode(std::string_view utf8) const {
  if (utf8.empty()) return std::string();
  thread_local const Descriptor fromUtf8("CP932", "UTF-8");
  return convert(fromUtf8, utf8);
}

const CodePage932& codePage932() {
  static const IconvCodePage932 converter;
  return converter;
}

}  // namespace zenbrio
