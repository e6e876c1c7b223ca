// The module of zenbrio-convert that decodes videos through FFmpeg's libraries, which take
// longer to load than a small picture takes to convert.
#include "cli/video/video_module.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/imgutils.h>
#include <libswscale/swscale.h>
}

#include <algorithm>
#include <thread>
#include <vector>

namespace zenbrio::cli {

namespace {

// Frame threads of the decoder: each holds a frame or two, so memory stays small, and more
// gain little against the conversion's own threads.
constexpr int DecoderThreads = 3;

// Decodes a video on demand: advance() decodes the next frame and gives its time, and pixels()
// converts that frame only when called. open() must have succeeded before the other methods are
// used, because width() and the rest go through codec_ without a check.
class VideoFrames final : public FrameSource {
 public:
  explicit VideoFrames(const std::string& path) { open_ = open(path); }
  // The FFmpeg free functions accept null, so an open() that stopped halfway is cleaned up here
  // too.
  ~VideoFrames() override {
    sws_freeContext(scaler_);
    av_frame_free(&frame_);
    av_packet_free(&packet_);
    avcodec_free_context(&codec_);
    avformat_close_input(&format_);
  }

  bool isOpen() const { return open_; }
  int width() const override { return codec_->width; }
  int height() const override { return codec_->height; }
  int plays() const override { return 1; }

  bool rewind() override {
    if (av_seek_frame(format_, stream_, 0, AVSEEK_FLAG_BACKWARD) < 0) return false;
    // Flushing drops frames from before the seek and lets a decoder that was drained at the end
    // take packets again.
    avcodec_flush_buffers(codec_);
    ended_ = false;
    first_ = -1;
    return true;
  }

  std::optional<FrameTime> advance() override {
    if (!receive()) return std::nullopt;
    const AVRational base = format_->streams[stream_]->time_base;
    const int64_t stamp = frame_->best_effort_timestamp == AV_NOPTS_VALUE
                              ? frame_->pts
                              : frame_->best_effort_timestamp;
    if (first_ < 0 && stamp != AV_NOPTS_VALUE) first_ = stamp;
    // Times count from the first stamp, in seconds: with a time base of 1/90000, first_ 9000 and
    // stamp 12000 give 3000/90000, about 0.033. A frame without a stamp follows the last one by
    // one period.
    const double start = stamp == AV_NOPTS_VALUE
                             ? last_ + period_
                             : static_cast<double>(stamp - first_) * av_q2d(base);
    last_ = start;
    scaled_ = false;
    return FrameTime{start, period_};
  }

  PixelView pixels() override {
    // Repeated calls for one frame share a single conversion; the view points into pixels_, which
    // the next conversion overwrites.
    if (!scaled_) scale();
    return {width(), height(), width(), pixels_.data()};
  }

 private:
  bool open(const std::string& path) {
    if (avformat_open_input(&format_, path.c_str(), nullptr, nullptr) < 0) return false;
    if (avformat_find_stream_info(format_, nullptr) < 0) return false;
    const AVCodec* decoder = nullptr;
    stream_ = av_find_best_stream(format_, AVMEDIA_TYPE_VIDEO, -1, -1, &decoder, 0);
    if (stream_ < 0 || !decoder) return false;
    codec_ = avcodec_alloc_context3(decoder);
    if (!codec_ || avcodec_parameters_to_context(codec_, format_->streams[stream_]->codecpar) < 0)
      return false;
    // Read by avcodec_open2, so it must be set before that call.
    codec_->thread_count = DecoderThreads;
    if (avcodec_open2(codec_, decoder, nullptr) < 0) return false;
    if (codec_->width <= 0 || codec_->height <= 0 || pictureTooLarge(codec_->width, codec_->height))
      return false;
    const AVRational rate = av_guess_frame_rate(format_, format_->streams[stream_], nullptr);
    // A rate of 30000/1001 gives about 0.0334 seconds per frame; an unknown rate counts as 25
    // frames a second, 0.04.
    period_ = rate.num > 0 && rate.den > 0 ? 1.0 / av_q2d(rate) : 1.0 / 25;
    packet_ = av_packet_alloc();
    frame_ = av_frame_alloc();
    pixels_.resize(static_cast<std::size_t>(codec_->width) * codec_->height);
    return packet_ && frame_;
  }

  // The next decoded frame into frame_, reading packets as the decoder asks for them.
  bool receive() {
    for (;;) {
      const int got = avcodec_receive_frame(codec_, frame_);
      if (got == 0) return true;
      // EAGAIN asks for more packets; any other failure, or EAGAIN after the file has ended, means
      // no more frames.
      if (got != AVERROR(EAGAIN) || ended_) return false;
      feed();
    }
  }

  void feed() {
    while (av_read_frame(format_, packet_) >= 0) {
      const bool ours = packet_->stream_index == stream_;
      // Packets of other streams are dropped, and one the decoder refuses is passed over, so a
      // damaged packet does not end the video.
      const int sent = ours ? avcodec_send_packet(codec_, packet_) : 0;
      av_packet_unref(packet_);
      if (ours && sent >= 0) return;
    }
    ended_ = true;
    avcodec_send_packet(codec_, nullptr);  // the frames still held come out
  }

  void scale() {
    // The cached context is reused while sizes and formats stay the same and rebuilt when the
    // frame's change.
    scaler_ = sws_getCachedContext(scaler_, frame_->width, frame_->height,
                                   static_cast<AVPixelFormat>(frame_->format), width(), height(),
                                   AV_PIX_FMT_RGB32, SWS_BILINEAR, nullptr, nullptr, nullptr);
    scaled_ = true;
    if (!scaler_) return;
    uint8_t* planes[4] = {reinterpret_cast<uint8_t*>(pixels_.data()), nullptr, nullptr, nullptr};
    // Strides are in bytes, four to a pixel.
    int strides[4] = {width() * 4, 0, 0, 0};
    sws_scale(scaler_, frame_->data, frame_->linesize, 0, frame_->height, planes, strides);
  }

  bool open_ = false;
  AVFormatContext* format_ = nullptr;
  AVCodecContext* codec_ = nullptr;
  AVPacket* packet_ = nullptr;
  AVFrame* frame_ = nullptr;
  SwsContext* scaler_ = nullptr;
  int stream_ = -1;
  bool ended_ = false;
  int64_t first_ = -1;
  double period_ = 0;
  double last_ = 0;
  bool scaled_ = false;
  std::vector<uint32_t> pixels_;
};

OpenedFrames openVideo(const std::string& path) {
  // The log level is global to libavutil, so this silences FFmpeg's messages for the whole
  // process.
  av_log_set_level(AV_LOG_QUIET);
  auto frames = std::make_unique<VideoFrames>(path);
  if (!frames->isOpen()) return {nullptr, PictureRefusal::Unreadable};
  return {std::move(frames), PictureRefusal::None};
}

const VideoServices Services = {openVideo};

}  // namespace

}  // namespace zenbrio::cli

const zenbrio::cli::VideoServices* zenbrioConvertVideo() {
  return &zenbrio::cli::Services;
}
