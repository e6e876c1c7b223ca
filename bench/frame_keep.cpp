// How much a sequence of frames flickers, and whether it still follows what moves, for margins
// of keeping a cell's character: the frames of video clips (decoded by ffmpeg, read as raw
// pixels from its pipe) converted as a sequence in both fits at a target, against the real
// level-1 kanji and their layouts. For each margin: the share of cells whose character changes
// from one frame to the next, its mean and its largest.
// Usage: frame_keep TARGET MARGINS CLIP..., MARGINS a comma-separated list in which "default"
// stands for the fits' own margins.
#include <QGuiApplication>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "core/conversion/convert.h"
#include "core/grid/char_grid.h"
#include "measured_database.h"
#include "platform/glyphs/glyph_layout_meter.h"

namespace zenbrio::bench {
namespace {

// A clip's frames in turn as 32-bit pixels 0xFFRRGGBB (BGRA bytes in memory), one held at a
// time.
class Clip {
 public:
  explicit Clip(const std::string& path) : pipe_(nullptr, pclose) {
    const std::string size =
        "ffprobe -v error -select_streams v:0 -show_entries "
        "stream=width,height -of csv=p=0:s=x '" +
        path + "'";
    std::unique_ptr<FILE, int (*)(FILE*)> probe(popen(size.c_str(), "r"), pclose);
    if (!probe || std::fscanf(probe.get(), "%dx%d", &width, &height) != 2) return;
    const std::string frames = "ffmpeg -v error -i '" + path + "' -f rawvideo -pix_fmt bgra -";
    pipe_.reset(popen(frames.c_str(), "r"));
    frame_.resize(static_cast<std::size_t>(width) * height);
  }
  const uint32_t* next() {
    return pipe_ && std::fread(frame_.data(), 4, frame_.size(), pipe_.get()) == frame_.size()
               ? frame_.data()
               : nullptr;
  }
  int width = 0, height = 0;

 private:
  std::unique_ptr<FILE, int (*)(FILE*)> pipe_;
  std::vector<uint32_t> frame_;
};

double changedShare(const CellText& a, const CellText& b) {
  int changed = 0;
  for (int i = 0; i < a.lines(); ++i)
    for (int j = 0; j < a.chars(); ++j) changed += a.value(i, j) != b.value(i, j) ? 1 : 0;
  return double(changed) / (double(a.lines()) * a.chars());
}

void measure(const std::string& path, int target, const std::vector<double>& margins,
             const CharDataBase& dataBase, const GlyphLayouts& layouts) {
  const std::string name = path.substr(path.rfind('/') + 1);
  for (const Fit fit : {Fit::Standard, Fit::Shape})
    for (const double keep : margins) {
      Clip clip(path);
      const std::optional<CharGrid> grid = charGridFor(target, clip.width, clip.height);
      if (!grid) return void(std::fprintf(stderr, "%s: no grid\n", path.c_str()));
      FrameMemory memory{.positions = {}, .empty = {}, .keep = keep};
      std::optional<ShapeRequest> byShape;
      if (fit == Fit::Shape) byShape.emplace(layouts);
      const ConversionRequest request{.dataBase = dataBase, .byShape = byShape, .frames = &memory};
      CellText last;
      double sum = 0, most = 0;
      int frames = 0;
      for (const uint32_t* pixels = clip.next(); pixels; pixels = clip.next(), ++frames) {
        CellText text = convert({clip.width, clip.height, clip.width, pixels}, *grid, request).text;
        if (frames > 0) {
          const double share = changedShare(last, text);
          sum += share;
          most = std::max(most, share);
        }
        last = std::move(text);
      }
      const double mean = frames > 1 ? sum / (frames - 1) : 0;
      std::printf(
          "%-18s %-8s margin %-7s %3d frames, cells changed a frame: mean %5.2f %%, "
          "largest %5.2f %%\n",
          name.c_str(), fit == Fit::Shape ? "shape" : "standard",
          keep < 0 ? "default" : std::to_string(keep).substr(0, 5).c_str(), frames, 100 * mean,
          100 * most);
      std::fflush(stdout);
    }
}

}  // namespace
}  // namespace zenbrio::bench

int main(int argc, char** argv) {
  using namespace zenbrio;
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  if (argc < 4) return std::fputs("usage: frame_keep TARGET MARGINS CLIP...\n", stderr), 2;
  std::vector<double> margins;
  for (std::string list = argv[2]; !list.empty();) {
    const std::size_t comma = list.find(',');
    const std::string one = list.substr(0, comma);
    margins.push_back(one == "default" ? -1.0 : std::atof(one.c_str()));
    list = comma == std::string::npos ? std::string() : list.substr(comma + 1);
  }
  const CharDataBase dataBase = bench::measuredDatabase(GroupChecks{});
  const GlyphLayouts layouts = measureGlyphLayouts(dataBase);
  for (int k = 3; k < argc; ++k)
    bench::measure(argv[k], std::atoi(argv[1]), margins, dataBase, layouts);
  return 0;
}
