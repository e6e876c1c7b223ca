#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

namespace zenbrio {

// A value's bits as another type of its size (the web build's library has no std::bit_cast).
template <typename To, typename From>
To bitsAs(From value) {
  static_assert(sizeof(To) == sizeof(From));
  To to{};
  std::memcpy(&to, &value, sizeof(To));
  return to;
}

// The fields of the files the shape fit keeps: numbers little-endian whatever the machine, and
// floats as their very bits, so that what is read back is what was written.
class ByteWriter {
 public:
  void bytes(std::string_view text) { out_.append(text); }
  template <typename T>
  void number(T value) {
    for (std::size_t i = 0; i < sizeof(T); ++i)
      out_.push_back(static_cast<char>((static_cast<uint64_t>(value) >> (8 * i)) & 0xff));
  }
  void real(float value) { number(bitsAs<uint32_t>(value)); }
  void real(double value) { number(bitsAs<uint64_t>(value)); }
  std::string& text() { return out_; }

 private:
  std::string out_;
};

// Reads from the front of a file; once anything is missing every later read fails too.
class ByteReader {
 public:
  explicit ByteReader(std::string_view bytes) : rest_(bytes) {}
  bool bytes(std::size_t count, std::string_view& out) {
    if (!ok_ || rest_.size() < count) return ok_ = false;
    out = rest_.substr(0, count);
    rest_.remove_prefix(count);
    return true;
  }
  template <typename T>
  bool number(T& value) {
    std::string_view raw;
    if (!bytes(sizeof(T), raw)) return false;
    uint64_t v = 0;
    for (std::size_t i = 0; i < sizeof(T); ++i)
      v |= static_cast<uint64_t>(static_cast<unsigned char>(raw[i])) << (8 * i);
    value = static_cast<T>(v);
    return true;
  }
  bool real(float& value) {
    uint32_t bits = 0;
    if (!number(bits)) return false;
    value = bitsAs<float>(bits);
    return true;
  }
  bool real(double& value) {
    uint64_t bits = 0;
    if (!number(bits)) return false;
    value = bitsAs<double>(bits);
    return true;
  }
  std::string_view rest() const { return rest_; }

 private:
  std::string_view rest_;
  bool ok_ = true;
};

}  // namespace zenbrio
