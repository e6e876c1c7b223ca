#include "cli/batch.h"

#include <algorithm>
#include <atomic>
#include <optional>
#include <set>
#include <thread>

#include "cli/language.h"
#include "cli/messages.h"
#include "cli/motion/moving_conversion.h"
#include "cli/motion/moving_picture.h"
#include "cli/motion/terminal_play.h"
#include "cli/picture_source.h"
#include "cli/standard_output.h"
#include "core/picture/picture_intake.h"
#include "core/text/html_page.h"
#include "core/text/result_file.h"
#include "platform/files/temporary_files.h"
#include "platform/files/whole_file.h"
#include "platform/picture/frames_ahead.h"

namespace zenbrio::cli {

namespace {

// How standard input and standard output are named, as on the command line.
constexpr const char* StandardInputName = "-";
constexpr const char* StandardOutputName = "-";
// Frames decoded ahead of the one shown while a moving picture plays.
constexpr int FramesDecodedAhead = 2;
// The name a picture from standard input gives its result file.
constexpr const char* StandardInputResult = "stdin";

class BatchRun {
 public:
  explicit BatchRun(const Batch& batch)
      : batch_(batch),
        style_(styleOf(batch)),
        output_(outputOf(batch, style_)),
        claimed_(batch.pictures.size(), true) {}

  int run() {
    if (!batch_.outputFolder.empty()) {
      refuseSameNames();
      removeLeftTemporaries(batch_.outputFolder);
    }
    readStandardInputOnce();
    ProgressLine progress(batch_.progress, static_cast<int>(batch_.pictures.size()));
    std::atomic<std::size_t> next{0};
    const auto work = [&] {
      for (std::size_t i = next++; i < batch_.pictures.size(); i = next++) {
        if (!convertOne(i)) ++failures_;
        progress.done(batch_.pictures[i]);
      }
    };
    const std::size_t threads =
        std::min<std::size_t>(std::max(batch_.jobs, 1), batch_.pictures.size());
    std::vector<std::jthread> helpers;
    for (std::size_t t = 1; t < threads; ++t) helpers.emplace_back(work);
    work();
    helpers.clear();
    if (batch_.outputFolder.empty()) output_.finish();
    if (!batch_.outputFolder.empty()) syncFolder(batch_.outputFolder);
    const bool outputFailed = batch_.outputFolder.empty() && output_.failed();
    if (outputFailed) tell(StandardOutputName, said(Refusal::CannotSaveResult));
    return failures_ + (outputFailed ? 1 : 0);
  }

 private:
  // Several web pages on standard output would be several documents in one stream: they are
  // one page instead, with a section for each picture.
  static bool sharesAPage(const Batch& batch) {
    return batch.outputFolder.empty() && batch.style.format == Format::Html &&
           batch.pictures.size() > 1;
  }
  static ResultStyle styleOf(const Batch& batch) {
    ResultStyle style = batch.style;
    style.section = sharesAPage(batch);
    return style;
  }
  static std::string pageTitle(const Batch& batch) {
    std::string title;
    for (const std::string& picture : batch.pictures)
      title += (title.empty() ? "" : ", ") +
               (picture == StandardInputName ? std::string("stdin") : pictureName(picture));
    return title;
  }
  static StandardOutput outputOf(const Batch& batch, const ResultStyle& style) {
    if (!style.section) return {batch.pictures.size(), lineEnd(style)};
    return {batch.pictures.size(), "",
            htmlSectionsOpening(pageTitle(batch), style.lightOnDark, style.colour && !style.fgOnly),
            htmlSectionsEnd()};
  }

  std::string resultPath(std::size_t i) const {
    const std::string& picture = batch_.pictures[i];
    const std::string name =
        picture == StandardInputName ? StandardInputResult : pictureName(picture);
    return batch_.outputFolder + "/" + resultName(name, resultKind(batch_.style));
  }

  // The first picture to claim a result name keeps it; the later ones are refused up front.
  void refuseSameNames() {
    // Without this, two threads could write the same path at once. For standard output the claims
    // all stay true.
    std::set<std::string> names;
    for (std::size_t i = 0; i < batch_.pictures.size(); ++i)
      claimed_[i] = names.insert(resultPath(i)).second;
  }

  void readStandardInputOnce() {
    const auto readers =
        std::count(batch_.pictures.begin(), batch_.pictures.end(), StandardInputName);
    if (readers > 0) standardInput_ = standardInput(readers == 1);
  }

  PictureSource sourceOf(const std::string& picture) const {
    return picture == StandardInputName ? standardInput_ : pictureFile(picture);
  }

  std::optional<std::string> bytesOf(std::size_t i) {
    const std::string& picture = batch_.pictures[i];
    if (!claimed_[i]) return tell(picture, said(Refusal::SameResultName)), std::nullopt;
    const PictureSource source = sourceOf(picture);
    if (source.refusal) return tell(picture, *source.refusal), std::nullopt;
    const PictureText text = convertPicture(source.bytes, batch_.settings);
    if (!text.converted) return tell(picture, text.refusal), std::nullopt;
    ResultStyle style = style_;
    style.lightOnDark = text.conversion.inverted;
    std::optional<std::string> bytes = resultBytes(text.conversion, style, sectionName(picture));
    if (!bytes) tell(picture, said(Refusal::CannotSaveResult));
    return bytes;
  }

  // Converts and writes one picture; false after telling why it failed.
  bool convertOne(std::size_t i) {
    if (const std::optional<bool> moved = convertMoving(i)) return *moved;
    return deliver(i, bytesOf(i));
  }

  // A moving picture as the run asks for it: played on the terminal, as a page that plays it,
  // every frame, or its first frame; nothing for a still picture, or for an animated GIF of
  // which only the first frame is asked for, which is converted as any GIF is.
  std::optional<bool> convertMoving(std::size_t i) {
    const std::string& picture = batch_.pictures[i];
    if (!claimed_[i]) return std::nullopt;
    const PictureSource source = sourceOf(picture);
    if (source.refusal) return std::nullopt;
    const MotionSettings& asked = batch_.motion;
    const bool page = batch_.style.format == Format::Html;
    const bool moves = asked.animate && (page || batch_.toTerminal || asked.allFrames);
    // Unless it would move, an animated GIF is converted as a still one.
    const Motion motion = motionOf(source.bytes, moves);
    if (motion == Motion::Still || (motion == Motion::Animation && !moves)) return std::nullopt;
    OpenedFrames opened = openFrames(motion, source.bytes, picture);
    if (!opened.frames) return tell(picture, refusalText(opened.refusal)), false;
    // Frames that move keep each cell's palette pair its own, lest an area that stands still
    // shimmer with the errors carried on from the cells that move.
    ResultStyle style = batch_.style;
    style.carryErrors = !moves;
    const MovingJob job{batch_.settings, style, pictureName(picture)};
    MovingText text;
    if (!moves)
      text = firstFrameText(*opened.frames, job);
    else if (page)
      text = animatedPage(*opened.frames, job);
    else if (batch_.toTerminal)
      return play(std::move(opened.frames), job, picture);
    else
      return everyFrameOf(i, *opened.frames, job);
    if (!text.bytes) return tell(picture, text.refusal), false;
    return deliver(i, std::move(text.bytes));
  }

  // Played as it is decoded: the next frames are decoded on a thread of their own.
  bool play(std::unique_ptr<FrameSource> source, const MovingJob& job, const std::string& picture) {
    FramesAhead frames(std::move(source), FramesDecodedAhead);
    FrameTexts texts(job.settings, frames.width(), frames.height(), true);
    if (texts.refusal()) return tell(picture, *texts.refusal()), false;
    PlayReport report;
    const PlayEnd end = playOnTerminal(frames, texts, job.style, batch_.motion, report);
    keepPlayReport(report);
    if (end == PlayEnd::Interrupted) endAsInterrupted();
    if (end == PlayEnd::OutputFailed)
      return tell(StandardOutputName, said(Refusal::CannotSaveResult)), false;
    return report.shown > 0 || (tell(picture, unreadableText()), false);
  }

  // Every frame: into the output folder as NAME.0001.txt and on, or on standard output one
  // after another with a form feed between two.
  bool everyFrameOf(std::size_t i, FrameSource& frames, const MovingJob& job) {
    const std::string& picture = batch_.pictures[i];
    const bool toFolder = !batch_.outputFolder.empty();
    std::string joined;
    const MovingText text = everyFrame(frames, job, [&](int number, const std::string& bytes) {
      if (!toFolder) return joined += (number > 1 ? "\f" : "") + bytes, true;
      const std::string path = frameResultName(resultPath(i), number);
      return writeWholeFile(path, bytes, FolderSync::Later) ||
             (tell(path, said(Refusal::CannotSaveResult)), false);
    });
    if (!text.refusal.empty()) return tell(picture, text.refusal), false;
    if (toFolder) return true;
    return deliver(i, std::move(joined));
  }

  bool deliver(std::size_t i, std::optional<std::string> bytes) {
    const bool converted = bytes.has_value();
    if (batch_.outputFolder.empty()) return output_.deliver(i, std::move(bytes)), converted;
    if (!converted) return false;
    const std::string path = resultPath(i);
    // The folder is synced once, at the end of the batch.
    if (writeWholeFile(path, *bytes, FolderSync::Later)) return true;
    return tell(path, said(Refusal::CannotSaveResult)), false;
  }

  std::string sectionName(const std::string& picture) const {
    return picture == StandardInputName && style_.section ? "stdin" : pictureName(picture);
  }

  const Batch& batch_;
  const ResultStyle style_;
  StandardOutput output_;
  std::vector<bool> claimed_;
  PictureSource standardInput_{.bytes = PictureBytes::ofMemory({}), .refusal = std::nullopt};
  std::atomic<int> failures_{0};
};

}  // namespace

int convertBatch(const Batch& batch) {
  return BatchRun(batch).run();
}

}  // namespace zenbrio::cli
