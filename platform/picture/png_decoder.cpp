#include "platform/picture/png_decoder.h"

#include <png.h>

#include <algorithm>
#include <csetjmp>

#include "core/picture/pixel_on_white.h"

namespace zenbrio {

namespace {

// The library reports an error by a long jump back to the call that met it; the message is
// not needed, as the picture is refused as a whole.
[[noreturn]] void leave(png_structp png, png_const_charp) {
  png_longjmp(png, 1);
}

void dropWarning(png_structp, png_const_charp) {}

void readBytes(png_structp png, png_bytep to, png_size_t count) {
  auto& stream = *static_cast<PictureStream*>(png_get_io_ptr(png));
  if (stream.read(to, count) != count) png_error(png, "cut off");
}

// One reading of the file from its start, set to give eight-bit red, green, blue and alpha.
class PngReading {
 public:
  // `ownPasses`: the passes of an interlaced picture come as they are stored, each row of a
  // pass holding only that pass's pixels, for the caller to place.
  explicit PngReading(const PictureBytes& bytes, bool ownPasses = false)
      : stream_(bytes), ownPasses_(ownPasses) {
    png_ = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, leave, dropWarning);
    if (png_) info_ = png_create_info_struct(png_);
    ok_ = info_ && readHeader();
  }
  ~PngReading() { png_destroy_read_struct(&png_, info_ ? &info_ : nullptr, nullptr); }
  PngReading(const PngReading&) = delete;
  PngReading& operator=(const PngReading&) = delete;

  bool ok() const { return ok_; }
  png_structp png() const { return png_; }
  int width() const { return static_cast<int>(png_get_image_width(png_, info_)); }
  int height() const { return static_cast<int>(png_get_image_height(png_, info_)); }
  int passes() const { return passes_; }

 private:
  bool readHeader() {
    if (setjmp(png_jmpbuf(png_))) return false;
    png_set_read_fn(png_, &stream_, readBytes);
    // A damaged checksum of any chunk refuses the file.
    png_set_crc_action(png_, PNG_CRC_ERROR_QUIT, PNG_CRC_ERROR_QUIT);
    png_read_info(png_, info_);
    png_set_expand(png_);
    png_set_scale_16(png_);
    png_set_gray_to_rgb(png_);
    png_set_add_alpha(png_, 0xFF, PNG_FILLER_AFTER);
    passes_ = ownPasses_ ? (png_get_interlace_type(png_, info_) == PNG_INTERLACE_ADAM7 ? 7 : 1)
                         : png_set_interlace_handling(png_);
    // A picture of one pass, or passes placed by the caller, are read once, from the start to
    // the end; the passes of an interlaced one in bands read the file again for every group of
    // rows.
    if (passes_ == 1 || ownPasses_) stream_.readInOrder();
    png_read_update_info(png_, info_);
    return png_get_rowbytes(png_, info_) == std::size_t{4} * static_cast<std::size_t>(width());
  }

  PictureStream stream_;
  bool ownPasses_;
  png_structp png_ = nullptr;
  png_infop info_ = nullptr;
  bool ok_ = false;
  int passes_ = 1;
};

void toNative(const unsigned char* rgba, uint32_t* out, int width) {
  // In place as well: each pixel's four bytes are read before its value is written.
  for (int x = 0; x < width; ++x, rgba += 4) {
    const unsigned char red = rgba[0], green = rgba[1], blue = rgba[2], alpha = rgba[3];
    out[x] = pixelOnWhite(red, green, blue, alpha);
  }
}

// The passes of an interlaced picture read once: the first six cover only the even rows, the
// last gives the odd rows from the top down. So the even rows are kept, three bytes a pixel
// (their colours laid on white), while the first six are read, and the odd rows come as the
// last is read: the bytes are read once, and half the picture is held rather than the file.
constexpr int LastPass = 6;

void putPixel(unsigned char* at, uint32_t colour) {
  at[0] = static_cast<unsigned char>(colour >> 16);
  at[1] = static_cast<unsigned char>(colour >> 8);
  at[2] = static_cast<unsigned char>(colour);
}

uint32_t pixelAt(const unsigned char* at) {
  return 0xFF000000u | uint32_t{at[0]} << 16 | uint32_t{at[1]} << 8 | at[2];
}

class PngDecoder final : public BandDecoder {
 public:
  PngDecoder(const PictureBytes& bytes, std::size_t windowBytes)
      : bytes_(bytes),
        windowBytes_(windowBytes),
        reading_(std::make_unique<PngReading>(bytes, bytes.forwardOnly())),
        ownPasses_(bytes.forwardOnly() && reading_->passes() > 1) {}

  bool isOpen() const { return reading_->ok(); }
  int width() const override { return reading_->width(); }
  int height() const override { return reading_->height(); }

 protected:
  bool readRows(uint32_t* first, std::ptrdiff_t stride, int rows) override {
    bool read = false;
    if (ownPasses_)
      read = readOwnPasses(first, stride, rows);
    else if (reading_->passes() == 1)
      read = readInOrder(first, stride, rows);
    else if (static_cast<std::size_t>(rows) * rowBytes() >= windowBytes_ || rows == height())
      read = readInPlace(first, stride, rows);
    else
      read = readFromWindow(first, stride, rows);
    if (read && rowsDone() + rows == height()) ended_ = finish();
    return read;
  }

  bool dataWhole() const override { return ended_; }

 private:
  bool readInOrder(uint32_t* first, std::ptrdiff_t stride, int rows) {
    row_.resize(rowBytes());
    png_structp png = reading_->png();
    if (setjmp(png_jmpbuf(png))) return false;
    for (int y = 0; y < rows; ++y) {
      png_read_row(png, row_.data(), nullptr);
      toNative(row_.data(), first + y * stride, width());
    }
    return true;
  }

  bool readOwnPasses(uint32_t* first, std::ptrdiff_t stride, int rows) {
    png_structp png = reading_->png();
    if (setjmp(png_jmpbuf(png))) return false;
    if (!evenRows_) readEvenRows();
    const auto width = static_cast<std::size_t>(this->width());
    row_.resize(rowBytes());
    for (int i = 0; i < rows; ++i) {
      const int y = rowsDone() + i;
      uint32_t* out = first + i * stride;
      if (y % 2 == 1) {
        png_read_row(png, row_.data(), nullptr);
        toNative(row_.data(), out, this->width());
        continue;
      }
      const unsigned char* even = &evenRows_[static_cast<std::size_t>(y / 2) * width * 3];
      for (std::size_t x = 0; x < width; ++x) out[x] = pixelAt(even + 3 * x);
    }
    return true;
  }

  // The first six passes, each row's pixels where they belong among the even rows. The library
  // skips a pass without rows or columns, and so does this. Called under the caller's jump.
  void readEvenRows() {
    const auto width = static_cast<png_uint_32>(this->width());
    const auto height = static_cast<png_uint_32>(this->height());
    // Not cleared: every pixel is written by its pass, and a picture cut short never shows.
    evenRows_.reset(new unsigned char[std::size_t{3} * width * ((height + 1) / 2)]);
    row_.resize(rowBytes());
    passColours_.resize(width);
    for (int pass = 0; pass < LastPass; ++pass) {
      const png_uint_32 columns = PNG_PASS_COLS(width, pass);
      if (columns == 0 || PNG_PASS_ROWS(height, pass) == 0) continue;
      for (png_uint_32 r = 0; r < PNG_PASS_ROWS(height, pass); ++r) {
        png_read_row(reading_->png(), row_.data(), nullptr);
        toNative(row_.data(), passColours_.data(), static_cast<int>(columns));
        const std::size_t even = PNG_ROW_FROM_PASS_ROW(r, pass) / 2;
        for (png_uint_32 i = 0; i < columns; ++i)
          putPixel(&evenRows_[3 * (even * width + PNG_COL_FROM_PASS_COL(i, pass))],
                   passColours_[i]);
      }
    }
  }

  // Rows asked for that would fill a window are read straight into the caller's memory: it
  // holds their red, green, blue and alpha bytes while the passes fill them in, then their
  // colour values.
  bool readInPlace(uint32_t* first, std::ptrdiff_t stride, int rows) {
    rowStarts_.resize(static_cast<std::size_t>(rows));
    for (std::size_t y = 0; y < rowStarts_.size(); ++y)
      rowStarts_[y] = reinterpret_cast<png_bytep>(first + static_cast<std::ptrdiff_t>(y) * stride);
    if (!readPasses(rowsDone(), rows)) return false;
    for (const png_bytep row : rowStarts_) toNative(row, reinterpret_cast<uint32_t*>(row), width());
    return true;
  }

  bool readFromWindow(uint32_t* first, std::ptrdiff_t stride, int rows) {
    for (int y = 0; y < rows; ++y) {
      const int row = rowsDone() + y;
      if (row >= windowTop_ + windowRows_ && !fillWindow(row)) return false;
      toNative(&window_[rowBytes() * static_cast<std::size_t>(row - windowTop_)],
               first + y * stride, width());
    }
    return true;
  }

  // The rows from `top` on that fit the window.
  bool fillWindow(int top) {
    windowTop_ = top;
    windowRows_ = std::clamp(static_cast<int>(windowBytes_ / rowBytes()), 1, height() - top);
    window_.assign(rowBytes() * static_cast<std::size_t>(windowRows_), 0);
    rowStarts_.resize(static_cast<std::size_t>(windowRows_));
    for (std::size_t y = 0; y < rowStarts_.size(); ++y) rowStarts_[y] = &window_[rowBytes() * y];
    return readPasses(top, windowRows_);
  }

  // Reads every pass of the file, again from its start unless it is still unread, and keeps
  // rows `top` to `top + count` at `rowStarts_`.
  bool readPasses(int top, int count) {
    if (!fresh_) reading_ = std::make_unique<PngReading>(bytes_);
    fresh_ = false;
    if (!reading_->ok()) return false;
    row_.resize(rowBytes());
    png_structp png = reading_->png();
    if (setjmp(png_jmpbuf(png))) return false;
    for (int pass = 0; pass < reading_->passes(); ++pass)
      for (int y = 0; y < height(); ++y) {
        const bool kept = y >= top && y < top + count;
        png_read_row(png, kept ? rowStarts_[static_cast<std::size_t>(y - top)] : row_.data(),
                     nullptr);
      }
    return true;
  }

  // The chunks after the pixels, up to the end chunk, checked too.
  bool finish() {
    png_structp png = reading_->png();
    if (setjmp(png_jmpbuf(png))) return false;
    png_read_end(png, nullptr);
    return true;
  }

  std::size_t rowBytes() const { return std::size_t{4} * static_cast<std::size_t>(width()); }

  PictureBytes bytes_;
  std::size_t windowBytes_;
  std::unique_ptr<PngReading> reading_;
  bool ended_ = false;
  bool fresh_ = true;  // nothing read yet of the pixels of `reading_`
  std::vector<unsigned char> row_;
  // Members, not locals: the library's long jumps skip the destructors of the frames between.
  std::vector<png_bytep> rowStarts_;
  std::vector<unsigned char> window_;
  bool ownPasses_;
  std::unique_ptr<unsigned char[]> evenRows_;
  std::vector<uint32_t> passColours_;
  int windowTop_ = 0;
  int windowRows_ = 0;
};

}  // namespace

OpenedPicture openPng(const PictureBytes& bytes, std::size_t windowBytes) {
  auto decoder = std::make_unique<PngDecoder>(bytes, windowBytes);
  if (!decoder->isOpen()) return {.decoder = nullptr, .refusal = PictureRefusal::Unreadable};
  return {.decoder = std::move(decoder), .refusal = PictureRefusal::None};
}

}  // namespace zenbrio
