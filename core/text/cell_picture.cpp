/*
 * Turns a grid of colours into a PNG built in memory and returns it as base64 text in a data URL.
 * The pixels are laid out line by line as raw bytes, wrapped in a zlib stream that ends in an
 * Adler-32 sum, and put into chunks that each end in a CRC-32. Numbers go in high byte first,
 * except the block lengths inside the stream, which go low byte first.
 */
#include "core/text/cell_picture.h"

#include <algorithm>
#include <array>
#include <cstddef>

namespace zenbrio {

namespace {

// The most bytes that one stored deflate block holds.
constexpr std::size_t StoredBlock = 65535;

const std::array<uint32_t, 256>& crcTable() {
  static const std::array<uint32_t, 256> table = [] {
    std::array<uint32_t, 256> t{};
    for (uint32_t n = 0; n < 256; ++n) {
      uint32_t c = n;
      for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
      t[n] = c;
    }
    return t;
  }();
  return table;
}

uint32_t crcOf(const std::string& bytes) {
  uint32_t c = 0xFFFFFFFFu;
  for (unsigned char b : bytes) c = crcTable()[(c ^ b) & 0xFF] ^ (c >> 8);
  return c ^ 0xFFFFFFFFu;
}

uint32_t adlerOf(const std::string& bytes) {
  uint32_t a = 1, b = 0;
  // Read as unsigned, since a byte above 127 taken as negative would spoil the sums.
  for (unsigned char c : bytes) {
    a = (a + c) % 65521;
    b = (b + a) % 65521;
  }
  return b << 16 | a;
}

void putBigEndian(std::string& out, uint32_t v) {
  for (int shift = 24; shift >= 0; shift -= 8) out += static_cast<char>((v >> shift) & 0xFF);
}

void putChunk(std::string& png, const char* type, const std::string& data) {
  putBigEndian(png, static_cast<uint32_t>(data.size()));
  // The CRC covers type and data but not the length, which counts the data alone: IEND has length
  // 0 and still a CRC over its four letters.
  const std::string typed = type + data;
  png += typed;
  putBigEndian(png, crcOf(typed));
}

// A zlib stream of stored blocks.
std::string stored(const std::string& raw) {
  std::string z = "\x78\x01";
  std::size_t at = 0;
  // Runs at least once, so empty input still gets a final block of length 0. Of 65536 bytes, the
  // first block takes 65535 and the second, marked last, takes 1.
  do {
    const std::size_t length = std::min(StoredBlock, raw.size() - at);
    const bool last = at + length == raw.size();
    z += static_cast<char>(last ? 1 : 0);
    z += static_cast<char>(length & 0xFF);
    z += static_cast<char>(length >> 8);
    z += static_cast<char>(~length & 0xFF);
    z += static_cast<char>((~length >> 8) & 0xFF);
    z.append(raw, at, length);
    at += length;
  } while (at < raw.size());
  putBigEndian(z, adlerOf(raw));
  return z;
}

std::string base64(const std::string& bytes) {
  static constexpr char Digits[] =
      "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::string out;
  out.reserve((bytes.size() + 2) / 3 * 4);
  for (std::size_t i = 0; i < bytes.size(); i += 3) {
    const std::size_t left = bytes.size() - i;
    uint32_t v = static_cast<uint32_t>(static_cast<unsigned char>(bytes[i])) << 16;
    if (left > 1) v |= static_cast<uint32_t>(static_cast<unsigned char>(bytes[i + 1])) << 8;
    if (left > 2) v |= static_cast<unsigned char>(bytes[i + 2]);
    out += Digits[(v >> 18) & 63];
    out += Digits[(v >> 12) & 63];
    // One byte left over gives two digits and "==", two give three digits and "=".
    out += left > 1 ? Digits[(v >> 6) & 63] : '=';
    out += left > 2 ? Digits[v & 63] : '=';
  }
  return out;
}

}  // namespace

std::string cellPictureUrl(const CellGrid<uint32_t>& colours) {
  std::string header;
  putBigEndian(header, static_cast<uint32_t>(colours.chars()));
  putBigEndian(header, static_cast<uint32_t>(colours.lines()));
  // The length is given because the text would otherwise end at the first zero byte.
  header += std::string("\x08\x02\x00\x00\x00", 5);  // 8 bits, RGB, no interlace
  std::string raw;
  raw.reserve(static_cast<std::size_t>(colours.lines()) *
              (1 + 3 * static_cast<std::size_t>(colours.chars())));
  for (int i = 0; i < colours.lines(); ++i) {
    raw += '\0';  // no filter
    for (int j = 0; j < colours.chars(); ++j) {
      const uint32_t c = colours.value(i, j);
      raw += static_cast<char>((c >> 16) & 0xFF);
      raw += static_cast<char>((c >> 8) & 0xFF);
      raw += static_cast<char>(c & 0xFF);
    }
  }
  std::string png = "\x89PNG\r\n\x1a\n";
  putChunk(png, "IHDR", header);
  putChunk(png, "IDAT", stored(raw));
  putChunk(png, "IEND", {});
  return "data:image/png;base64," + base64(png);
}

}  // namespace zenbrio
