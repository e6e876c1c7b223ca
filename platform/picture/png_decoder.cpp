#include "platform/picture/png_decoder.h"

#include <png.h>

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

class PngDecoder final : public BandDecoder {
 public:
  explicit PngDecoder(const PictureBytes& bytes) : stream_(bytes) {
    png_ = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, leave, dropWarning);
    if (png_) info_ = png_create_info_struct(png_);
    open_ = info_ && readHeader();
  }
  ~PngDecoder() override { png_destroy_read_struct(&png_, info_ ? &info_ : nullptr, nullptr); }

  bool isOpen() const { return open_; }
  int width() const override { return width_; }
  int height() const override { return height_; }

 protected:
  bool readRows(uint32_t* first, std::ptrdiff_t stride, int rows) override {
    if (setjmp(png_jmpbuf(png_))) return false;
    for (int y = 0; y < rows; ++y) {
      const unsigned char* rgba = passes_ > 1 ? wholeRow(rowsDone() + y) : nextRow();
      toNative(rgba, first + y * stride);
    }
    if (rowsDone() + rows == height_) png_read_end(png_, nullptr);
    ended_ = rowsDone() + rows == height_;
    return true;
  }

  bool dataWhole() const override { return ended_; }

 private:
  bool readHeader() {
    if (setjmp(png_jmpbuf(png_))) return false;
    png_set_read_fn(png_, &stream_, readBytes);
    // A damaged checksum of any chunk refuses the file.
    png_set_crc_action(png_, PNG_CRC_ERROR_QUIT, PNG_CRC_ERROR_QUIT);
    png_read_info(png_, info_);
    width_ = static_cast<int>(png_get_image_width(png_, info_));
    height_ = static_cast<int>(png_get_image_height(png_, info_));
    // Every kind of pixel as eight-bit red, green, blue and alpha.
    png_set_expand(png_);
    png_set_scale_16(png_);
    png_set_gray_to_rgb(png_);
    png_set_add_alpha(png_, 0xFF, PNG_FILLER_AFTER);
    passes_ = png_set_interlace_handling(png_);
    png_read_update_info(png_, info_);
    return png_get_rowbytes(png_, info_) == std::size_t{4} * static_cast<std::size_t>(width_);
  }

  const unsigned char* nextRow() {
    row_.resize(std::size_t{4} * static_cast<std::size_t>(width_));
    png_read_row(png_, row_.data(), nullptr);
    return row_.data();
  }

  const unsigned char* wholeRow(int y) {
    const std::size_t rowBytes = std::size_t{4} * static_cast<std::size_t>(width_);
    if (whole_.empty()) {
      whole_.resize(rowBytes * static_cast<std::size_t>(height_));
      rowStarts_.resize(static_cast<std::size_t>(height_));
      for (std::size_t r = 0; r < rowStarts_.size(); ++r) rowStarts_[r] = &whole_[rowBytes * r];
      png_read_image(png_, rowStarts_.data());
    }
    return &whole_[rowBytes * static_cast<std::size_t>(y)];
  }

  void toNative(const unsigned char* rgba, uint32_t* out) const {
    for (int x = 0; x < width_; ++x, rgba += 4)
      out[x] = pixelOnWhite(rgba[0], rgba[1], rgba[2], rgba[3]);
  }

  PictureStream stream_;
  png_structp png_ = nullptr;
  png_infop info_ = nullptr;
  bool open_ = false;
  bool ended_ = false;
  int width_ = 0;
  int height_ = 0;
  int passes_ = 1;
  std::vector<unsigned char> row_;
  std::vector<unsigned char> whole_;
  // Members, not locals: the library's long jumps skip the destructors of the frames between.
  std::vector<png_bytep> rowStarts_;
};

}  // namespace

OpenedPicture openPng(const PictureBytes& bytes) {
  auto decoder = std::make_unique<PngDecoder>(bytes);
  if (!decoder->isOpen()) return {nullptr, PictureRefusal::Unreadable};
  return {std::move(decoder), PictureRefusal::None};
}

}  // namespace zenbrio
