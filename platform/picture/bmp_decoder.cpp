#include "platform/picture/bmp_decoder.h"

#include "core/picture/bmp_rows.h"

namespace zenbrio {

namespace {

class BmpDecoder final : public BandDecoder {
 public:
  explicit BmpDecoder(const PictureBytes& bytes) : rows_(bytes.size(), bytes.reader()) {}

  bool isOpen() const { return rows_.ok(); }
  int width() const override { return rows_.width(); }
  int height() const override { return rows_.height(); }

 protected:
  bool readRows(uint32_t* first, std::ptrdiff_t stride, int rows) override {
    // rowsDone() stays at the band's first row throughout this loop, since decodeInto advances it
    // afterwards.
    for (int y = 0; y < rows; ++y)
      if (!rows_.readRow(rowsDone() + y, first + y * stride)) return false;
    return true;
  }
  // The structure walk found every row's data before the first was read.
  bool dataWhole() const override { return true; }

 private:
  BmpRows rows_;
};

}  // namespace

// A stream read once is held whole here too (its size is read to its end): the rows come out
// from the top, and most files store them from the bottom up, run-length data as well.
OpenedPicture openBmp(const PictureBytes& bytes) {
  const PictureLayout layout = pictureLayout(bytes.size(), bytes.reader());
  if (layout.width > 0 && layout.height > 0 && pictureTooLarge(layout.width, layout.height))
    return {.decoder = nullptr, .refusal = PictureRefusal::TooLarge};
  if (!layout.complete) return {.decoder = nullptr, .refusal = PictureRefusal::Unreadable};
  auto decoder = std::make_unique<BmpDecoder>(bytes);
  if (!decoder->isOpen()) return {.decoder = nullptr, .refusal = PictureRefusal::Unreadable};
  return {.decoder = std::move(decoder), .refusal = PictureRefusal::None};
}

}  // namespace zenbrio
