#include "platform/picture/gif_frames.h"

#include <gif_lib.h>

#include <algorithm>
#include <cstring>
#include <vector>

namespace zenbrio {

namespace {

constexpr uint32_t White = 0xFFFFFFFFu;
constexpr uint32_t Black = 0xFF000000u;
// Browsers show a frame of a delay below two hundredths for a tenth of a second.
constexpr int ShortestDelay = 2;
constexpr int DelayForShort = 10;

int readBytes(GifFileType* gif, GifByteType* to, int count) {
  auto& stream = *static_cast<PictureStream*>(gif->UserData);
  return static_cast<int>(stream.read(to, static_cast<std::size_t>(std::max(count, 0))));
}

// A screen far larger than its first frame is not believed, as the first-frame decoder does not
// believe it.
int believedSide(int screen, int offset, int side) {
  if (screen / 10 > std::max(side, 200)) screen = -1;
  return screen <= 0 ? offset + side : screen;
}

// The graphic control block that comes before a frame.
struct Control {
  int delay = 0;  // hundredths of a second
  int transparent = -1;
  int disposal = 0;  // 2: clear to the background after it shows, 3: give back what it covered
};

Control controlOf(const GifByteType* block) {
  Control control;
  if (!block || block[0] < 4) return control;
  control.disposal = (block[1] >> 2) & 7;
  control.transparent = (block[1] & 1) ? block[4] : -1;
  control.delay = block[2] | block[3] << 8;
  return control;
}

// Where a frame lies on the screen, clipped to it.
struct Rect {
  int left = 0, top = 0, width = 0, height = 0;
};

class GifReader {
 public:
  explicit GifReader(const PictureBytes& bytes) : stream_(bytes) {
    int error = 0;
    gif_ = DGifOpen(&stream_, readBytes, &error);
  }
  ~GifReader() {
    int error = 0;
    if (gif_) DGifCloseFile(gif_, &error);
  }
  GifReader(const GifReader&) = delete;
  GifReader& operator=(const GifReader&) = delete;

  GifFileType* gif() const { return gif_; }

  // Reads up to the next frame's descriptor, taking in the blocks before it: false at the end
  // of the data or where it breaks.
  bool nextFrame(Control& control, int* loops) {
    for (;;) {
      GifRecordType record = UNDEFINED_RECORD_TYPE;
      if (DGifGetRecordType(gif_, &record) == GIF_ERROR) return false;
      if (record == TERMINATE_RECORD_TYPE) return false;
      if (record == IMAGE_DESC_RECORD_TYPE) return DGifGetImageDesc(gif_) == GIF_OK;
      if (record == EXTENSION_RECORD_TYPE && !readExtension(control, loops)) return false;
    }
  }

  // Passes over a frame's pixel data.
  bool skipFrame() {
    int size = 0;
    GifByteType* code = nullptr;
    if (DGifGetCode(gif_, &size, &code) == GIF_ERROR) return false;
    while (code)
      if (DGifGetCodeNext(gif_, &code) == GIF_ERROR) return false;
    return true;
  }

 private:
  bool readExtension(Control& control, int* loops) {
    int code = 0;
    GifByteType* block = nullptr;
    if (DGifGetExtension(gif_, &code, &block) == GIF_ERROR) return false;
    if (code == GRAPHICS_EXT_FUNC_CODE) control = controlOf(block);
    const bool netscape = code == APPLICATION_EXT_FUNC_CODE && block && block[0] == 11 &&
                          std::memcmp(block + 1, "NETSCAPE2.0", 11) == 0;
    while (block) {
      if (DGifGetExtensionNext(gif_, &block) == GIF_ERROR) return false;
      if (netscape && loops && block && block[0] >= 3 && block[1] == 1)
        *loops = block[2] | block[3] << 8;
    }
    return true;
  }

  PictureStream stream_;
  GifFileType* gif_ = nullptr;
};

class GifFrames final : public FrameSource {
 public:
  explicit GifFrames(const PictureBytes& bytes) : bytes_(bytes) { open_ = measure() && rewind(); }

  bool isOpen() const { return open_; }
  int width() const override { return screenWidth_; }
  int height() const override { return screenHeight_; }
  int plays() const override { return plays_; }

  bool rewind() override {
    reader_ = std::make_unique<GifReader>(bytes_);
    if (!reader_->gif()) return false;
    std::fill(screen_.begin(), screen_.end(), background_);
    shown_ = Control{};
    time_ = 0;
    return true;
  }

  PixelView pixels() override {
    return {screenWidth_, screenHeight_, screenWidth_, screen_.data()};
  }

  std::optional<FrameTime> advance() override {
    if (!reader_ || !reader_->gif()) return std::nullopt;
    dispose();
    Control control;
    if (!reader_->nextFrame(control, nullptr) || !paintFrame(control)) {
      reader_.reset();
      return std::nullopt;
    }
    const int delay = control.delay < ShortestDelay ? DelayForShort : control.delay;
    const FrameTime frame{time_, delay / 100.0};
    time_ += frame.duration;
    return frame;
  }

 private:
  // Reads the screen's size and background from the first frame, and the loop count.
  bool measure() {
    GifReader reader(bytes_);
    GifFileType* gif = reader.gif();
    Control control;
    int loops = -1;
    if (!gif || !reader.nextFrame(control, &loops)) return false;
    const GifImageDesc& first = gif->Image;
    if (first.Width <= 0 || first.Height <= 0) return false;
    screenWidth_ = believedSide(gif->SWidth, first.Left, first.Width);
    screenHeight_ = believedSide(gif->SHeight, first.Top, first.Height);
    if (pictureTooLarge(screenWidth_, screenHeight_)) return false;
    background_ = backgroundOf(gif, control.transparent);
    screen_.assign(static_cast<std::size_t>(screenWidth_) * screenHeight_, background_);
    // The loop block may come after the first frame, though it seldom does.
    while (loops < 0 && reader.skipFrame() && reader.nextFrame(control, &loops)) {
    }
    plays_ = loops < 0 ? 1 : loops == 0 ? 0 : loops + 1;
    return true;
  }

  // What shows where the first frame does not cover the screen, as the first-frame decoder
  // paints it.
  static uint32_t backgroundOf(GifFileType* gif, int transparent) {
    if (transparent >= 0) return White;
    if (!gif->SColorMap) return Black;
    const ColorMapObject* map = gif->Image.ColorMap ? gif->Image.ColorMap : gif->SColorMap;
    const int index = gif->SBackGroundColor & 0xFF;
    if (index >= map->ColorCount) return White;
    const GifColorType& c = map->Colors[index];
    return Black | uint32_t{c.Red} << 16 | uint32_t{c.Green} << 8 | c.Blue;
  }

  // The colours of the frame's indexes; -1 for the transparent one, which leaves the screen.
  void takeColours(const Control& control) {
    GifFileType* gif = reader_->gif();
    const ColorMapObject* map = gif->Image.ColorMap ? gif->Image.ColorMap : gif->SColorMap;
    const int count = map ? map->ColorCount : 0;
    for (int i = 0; i < 256; ++i) {
      const auto at = static_cast<std::size_t>(i);
      transparent_[at] = i == control.transparent;
      if (!map || i >= count) {
        colours_[at] = !map && control.transparent < 0 ? Black : White;
        continue;
      }
      const GifColorType& c = map->Colors[i];
      colours_[at] = Black | uint32_t{c.Red} << 16 | uint32_t{c.Green} << 8 | c.Blue;
    }
  }

  Rect clipped(const GifImageDesc& frame) const {
    Rect r{std::max(frame.Left, 0), std::max(frame.Top, 0), 0, 0};
    r.width = std::max(0, std::min(frame.Left + frame.Width, screenWidth_) - r.left);
    r.height = std::max(0, std::min(frame.Top + frame.Height, screenHeight_) - r.top);
    return r;
  }

  bool paintFrame(const Control& control) {
    const GifImageDesc& frame = reader_->gif()->Image;
    if (frame.Width <= 0 || frame.Height <= 0) return false;
    takeColours(control);
    shown_ = control;
    shownRect_ = clipped(frame);
    if (control.disposal == 3) keepUnder(shownRect_);
    line_.resize(static_cast<std::size_t>(frame.Width));
    for (int n = 0; n < frame.Height; ++n) {
      if (DGifGetLine(reader_->gif(), line_.data(), frame.Width) == GIF_ERROR) return false;
      paintLine(frame, frame.Interlace ? interlacedLine(n, frame.Height) : n);
    }
    return true;
  }

  void paintLine(const GifImageDesc& frame, int line) {
    const int y = frame.Top + line;
    if (y < 0 || y >= screenHeight_) return;
    uint32_t* row = &screen_[static_cast<std::size_t>(y) * screenWidth_];
    const int from = std::max(frame.Left, 0), to = std::min(frame.Left + frame.Width, screenWidth_);
    for (int x = from; x < to; ++x) {
      const GifPixelType index = line_[static_cast<std::size_t>(x - frame.Left)];
      if (!transparent_[index]) row[x] = colours_[index];
    }
  }

  // The frame line stored n-th: every eighth from the first, every eighth from the fifth,
  // every fourth from the third, then every second from the second.
  static int interlacedLine(int n, int height) {
    const int starts[] = {0, 4, 2, 1};
    const int steps[] = {8, 8, 4, 2};
    for (int pass = 0; pass < 4; ++pass) {
      const int lines =
          height > starts[pass] ? (height - starts[pass] + steps[pass] - 1) / steps[pass] : 0;
      if (n < lines) return starts[pass] + n * steps[pass];
      n -= lines;
    }
    return height;
  }

  void keepUnder(const Rect& r) {
    under_.resize(static_cast<std::size_t>(r.width) * r.height);
    for (int y = 0; y < r.height; ++y)
      std::copy_n(&screen_[static_cast<std::size_t>(r.top + y) * screenWidth_ + r.left], r.width,
                  &under_[static_cast<std::size_t>(y) * r.width]);
  }

  // What the frame shown last leaves behind, now that its delay is over. Cleared, it is
  // transparent, as browsers clear it whatever the background colour says, and so white.
  void dispose() {
    const Rect& r = shownRect_;
    for (int y = 0; y < r.height; ++y) {
      uint32_t* row = &screen_[static_cast<std::size_t>(r.top + y) * screenWidth_ + r.left];
      if (shown_.disposal == 2) std::fill_n(row, r.width, White);
      if (shown_.disposal == 3)
        std::copy_n(&under_[static_cast<std::size_t>(y) * r.width], r.width, row);
    }
    shown_ = Control{};
  }

  PictureBytes bytes_;
  bool open_ = false;
  std::unique_ptr<GifReader> reader_;
  int screenWidth_ = 0, screenHeight_ = 0;
  int plays_ = 1;
  uint32_t background_ = Black;
  std::vector<uint32_t> screen_;
  std::vector<uint32_t> under_;
  std::vector<GifPixelType> line_;
  uint32_t colours_[256] = {};
  bool transparent_[256] = {};
  Control shown_;
  Rect shownRect_;
  double time_ = 0;
};

}  // namespace

int gifFrameCount(const PictureBytes& bytes, int most) {
  GifReader reader(bytes);
  if (!reader.gif()) return 0;
  int frames = 0;
  Control control;
  while (frames < most && reader.nextFrame(control, nullptr)) {
    ++frames;
    if (!reader.skipFrame()) break;
  }
  return frames;
}

OpenedFrames openGifFrames(const PictureBytes& bytes) {
  auto frames = std::make_unique<GifFrames>(bytes);
  if (!frames->isOpen()) return {nullptr, PictureRefusal::Unreadable};
  return {std::move(frames), PictureRefusal::None};
}

}  // namespace zenbrio
