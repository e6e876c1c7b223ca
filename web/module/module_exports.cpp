// What the page's script calls: plain C functions on the module's memory.
#include <emscripten/emscripten.h>

#include <optional>
#include <string>

#include "core/database/database_file.h"
#include "core/picture/picture_intake.h"
#include "core/picture/picture_refusal.h"
#include "core/refusal/refusal.h"
#include "core/text/result_file.h"
#include "front/picture_labels.h"
#if __has_include("core/text/html_page.h")
#include "core/text/html_page.h"
#define ZENBRIO_HTML_PAGE 1
#endif
#include "web/module/web_conversion.h"
#include "web/module/web_state.h"

namespace {

using namespace zenbrio;
using namespace zenbrio::web;

DataBaseChoice choice;
int pictureWidth = 0;
int pictureHeight = 0;
std::vector<uint32_t> picturePixels;
WebConversion last;
// What the frames of a moving picture or of the camera chose before, while they play.
std::optional<FrameMemory> frames;
std::string lastPictureName;
std::string output;

PixelView pictureView() {
  return {.width = pictureWidth,
          .height = pictureHeight,
          .stride = pictureWidth,
          .pixels = picturePixels.data()};
}

// What the result functions give, by kind.
enum ResultKind { Utf8Text = 0, CodePage932Text = 1, HtmlPage = 2, DataBaseFile = 3 };

std::string htmlOf(const WebConversion& conversion) {
#ifdef ZENBRIO_HTML_PAGE
  HtmlPageStyle style;
  style.title = lastPictureName;
  style.lightOnDark = conversion.invert;
  const CellColours& colours = conversion.conversion.colours;
  style.colours = colours.lines() > 0 ? &colours : nullptr;
  return htmlPage(conversion.conversion.text, style);
#else
  (void)conversion;
  return {};
#endif
}

std::string resultOf(int kind) {
  if (kind == Utf8Text) return utf8Bytes(textLines(last.conversion.text));
  if (kind == HtmlPage) return htmlOf(last);
  if (kind == CodePage932Text)
    return resultFileBytes(last.conversion.text, webCodePage()).value_or("");
  if (kind == DataBaseFile) return charDataBaseBytes(choice.dataBase(), webCodePage()).value_or("");
  return {};
}

}  // namespace

extern "C" {

EMSCRIPTEN_KEEPALIVE int zb_load_database(const char* bytes, int size) {
  return choice.load(std::string_view(bytes, static_cast<std::size_t>(size))) ? 1 : 0;
}

EMSCRIPTEN_KEEPALIVE int zb_take_glyphs(const char* bytes, int size) {
  return choice.takeGlyphs(std::string(bytes, static_cast<std::size_t>(size))) ? 1 : 0;
}

// Bit k of `mask` ticks optional group k.
EMSCRIPTEN_KEEPALIVE int zb_choose_groups(int mask) {
  GroupChecks checks{};
  for (std::size_t k = 0; k < GroupCount; ++k) checks[k] = (mask >> k) & 1;
  return choice.choose(checks) ? 1 : 0;
}

// Room for a picture's RGBA bytes as the browser decodes them, in place of the picture before;
// none, keeping that picture, for a picture that cannot be used.
EMSCRIPTEN_KEEPALIVE uint8_t* zb_picture_buffer(int width, int height) {
  if (pictureTooLarge(width, height)) {
    last.message = refusalMessage(PictureRefusal::TooLarge).text;
    return nullptr;
  }
  const PictureFit fit = judgePicture(width, height);
  if (width <= 0 || height <= 0 || fit != PictureFit::Usable) {
    last.message = pictureFitText(fit == PictureFit::Usable ? PictureFit::TooNarrow : fit);
    return nullptr;
  }
  picturePixels.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), 0);
  pictureWidth = width;
  pictureHeight = height;
  return reinterpret_cast<uint8_t*>(picturePixels.data());
}

// The RGBA bytes written into the buffer become the core's 0xAARRGGBB pixels.
EMSCRIPTEN_KEEPALIVE void zb_take_picture() {
  for (uint32_t& pixel : picturePixels)
    pixel = (pixel & 0xFF00FF00u) | (pixel & 0xFFu) << 16 | (pixel >> 16 & 0xFFu);
}

// The ground: 0 light, 1 dark, 2 by the picture (dark for a mostly dark one).
EMSCRIPTEN_KEEPALIVE int zb_convert(int target, int brightness, int shape, int ground,
                                    int colours) {
  const ConversionSettings settings{
      .target = target,
      .brightness = brightness,
      .fit = shape != 0 ? Fit::Shape : Fit::Standard,
      .dataBase = &choice.dataBase(),
      .layouts = shape != 0 ? choice.layouts() : nullptr,
      .invert = ground == 1,
      .invertDarkPicture = ground == 2,
      .colours = colours != 0,
      .threads = 1,  // the module has one thread
      .frames = frames ? &*frames : nullptr,
  };
  WebConversion conversion = convertOnPage(pictureView(), settings);
  // A refused conversion leaves the last text as it was.
  if (!conversion.converted) return last.message = conversion.message, 0;
  last = std::move(conversion);
  return 1;
}

// Whether the last text was chosen for light ink on a dark ground.
EMSCRIPTEN_KEEPALIVE int zb_inverted() {
  return last.invert ? 1 : 0;
}

// The picture's name, the title of its HTML page.
EMSCRIPTEN_KEEPALIVE void zb_name_picture(const char* name) {
  lastPictureName = name;
}

// The name the program gives the picture's result file, or its HTML page.
EMSCRIPTEN_KEEPALIVE const char* zb_result_name(int html) {
  output = resultName(lastPictureName, html != 0 ? "html" : "txt");
  return output.c_str();
}

EMSCRIPTEN_KEEPALIVE const char* zb_result(int kind) {
  output = resultOf(kind);
  return output.c_str();
}

EMSCRIPTEN_KEEPALIVE int zb_result_size() {
  return static_cast<int>(output.size());
}

EMSCRIPTEN_KEEPALIVE const char* zb_message() {
  return last.message.c_str();
}

// The refusals the page tells of itself, in the words of the core's table: a picture the
// browser cannot decode, and characters' shapes that cannot be read.
EMSCRIPTEN_KEEPALIVE const char* zb_unreadable_text() {
  return refusalTexts(Refusal::Unreadable).japanese;
}
EMSCRIPTEN_KEEPALIVE const char* zb_no_glyphs_text() {
  return refusalTexts(Refusal::LayoutsUnreadable).japanese;
}

EMSCRIPTEN_KEEPALIVE const char* zb_video_text() {
  return refusalTexts(Refusal::VideoOnlyInCommand).japanese;
}

// The conversions to come are frames of one sequence, still areas kept still, or pictures on
// their own again; a new sequence starts afresh.
EMSCRIPTEN_KEEPALIVE void zb_frames(int sequence) {
  frames.reset();
  if (sequence != 0) frames.emplace();
}

// Each cell's colour, line by line, when the last conversion was asked for colours.
EMSCRIPTEN_KEEPALIVE const uint32_t* zb_colours() {
  return last.conversion.colours.lines() > 0 ? &last.conversion.colours.at(0, 0) : nullptr;
}

// NumChar, NumLine and CellPixel of the last conversion.
EMSCRIPTEN_KEEPALIVE int zb_grid(int which) {
  return which == 0 ? last.grid.NumChar : which == 1 ? last.grid.NumLine : last.grid.CellPixel;
}

// The window's labels: the picture's width and height, then the last grid's four labels.
EMSCRIPTEN_KEEPALIVE const char* zb_label(int which) {
  const GridLabels grid = gridLabels(last.grid);
  const std::string labels[] = {pictureWidthLabel(pictureWidth),
                                pictureHeightLabel(pictureHeight),
                                grid.numChar,
                                grid.numLine,
                                grid.useWidth,
                                grid.useHeight};
  output = which >= 0 && which < 6 ? labels[which] : std::string();
  return output.c_str();
}

EMSCRIPTEN_KEEPALIVE const char* zb_database_bytes() {
  return zb_result(DataBaseFile);
}

}  // extern "C"
