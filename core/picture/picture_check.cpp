/*
 * Decides from a file's bytes whether its picture is whole and of an acceptable size, and reports
 * the size or the reason for refusal. checkPicture picks the kind from the leading bytes, then
 * hands all the bytes to the walk for that format. BMP and GIF share the structure walk in
 * laidOut, while PNG and JPEG are followed here piece by piece to their end marker. A refusal
 * carries zero for every size.
 */
#include "core/picture/picture_check.h"

#include <algorithm>
#include <array>
#include <cstring>

#include "core/picture/bmp_rows.h"
#include "core/picture/picture_completeness.h"
#include "core/picture/video_kind.h"

namespace zenbrio {

namespace {

// The returned reader holds a view, not a copy, so the bytes must outlive it. Reads near the end
// come back short: 4 bytes asked at offset 8 of 10 give 2.
ReadAt readerOf(std::string_view bytes) {
  return [bytes](uint64_t offset, unsigned char* to, std::size_t count) {
    if (offset >= bytes.size()) return std::size_t{0};
    const std::size_t got = std::min<std::size_t>(count, bytes.size() - offset);
    std::memcpy(to, bytes.data() + offset, got);
    return got;
  };
}

unsigned byteAt(std::string_view bytes, std::size_t at) {
  return static_cast<unsigned char>(bytes[at]);
}

// Does no bounds check of its own; the callers first make sure that the range lies inside the
// bytes.
uint32_t bigEndian(std::string_view bytes, std::size_t at, int size) {
  uint32_t value = 0;
  for (int i = 0; i < size; ++i)
    value = value << 8 | byteAt(bytes, at + static_cast<std::size_t>(i));
  return value;
}

PictureCheck refused(PictureKind kind, PictureRefusal refusal) {
  return {kind, refusal, 0, 0, 0, 0};
}

PictureCheck sized(PictureKind kind, int64_t width, int64_t height) {
  if (width <= 0 || height <= 0) return refused(kind, PictureRefusal::Unreadable);
  if (pictureTooLarge(width, height)) return refused(kind, PictureRefusal::TooLarge);
  return {kind, PictureRefusal::None, width, height, width, height};
}

// BMP and GIF by the walk of their structure; a BMP's runs besides, as its row reader takes them.
PictureCheck laidOut(std::string_view bytes, PictureKind kind) {
  const PictureLayout layout = pictureLayout(bytes.size(), readerOf(bytes));
  // Size is judged before completeness, so a picture both too large and cut short is refused as
  // too large.
  if (layout.width > 0 && layout.height > 0 && pictureTooLarge(layout.width, layout.height))
    return refused(kind, PictureRefusal::TooLarge);
  if (!layout.complete) return refused(kind, PictureRefusal::Unreadable);
  if (kind == PictureKind::Bmp) {
    if (!BmpRows(bytes.size(), readerOf(bytes)).ok())
      return refused(kind, PictureRefusal::Unreadable);
    return sized(kind, layout.width, layout.height);
  }
  PictureCheck check =
      sized(kind, gifBelievedSide(layout.screenWidth, layout.frameLeft, layout.frameWidth),
            gifBelievedSide(layout.screenHeight, layout.frameTop, layout.frameHeight));
  // sized filled the declared sides with the believed ones; the layout's own replace them only on
  // success, so a refusal keeps its zeros.
  if (check.refusal == PictureRefusal::None) {
    check.declaredWidth = layout.width;
    check.declaredHeight = layout.height;
  }
  return check;
}

uint32_t crc32Of(std::string_view bytes) {
  // Built once, on first use: each entry holds the effect of eight shifts on one byte value, so
  // the loop below needs one lookup per byte.
  static const std::array<uint32_t, 256> table = [] {
    std::array<uint32_t, 256> t{};
    for (uint32_t n = 0; n < 256; ++n) {
      uint32_t c = n;
      for (int k = 0; k < 8; ++k) c = c & 1 ? 0xEDB88320u ^ (c >> 1) : c >> 1;
      t[n] = c;
    }
    return t;
  }();
  uint32_t crc = 0xFFFFFFFFu;
  for (const char b : bytes) crc = table[(crc ^ static_cast<unsigned char>(b)) & 0xFF] ^ (crc >> 8);
  return crc ^ 0xFFFFFFFFu;
}

// Chunk by chunk from the signature: the header first, every chunk whole and its checksum
// right, up to the end chunk.
PictureCheck pngCheck(std::string_view bytes) {
  constexpr PictureKind Png = PictureKind::Png;
  int64_t width = 0, height = 0;
  for (std::size_t at = 8; at + 12 <= bytes.size();) {
    const uint32_t length = bigEndian(bytes, at, 4);
    // The loop condition has already ensured 12 bytes from here, so the subtraction cannot wrap
    // below zero.
    if (length > 0x7FFFFFFFu || bytes.size() - at - 12 < length) break;
    const std::string_view type = bytes.substr(at + 4, 4);
    // The checksum covers type and data but not the length. A 13-byte header chunk at 8 is summed
    // over bytes 12 to 28, with its checksum at 29 and the next chunk at 33.
    if (crc32Of(bytes.substr(at + 4, 4 + std::size_t{length})) !=
        bigEndian(bytes, at + 8 + length, 4))
      return refused(Png, PictureRefusal::Unreadable);
    if (at == 8) {
      if (type != "IHDR" || length < 8) return refused(Png, PictureRefusal::Unreadable);
      width = bigEndian(bytes, at + 8, 4);
      height = bigEndian(bytes, at + 12, 4);
      if (pictureTooLarge(width, height)) return refused(Png, PictureRefusal::TooLarge);
    }
    if (type == "IEND") return sized(Png, width, height);
    at += 12 + std::size_t{length};
  }
  // Running out of bytes, or a chunk longer than what is left, ends here because no end chunk was
  // met.
  return refused(Png, PictureRefusal::Unreadable);
}

bool isFrameMarker(unsigned code) {
  // The three codes left out lie in the range of frame headers but mark Huffman tables, a reserved
  // extension and arithmetic coding conditions, so they hold no picture size.
  return code >= 0xC0 && code <= 0xCF && code != 0xC4 && code != 0xC8 && code != 0xCC;
}

// Where entropy-coded data from `at` ends: at the next marker that is no stuffed byte and no
// restart; the end of the bytes when there is none.
std::size_t afterScanData(std::string_view bytes, std::size_t at) {
  for (; at + 1 < bytes.size(); ++at) {
    if (byteAt(bytes, at) != 0xFF) continue;
    const unsigned next = byteAt(bytes, at + 1);
    // On a run of 0xFF only the first is passed over, so the last one can still pair with its
    // code: FF FF D9 stops at the second FF.
    if (next == 0x00 || next == 0xFF || (next >= 0xD0 && next <= 0xD7)) continue;
    return at;
  }
  return bytes.size();
}

// Segment by segment, each by its length, so that a whole thumbnail inside an EXIF block
// cannot stand for the picture; each scan's data to the marker after it; up to the end marker.
PictureCheck jpegCheck(std::string_view bytes) {
  constexpr PictureKind Jpeg = PictureKind::Jpeg;
  int64_t width = 0, height = 0;
  bool scanned = false;
  for (std::size_t at = 2; at + 1 < bytes.size();) {
    if (byteAt(bytes, at) != 0xFF) return refused(Jpeg, PictureRefusal::Unreadable);
    const unsigned code = byteAt(bytes, at + 1);
    if (code == 0xFF) {  // fill before a marker
      ++at;
      continue;
    }
    if (code == 0xD9) {
      if (!scanned) break;
      // Without a frame header both sides are still zero, which sized refuses as unreadable.
      return sized(Jpeg, width, height);
    }
    at += 2;
    if (code == 0x01 || (code >= 0xD0 && code <= 0xD8)) continue;  // markers without a length
    if (at + 2 > bytes.size()) break;
    const std::size_t length = bigEndian(bytes, at, 2);
    if (length < 2 || bytes.size() - at < length) break;
    if (isFrameMarker(code) && length >= 7) {
      // Height comes before width, after two length bytes and one of sample precision; a length of
      // at least 7 guarantees these bytes.
      height = bigEndian(bytes, at + 3, 2);
      width = bigEndian(bytes, at + 5, 2);
      if (pictureTooLarge(width, height)) return refused(Jpeg, PictureRefusal::TooLarge);
    }
    at += length;
    if (code == 0xDA) {
      scanned = true;
      // The segment length covers only the scan's header, so the end of the data after it has to
      // be searched for.
      at = afterScanData(bytes, at);
    }
  }
  return refused(Jpeg, PictureRefusal::Unreadable);
}

}  // namespace

int64_t gifBelievedSide(int64_t screen, int64_t offset, int64_t side) {
  // A screen side over ten times both the frame's side and 200 is not believed. Screen 3000 with a
  // frame of 100 at offset 20 gives 300 > 200, so the side becomes 120; screen 2000 with the same
  // frame gives 200 and stays.
  if (screen / 10 > std::max<int64_t>(side, 200)) screen = -1;
  return screen <= 0 ? offset + side : screen;
}

PictureCheck checkPicture(std::string_view bytes) {
  const PictureKind kind = pictureKindOf(bytes.substr(0, PictureKindBytes));
  switch (kind) {
    case PictureKind::Unknown:
      // Video is tested only once no picture kind matched, to give such files their own refusal.
      if (isVideoFile(bytes.substr(0, VideoKindBytes))) return refused(kind, PictureRefusal::Video);
      return refused(kind, PictureRefusal::UnknownKind);
    case PictureKind::Bmp:
    case PictureKind::Gif:
      return laidOut(bytes, kind);
    case PictureKind::Png:
      return pngCheck(bytes);
    case PictureKind::Jpeg:
      return jpegCheck(bytes);
  }
  return refused(kind, PictureRefusal::Unreadable);
}

}  // namespace zenbrio
