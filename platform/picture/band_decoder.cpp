/*
 * Opens a picture with the decoder its first bytes call for and hands out its rows from the top
 * down. Both ways of reading go through decodeInto, which counts the rows done and remembers a
 * failure, so they share one position and can be mixed.
 */
#include "platform/picture/band_decoder.h"

#include <algorithm>

#include "core/picture/picture_kind.h"
#include "core/picture/video_kind.h"
#include "platform/picture/bmp_decoder.h"
#include "platform/picture/gif_decoder.h"
#include "platform/picture/jpeg_decoder.h"
#include "platform/picture/png_decoder.h"

namespace zenbrio {

bool BandDecoder::decodeInto(uint32_t* first, std::ptrdiff_t stride, int rows) {
  // Asking for more rows than are left is refused but not marked as a failure: with 90 of 100 rows
  // done, 11 are refused and 10 can still be read.
  if (failed_ || rows < 0 || rows > height() - rowsDone_) return false;
  // A failure is final: the count stays where it was and later calls are refused.
  failed_ = !readRows(first, stride, rows);
  if (!failed_) rowsDone_ += rows;
  return !failed_;
}

PixelView BandDecoder::next(int rows) {
  rows = std::min(rows, height() - rowsDone_);
  if (failed_ || rows <= 0) return {};
  band_.resize(static_cast<std::size_t>(rows) * static_cast<std::size_t>(width()));
  if (!decodeInto(band_.data(), width(), rows)) return {};
  return {.width = width(), .height = rows, .stride = width(), .pixels = band_.data()};
}

OpenedPicture openPicture(const PictureBytes& bytes, std::size_t interlacedWindowBytes) {
  if (!bytes.isOpen()) return {.decoder = nullptr, .refusal = PictureRefusal::Unreadable};
  OpenedPicture opened;
  switch (pictureKindOf(bytes.first(PictureKindBytes))) {
    case PictureKind::Unknown:
      // Video is looked for only when no picture kind matched, to give a more exact refusal.
      if (isVideoFile(bytes.first(VideoKindBytes)))
        return {.decoder = nullptr, .refusal = PictureRefusal::Video};
      return {.decoder = nullptr, .refusal = PictureRefusal::UnknownKind};
    case PictureKind::Bmp:
      opened = openBmp(bytes);
      break;
    case PictureKind::Jpeg:
      opened = openJpeg(bytes);
      break;
    case PictureKind::Gif:
      opened = openGif(bytes, interlacedWindowBytes);
      break;
    case PictureKind::Png:
      opened = openPng(bytes, interlacedWindowBytes);
      break;
  }
  // An opener's own refusal is passed on as it is; the size checks below need a decoder.
  if (!opened.decoder) return opened;
  if (opened.decoder->width() <= 0 || opened.decoder->height() <= 0)
    return {.decoder = nullptr, .refusal = PictureRefusal::Unreadable};
  if (pictureTooLarge(opened.decoder->width(), opened.decoder->height()))
    return {.decoder = nullptr, .refusal = PictureRefusal::TooLarge};
  return opened;
}

OpenedPicture openPictureFile(const std::string& path) {
  return openPicture(PictureBytes::ofFile(path));
}

}  // namespace zenbrio
