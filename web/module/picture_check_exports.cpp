// What the page asks of a picture file's bytes before its browser decodes them: the checks the
// command makes on the same bytes (the browser's decoders fill in what a cut-off or broken file
// lacks without a word), the room the page has for its pixels, and a BMP decoded as the program
// decodes it.
#include <emscripten/emscripten.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <string_view>

#include "core/picture/bmp_rows.h"
#include "core/picture/picture_check.h"
#include "core/picture/picture_refusal.h"
#include "core/refusal/refusal.h"

namespace {

using namespace zenbrio;

// The page holds a picture's pixels three times over while the browser decodes it (its
// bitmap, a canvas and their copy), and once more in the module: less than the command can.
constexpr int PageLimitMegabytes = 256;
constexpr int64_t PageLimitPixels = (int64_t{PageLimitMegabytes} << 20) / 4;

PictureCheck checked;
std::string message;

bool tooLargeForThePage(int64_t width, int64_t height) {
  return width * height > PageLimitPixels;
}

std::string tooLargeForThePageText() {
  return japaneseText({Refusal::TooLargeForPage, {std::to_string(PageLimitPixels / 10000)}});
}

std::string refusalText(const PictureCheck& check, std::string_view bytes) {
  switch (check.refusal) {
    case PictureRefusal::None:
      return {};
    case PictureRefusal::UnknownKind:
      // Too few bytes to tell a kind are a picture cut off in its first bytes.
      return refusalTexts(mayBeginPicture(bytes.substr(0, PictureKindBytes)) ? Refusal::Unreadable
                                                                             : Refusal::UnknownKind)
          .japanese;
    case PictureRefusal::Unreadable:
      return refusalTexts(Refusal::Unreadable).japanese;
    case PictureRefusal::TooLarge:
      return refusalTexts(Refusal::TooLarge).japanese;
    case PictureRefusal::Video:
      return refusalTexts(Refusal::VideoOnlyInCommand).japanese;
  }
  return {};
}

}  // namespace

extern "C" {

// 1 when the bytes may be decoded: of a kind the program takes, all there, and of a size the
// page can hold; else 0 and the message says why.
EMSCRIPTEN_KEEPALIVE int zb_check_picture(const char* bytes, int size) {
  const std::string_view file(bytes, static_cast<std::size_t>(size));
  checked = checkPicture(file);
  message = refusalText(checked, file);
  if (checked.refusal != PictureRefusal::None) return 0;
  if (tooLargeForThePage(checked.width, checked.height)) {
    message = tooLargeForThePageText();
    return 0;
  }
  return 1;
}

// 1 when the browser may decode the checked picture: a GIF's screen, which it decodes whole,
// may be far larger than the picture the program takes from it. Asked once the picture's size
// has been judged, so that a picture the command refuses by its size gets the command's words.
EMSCRIPTEN_KEEPALIVE int zb_check_decoding() {
  if (!tooLargeForThePage(checked.declaredWidth, checked.declaredHeight)) return 1;
  message = tooLargeForThePageText();
  return 0;
}

EMSCRIPTEN_KEEPALIVE const char* zb_check_message() {
  return message.c_str();
}

// The checked picture's width (0), height (1), and whether it is a BMP (2), which the module
// decodes itself.
EMSCRIPTEN_KEEPALIVE int zb_checked(int which) {
  if (which == 0) return static_cast<int>(checked.width);
  if (which == 1) return static_cast<int>(checked.height);
  return checked.kind == PictureKind::Bmp ? 1 : 0;
}

// A checked BMP's pixels as RGBA bytes into `rgba`, room for width x height of them; 0 when its
// rows cannot be read.
EMSCRIPTEN_KEEPALIVE int zb_decode_bmp(const char* bytes, int size, uint8_t* rgba) {
  const std::string_view file(bytes, static_cast<std::size_t>(size));
  BmpRows rows(file.size(), [file](uint64_t offset, unsigned char* to, std::size_t count) {
    if (offset >= file.size()) return std::size_t{0};
    const std::size_t got = std::min<std::size_t>(count, file.size() - offset);
    std::memcpy(to, file.data() + offset, got);
    return got;
  });
  if (!rows.ok()) return 0;
  auto* out = reinterpret_cast<uint32_t*>(rgba);
  for (int y = 0; y < rows.height(); ++y) {
    uint32_t* row = out + static_cast<std::size_t>(y) * static_cast<std::size_t>(rows.width());
    if (!rows.readRow(y, row)) return 0;
    // 0xAARRGGBB as the bytes R, G, B, A in memory, as the browser gives them.
    for (int x = 0; x < rows.width(); ++x)
      row[x] = (row[x] & 0xFF00FF00u) | (row[x] & 0xFFu) << 16 | (row[x] >> 16 & 0xFFu);
  }
  return 1;
}

}  // extern "C"
