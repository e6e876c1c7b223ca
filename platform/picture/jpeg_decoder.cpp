#include "platform/picture/jpeg_decoder.h"

// jpeglib.h needs FILE and size_t declared before it.
#include <jpeglib.h>
#include <algorithm>
#include <bit>
#include <csetjmp>
#include <cstdio>
// After jpeglib.h, which it needs.
#include <jerror.h>

namespace zenbrio {

namespace {

constexpr std::size_t ReadPiece = std::size_t{64} * 1024;
constexpr bool InOrder = true;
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
  if (code == JWRN_HIT_MARKER || code == JWRN_MUST_RESYNC || code == JWRN_ARITH_BAD_CODE)
    reinterpret_cast<Errors*>(info->err)->lostData = true;
}

struct Source {
  jpeg_source_mgr manager{};  // first, as above
  PictureStream* stream = nullptr;
  std::vector<JOCTET> buffer = std::vector<JOCTET>(ReadPiece);
  bool ranOut = false;
  // Running out of data refuses the file (see dataWhole), so decoding stops there: a multi-scan
  // file would otherwise go on filling its coefficients for every block the header declares.
  bool endIsFinal = false;
};

void startSource(j_decompress_ptr) {}
void endSource(j_decompress_ptr) {}

boolean fillSource(j_decompress_ptr info) {
  Source& source = *reinterpret_cast<Source*>(info->src);
  std::size_t got = source.stream->read(source.buffer.data(), source.buffer.size());
  if (got == 0) {
    source.ranOut = true;
    if (source.endIsFinal) ERREXIT(info, JERR_INPUT_EOF);
    // An end-of-image marker lets the library finish what it has; the flag remembers why.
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

// Bytes a multi-scan file holds while it is decoded: two for every coefficient of every
// component, in whole blocks.
uint64_t coefficientBytes(const jpeg_decompress_struct& info) {
  uint64_t bytes = 0;
  for (int c = 0; c < info.num_components; ++c) {
    const jpeg_component_info& component = info.comp_info[c];
    bytes += uint64_t{component.width_in_blocks} * component.height_in_blocks * DCTSIZE2 * 2;
  }
  return bytes;
}

class JpegDecoder final : public BandDecoder {
 public:
  // The library reads the bytes once, from the start to the end, and never again.
  explicit JpegDecoder(const PictureBytes& bytes) : stream_(bytes, InOrder) {
    source_.stream = &stream_;
    source_.manager.init_source = startSource;
    source_.manager.fill_input_buffer = fillSource;
    source_.manager.skip_input_data = skipSource;
    source_.manager.resync_to_restart = jpeg_resync_to_restart;
    source_.manager.term_source = endSource;
    open_ = readHeader();
  }
  ~JpegDecoder() override {
    if (created_) jpeg_destroy_decompress(&info_);
  }

  bool isOpen() const { return open_; }
  int width() const override { return static_cast<int>(info_.image_width); }
  int height() const override { return static_cast<int>(info_.image_height); }

  // Whether the pixels and, for a multi-scan file, its coefficients pass the size limit.
  bool tooLarge() {
    uint64_t bytes = uint64_t{4} * info_.image_width * info_.image_height;
    if (jpeg_has_multiple_scans(&info_)) bytes += coefficientBytes(info_);
    return bytes > (uint64_t{PictureLimitMegabytes} << 20);
  }

 protected:
  bool readRows(uint32_t* first, std::ptrdiff_t stride, int rows) override {
    if (!started_) {
      started_ = true;
      if (!start()) return false;
      if (fourColour_) fourColourRow_.resize(std::size_t{info_.output_width} * 4);
    }
    // Once data is known to be missing the file is refused: the rest is not decoded.
    if (!readScanlines(first, stride, rows) || !dataWhole()) return false;
    if (rowsDone() + rows == height() && info_.arith_code) return readToEnd();
    return true;
  }

  bool dataWhole() const override {
    if (errors_.lostData) return false;
    if (!source_.ranOut) return true;
    // Every scan of a multi-scan file is read before the first row comes out, so any end of
    // data there cut off a later scan; a single-scan file may lack only its end marker.
    // Arithmetic-coded data has no end of its own (the decoder takes zeros after a marker),
    // so in such a file only the end marker shows that nothing was cut off.
    return !info_.arith_code &&
           !jpeg_has_multiple_scans(const_cast<jpeg_decompress_struct*>(&info_));
  }

 private:
  // The library reports errors by a long jump back here; these frames hold nothing to destroy.
  bool readHeader() {
    info_.err = jpeg_std_error(&errors_.manager);
    errors_.manager.error_exit = leave;
    errors_.manager.emit_message = noteWarning;
    if (setjmp(errors_.jump)) return false;
    jpeg_create_decompress(&info_);
    created_ = true;
    info_.src = &source_.manager;
    jpeg_read_header(&info_, TRUE);
    source_.endIsFinal = info_.arith_code || jpeg_has_multiple_scans(&info_);
    fourColour_ = info_.jpeg_color_space == JCS_CMYK || info_.jpeg_color_space == JCS_YCCK;
    info_.out_color_space = fourColour_ ? JCS_CMYK : NativeColour;
    info_.dct_method = JDCT_ISLOW;
    info_.do_fancy_upsampling = TRUE;
    return true;
  }

  bool start() {
    if (setjmp(errors_.jump)) return false;
    jpeg_start_decompress(&info_);
    return true;
  }

  // Reads on to the end marker, which a file cut anywhere lacks.
  bool readToEnd() {
    if (setjmp(errors_.jump)) return false;
    jpeg_finish_decompress(&info_);
    return dataWhole();
  }

  bool readScanlines(uint32_t* first, std::ptrdiff_t stride, int rows) {
    if (setjmp(errors_.jump)) return false;
    for (int y = 0; y < rows; ++y) {
      uint32_t* out = first + y * stride;
      JSAMPROW row = fourColour_ ? fourColourRow_.data() : reinterpret_cast<JSAMPROW>(out);
      if (jpeg_read_scanlines(&info_, &row, 1) != 1) return false;
      if (fourColour_) cmykToNative(row, out, static_cast<int>(info_.output_width));
    }
    return true;
  }

  jpeg_decompress_struct info_{};
  Errors errors_{};
  Source source_;
  PictureStream stream_;
  bool created_ = false;
  bool open_ = false;
  bool started_ = false;
  bool fourColour_ = false;
  std::vector<JSAMPLE> fourColourRow_;
};

}  // namespace

OpenedPicture openJpeg(const PictureBytes& bytes) {
  auto decoder = std::make_unique<JpegDecoder>(bytes);
  if (!decoder->isOpen()) return {.decoder = nullptr, .refusal = PictureRefusal::Unreadable};
  if (decoder->tooLarge()) return {.decoder = nullptr, .refusal = PictureRefusal::TooLarge};
  return {.decoder = std::move(decoder), .refusal = PictureRefusal::None};
}

}  // namespace zenbrio
