#include "platform/picture/jpeg_decoder.h"

// jpeglib.h needs FILE and size_t declared before it.
#include <jpeglib.h>
#include <algorithm>
#include <bit>
#include <csetjmp>
#include <cstdio>
// After jpeglib.h, which it needs.
#include <jerror.h>

#include "platform/files/regular_file.h"

namespace zenbrio {

namespace {

constexpr std::size_t ReadPiece = std::size_t{64} * 1024;
// Four bytes a pixel in the order that makes a native 0xFFRRGGBB value; the padding is 0xFF.
constexpr J_COLOR_SPACE NativeColour =
    std::endian::native == std::endian::little ? JCS_EXT_BGRX : JCS_EXT_XRGB;

struct Errors {
  jpeg_error_mgr manager{};  // first, so that the library's pointer to it is a pointer to this
  std::jmp_buf jump;
  // The decoder had to fill in data it did not find: the data ended or was broken off early.
  bool lostData = false;
};

[[noreturn]] void leave(j_common_ptr info) {
  std::longjmp(reinterpret_cast<Errors*>(info->err)->jump, 1);
}

void noteWarning(j_common_ptr info, int level) {
  if (level >= 0) return;  // trace messages
  const int code = info->err->msg_code;
  if (code == JWRN_HIT_MARKER || code == JWRN_MUST_RESYNC)
    reinterpret_cast<Errors*>(info->err)->lostData = true;
}

struct Source {
  jpeg_source_mgr manager{};  // first, as above
  RegularFile* file = nullptr;
  std::vector<JOCTET> buffer = std::vector<JOCTET>(ReadPiece);
  bool ranOut = false;
};

void startSource(j_decompress_ptr) {}
void endSource(j_decompress_ptr) {}

boolean fillSource(j_decompress_ptr info) {
  Source& source = *reinterpret_cast<Source*>(info->src);
  std::size_t got = source.file->read(source.buffer.data(), source.buffer.size());
  if (got == 0) {
    // An end-of-image marker lets the library finish what it has; the flag remembers why.
    source.ranOut = true;
    source.buffer[0] = 0xFF;
    source.buffer[1] = JPEG_EOI;
    got = 2;
  }
  source.manager.next_input_byte = source.buffer.data();
  source.manager.bytes_in_buffer = got;
  return TRUE;
}

void skipSource(j_decompress_ptr info, long count) {
  jpeg_source_mgr& manager = *info->src;
  while (count > static_cast<long>(manager.bytes_in_buffer)) {
    count -= static_cast<long>(manager.bytes_in_buffer);
    fillSource(info);
  }
  if (count <= 0) return;
  manager.next_input_byte += count;
  manager.bytes_in_buffer -= static_cast<std::size_t>(count);
}

// Four-colour pictures as Qt's own decoder shows them: the inverted CMYK of Adobe files, each
// colour scaled by the black channel.
void cmykToNative(const JSAMPLE* in, uint32_t* out, int width) {
  for (int x = 0; x < width; ++x, in += 4) {
    const unsigned k = in[3];
    out[x] = 0xFF000000u | (k * in[0] / 255) << 16 | (k * in[1] / 255) << 8 | (k * in[2] / 255);
  }
}

}  // namespace

struct JpegBandDecoder::Decoder {
  jpeg_decompress_struct info{};
  Errors errors{};
  Source source;
  RegularFile file;
  bool created = false;
  bool open = false;
  bool started = false;
  bool failed = false;
  bool fourColour = false;
  std::vector<JSAMPLE> fourColourRow;

  explicit Decoder(const std::string& path) : file(path) {
    source.file = &file;
    source.manager.init_source = startSource;
    source.manager.fill_input_buffer = fillSource;
    source.manager.skip_input_data = skipSource;
    source.manager.resync_to_restart = jpeg_resync_to_restart;
    source.manager.term_source = endSource;
    if (file.isOpen()) open = readHeader();
  }

  ~Decoder() {
    if (created) jpeg_destroy_decompress(&info);
  }

  // The library reports errors by a long jump back here; these frames hold nothing to destroy.
  bool readHeader() {
    info.err = jpeg_std_error(&errors.manager);
    errors.manager.error_exit = leave;
    errors.manager.emit_message = noteWarning;
    if (setjmp(errors.jump)) return false;
    jpeg_create_decompress(&info);
    created = true;
    info.src = &source.manager;
    jpeg_read_header(&info, TRUE);
    fourColour = info.jpeg_color_space == JCS_CMYK || info.jpeg_color_space == JCS_YCCK;
    info.out_color_space = fourColour ? JCS_CMYK : NativeColour;
    info.dct_method = JDCT_ISLOW;
    info.do_fancy_upsampling = TRUE;
    return true;
  }

  bool start() {
    if (setjmp(errors.jump)) return false;
    jpeg_start_decompress(&info);
    return true;
  }

  bool readRows(uint32_t* first, std::ptrdiff_t stride, int rows) {
    if (setjmp(errors.jump)) return false;
    for (int y = 0; y < rows; ++y) {
      uint32_t* out = first + y * stride;
      JSAMPROW row = fourColour ? fourColourRow.data() : reinterpret_cast<JSAMPROW>(out);
      if (jpeg_read_scanlines(&info, &row, 1) != 1) return false;
      if (fourColour) cmykToNative(row, out, static_cast<int>(info.output_width));
    }
    return true;
  }

  int rowsLeft() const { return static_cast<int>(info.output_height - info.output_scanline); }
};

JpegBandDecoder::JpegBandDecoder(const std::string& path)
    : decoder_(std::make_unique<Decoder>(path)) {}

JpegBandDecoder::~JpegBandDecoder() = default;

bool startsAsJpeg(RegularFile& file) {
  unsigned char marker[2] = {};
  return file.readAt(0, marker, sizeof marker) == sizeof marker && marker[0] == 0xFF &&
         marker[1] == 0xD8;
}

bool JpegBandDecoder::isOpen() const {
  return decoder_->open;
}

int JpegBandDecoder::width() const {
  return decoder_->open ? static_cast<int>(decoder_->info.image_width) : 0;
}

int JpegBandDecoder::height() const {
  return decoder_->open ? static_cast<int>(decoder_->info.image_height) : 0;
}

int JpegBandDecoder::rowsDone() const {
  return decoder_->started ? static_cast<int>(decoder_->info.output_scanline) : 0;
}

bool JpegBandDecoder::decodeInto(uint32_t* first, std::ptrdiff_t stride, int rows) {
  Decoder& d = *decoder_;
  if (!d.open || d.failed) return false;
  if (!d.started) {
    d.started = true;
    d.failed = !d.start();
    if (d.failed) return false;
    if (d.fourColour) d.fourColourRow.resize(std::size_t{d.info.output_width} * 4);
  }
  if (rows < 0 || rows > d.rowsLeft()) return false;
  d.failed = !d.readRows(first, stride, rows);
  return !d.failed;
}

PixelView JpegBandDecoder::next(int rows) {
  const Decoder& d = *decoder_;
  if (!d.open || d.failed) return {};
  const int left = d.started ? d.rowsLeft() : height();
  rows = std::min(rows, left);
  if (rows <= 0) return {};
  band_.resize(static_cast<std::size_t>(rows) * static_cast<std::size_t>(width()));
  if (!decodeInto(band_.data(), width(), rows)) return {};
  return {width(), rows, width(), band_.data()};
}

bool JpegBandDecoder::complete() const {
  const Decoder& d = *decoder_;
  if (!d.started || d.failed || d.rowsLeft() != 0 || d.errors.lostData) return false;
  // Every scan of a multi-scan file is read before the first row comes out, so any end of
  // data there cut off a later scan; a single-scan file may lack only its end marker.
  return !(jpeg_has_multiple_scans(const_cast<jpeg_decompress_struct*>(&d.info)) &&
           d.source.ranOut);
}

}  // namespace zenbrio
