#include "platform/picture/gif_decoder.h"

#include <gif_lib.h>

#include <algorithm>

#include "core/picture/picture_check.h"

namespace zenbrio {

namespace {

constexpr uint32_t White = 0xFFFFFFFFu;
constexpr uint32_t Black = 0xFF000000u;

int readBytes(GifFileType* gif, GifByteType* to, int count) {
  auto& stream = *static_cast<PictureStream*>(gif->UserData);
  return static_cast<int>(stream.read(to, static_cast<std::size_t>(std::max(count, 0))));
}

// Where the frame lies on the logical screen, and the screen's size. A screen far larger than
// its frame is not believed, as Qt does not believe it: the picture then ends with the frame.
struct Geometry {
  int screenWidth, screenHeight, left, top, width, height;
};

int believedSide(int screen, int offset, int side) {
  return static_cast<int>(gifBelievedSide(screen, offset, side));
}

// Lines are stored every eighth from the first, every eighth from the fifth, every fourth
// from the third, then every second from the second.
template <typename Use>
bool forEachInterlacedLine(int height, Use use) {
  const int starts[] = {0, 4, 2, 1};
  const int steps[] = {8, 8, 4, 2};
  for (int pass = 0; pass < 4; ++pass)
    for (int y = starts[pass]; y < height; y += steps[pass])
      if (!use(y)) return false;
  return true;
}

class GifDecoder final : public BandDecoder {
 public:
  // `inOrder`: the file is read once, from its start to the end.
  GifDecoder(const PictureBytes& bytes, std::size_t windowBytes, bool inOrder)
      : stream_(bytes, inOrder), windowBytes_(windowBytes) {
    screenPacked_ = static_cast<unsigned char>(bytes.first(11).append(11, '\0')[10]);
    open_ = start();
  }
  ~GifDecoder() override { close(); }

  bool isOpen() const { return open_; }
  int width() const override { return at_.screenWidth; }
  int height() const override { return at_.screenHeight; }
  // The larger of the screen and the frame, as the memory a decoder would take.
  int64_t largestWidth() const { return std::max(at_.screenWidth, at_.width); }
  int64_t largestHeight() const { return std::max(at_.screenHeight, at_.height); }

  // Whether the first frame's data runs whole to its end, read through without decoding it: a
  // stream read once was not walked there before it was opened.
  bool frameDataWhole() {
    int codeSize = 0;
    GifByteType* block = nullptr;
    if (DGifGetCode(gif_, &codeSize, &block) == GIF_ERROR) return false;
    while (block)
      if (DGifGetCodeNext(gif_, &block) == GIF_ERROR) return false;
    return true;
  }

 protected:
  bool readRows(uint32_t* first, std::ptrdiff_t stride, int rows) override {
    const bool large =
        rows == at_.screenHeight || std::size_t{4} * static_cast<std::size_t>(rows) *
                                            static_cast<std::size_t>(at_.screenWidth) >=
                                        windowBytes_;
    return readRows(first, stride, rows, large);
  }

  bool dataWhole() const override { return linesRead_ == at_.height; }

 private:
  // Opens the file from its start, up to the first frame's pixel data.
  bool start() {
    close();
    stream_ = PictureStream(stream_.bytes(), stream_.inOrder());
    int error = 0;
    gif_ = DGifOpen(&stream_, readBytes, &error);
    transparent_ = -1;
    linesRead_ = 0;
    return gif_ && findFirstFrame();
  }

  void close() {
    int error = 0;
    if (gif_) DGifCloseFile(gif_, &error);
    gif_ = nullptr;
  }

  bool findFirstFrame() {
    for (;;) {
      GifRecordType record = UNDEFINED_RECORD_TYPE;
      if (DGifGetRecordType(gif_, &record) == GIF_ERROR) return false;
      if (record == EXTENSION_RECORD_TYPE && !readExtension()) return false;
      if (record == TERMINATE_RECORD_TYPE) return false;
      if (record == IMAGE_DESC_RECORD_TYPE) return DGifGetImageDesc(gif_) == GIF_OK && takeFrame();
    }
  }

  // Only the graphic control block matters: it names the transparent index.
  bool readExtension() {
    int code = 0;
    GifByteType* block = nullptr;
    if (DGifGetExtension(gif_, &code, &block) == GIF_ERROR) return false;
    if (code == GRAPHICS_EXT_FUNC_CODE && block && block[0] >= 4)
      transparent_ = (block[1] & 1) ? block[4] : -1;
    while (block)
      if (DGifGetExtensionNext(gif_, &block) == GIF_ERROR) return false;
    return true;
  }

  bool takeFrame() {
    const GifImageDesc& frame = gif_->Image;
    if (frame.Width <= 0 || frame.Height <= 0) return false;
    at_ = {.screenWidth = believedSide(gif_->SWidth, frame.Left, frame.Width),
           .screenHeight = believedSide(gif_->SHeight, frame.Top, frame.Height),
           .left = frame.Left,
           .top = frame.Top,
           .width = frame.Width,
           .height = frame.Height};
    const ColorMapObject* map = frame.ColorMap ? frame.ColorMap : gif_->SColorMap;
    const int count = map ? map->ColorCount : screenTableSize();
    for (int i = 0; i < 256; ++i) colours_[static_cast<std::size_t>(i)] = colourOf(map, count, i);
    background_ = backgroundColour();
    line_.resize(static_cast<std::size_t>(frame.Width));
    return true;
  }

  // An index as Qt colours it: past the table, or the transparent one, white paper; without
  // any table, nothing (white under transparency, black otherwise).
  uint32_t colourOf(const ColorMapObject* map, int count, int index) const {
    if (!map) return index > count || transparent_ >= 0 ? White : Black;
    if (index >= count || index == transparent_) return White;
    const GifColorType& c = map->Colors[index];
    return Black | uint32_t{c.Red} << 16 | uint32_t{c.Green} << 8 | c.Blue;
  }

  // The size of colour table the screen declares, whether or not the table is there.
  int screenTableSize() const { return 2 << (screenPacked_ & 7); }

  // What shows where the frame does not cover the screen.
  uint32_t backgroundColour() const {
    if (transparent_ >= 0) return White;
    if (!gif_->SColorMap) return Black;
    return colours_[static_cast<std::size_t>(gif_->SBackGroundColor & 0xFF)];
  }

  bool readRows(uint32_t* first, std::ptrdiff_t stride, int rows, bool large) {
    if (gif_->Image.Interlace && large && !paintInterlacedInPlace(first, stride, rows))
      return false;
    if (gif_->Image.Interlace && large)
      return rowsDone() + rows < at_.screenHeight || readRemainingLines();
    for (int i = 0; i < rows; ++i)
      if (!paintRow(rowsDone() + i, first + i * stride)) return false;
    if (rowsDone() + rows == at_.screenHeight) return readRemainingLines();
    return true;
  }

  bool paintRow(int y, uint32_t* out) {
    std::fill(out, out + at_.screenWidth, background_);
    const int line = y - at_.top;
    if (line < 0 || line >= at_.height) return true;
    const GifPixelType* indexes = gif_->Image.Interlace ? windowLine(line) : nextLine(line);
    if (!indexes) return false;
    paintLine(indexes, out);
    return true;
  }

  void paintLine(const GifPixelType* indexes, uint32_t* out) const {
    const int end = std::min(at_.left + at_.width, at_.screenWidth);
    for (int x = at_.left; x < end; ++x) out[x] = colours_[indexes[x - at_.left]];
  }

  const GifPixelType* nextLine(int line) {
    while (linesRead_ <= line)
      if (!readLine(line_.data())) return nullptr;
    return line_.data();
  }

  bool readLine(GifPixelType* to) {
    if (DGifGetLine(gif_, to, at_.width) == GIF_ERROR) return false;
    ++linesRead_;
    return true;
  }

  // Rows asked for that would fill a window are painted straight into the caller's memory by
  // one more reading of the file, every line where it belongs as it comes.
  bool paintInterlacedInPlace(uint32_t* first, std::ptrdiff_t stride, int rows) {
    for (int y = 0; y < rows; ++y)
      std::fill(first + y * stride, first + y * stride + at_.screenWidth, background_);
    if (linesRead_ > 0 && !start()) return false;
    windowLines_ = 0;  // the window no longer follows the reading
    const int top = rowsDone();
    return forEachInterlacedLine(at_.height, [&](int line) {
      if (!readLine(line_.data())) return false;
      const int y = at_.top + line;
      if (y >= top && y < top + rows) paintLine(line_.data(), first + (y - top) * stride);
      return true;
    });
  }

  // A line of an interlaced frame in bands: from the window of lines read last, or from a new
  // reading of the file that keeps the lines from this one on.
  const GifPixelType* windowLine(int line) {
    const auto width = static_cast<std::size_t>(at_.width);
    if (line < windowTop_ || line >= windowTop_ + windowLines_) {
      if (linesRead_ > 0 && !start()) return nullptr;
      windowTop_ = line;
      windowLines_ = std::clamp(static_cast<int>(windowBytes_ / width), 1, at_.height - line);
      window_.resize(width * static_cast<std::size_t>(windowLines_));
      const bool read = forEachInterlacedLine(at_.height, [&](int y) {
        const bool kept = y >= windowTop_ && y < windowTop_ + windowLines_;
        return readLine(kept ? &window_[width * std::size_t(y - windowTop_)] : line_.data());
      });
      if (!read) return nullptr;
    }
    return &window_[width * static_cast<std::size_t>(line - windowTop_)];
  }

  // Lines below the picture are read too: only the end of the data tells that it is whole.
  bool readRemainingLines() {
    if (gif_->Image.Interlace) return linesRead_ == at_.height || windowLine(0);
    while (linesRead_ < at_.height)
      if (!readLine(line_.data())) return false;
    return true;
  }

  PictureStream stream_;
  std::size_t windowBytes_;
  unsigned char screenPacked_ = 0;  // the screen's flags, which tell its table's size
  GifFileType* gif_ = nullptr;
  bool open_ = false;
  int transparent_ = -1;
  Geometry at_{};
  uint32_t colours_[256] = {};
  uint32_t background_ = Black;
  int linesRead_ = 0;
  std::vector<GifPixelType> line_;
  std::vector<GifPixelType> window_;
  int windowTop_ = 0;
  int windowLines_ = 0;
};

}  // namespace

// A stream read once is not walked to the end of its first frame before it is decoded, as that
// would hold the frame's data: the decoder reads up to the end of that data, which tells the
// same. An interlaced frame is read once into a window of all its lines, as long as they fit
// the window the file would be read by four times over; beyond that the stream is held, and
// the frame read from it again for every group of lines, as from a file.
OpenedPicture openGif(const PictureBytes& bytes, std::size_t windowBytes) {
  const bool stream = bytes.forwardOnly();
  const PictureLayout layout =
      stream ? gifHeaderLayout(bytes.reader()) : pictureLayout(bytes.size(), bytes.reader());
  if (layout.width > 0 && layout.height > 0 && pictureTooLarge(layout.width, layout.height))
    return {.decoder = nullptr, .refusal = PictureRefusal::TooLarge};
  if (!layout.complete) return {.decoder = nullptr, .refusal = PictureRefusal::Unreadable};
  const auto frameBytes = static_cast<std::size_t>(layout.frameWidth * layout.frameHeight);
  const bool wholeWindow = layout.frameInterlaced && frameBytes <= 4 * windowBytes;
  const bool inOrder = stream && (!layout.frameInterlaced || wholeWindow);
  if (stream && wholeWindow) windowBytes = std::max(windowBytes, frameBytes);
  auto decoder = std::make_unique<GifDecoder>(bytes, windowBytes, inOrder);
  if (!decoder->isOpen()) return {.decoder = nullptr, .refusal = PictureRefusal::Unreadable};
  // A file cut in its frame's data is refused as cut, whatever its size: so is the stream.
  if (pictureTooLarge(decoder->largestWidth(), decoder->largestHeight()))
    return {.decoder = nullptr,
            .refusal = stream && !decoder->frameDataWhole() ? PictureRefusal::Unreadable
                                                            : PictureRefusal::TooLarge};
  return {.decoder = std::move(decoder), .refusal = PictureRefusal::None};
}

}  // namespace zenbrio
