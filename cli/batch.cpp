#include "cli/batch.h"

#include <algorithm>
#include <atomic>
#include <optional>
#include <set>
#include <thread>

#include "cli/language.h"
#include "cli/messages.h"
#include "cli/picture_source.h"
#include "cli/standard_output.h"
#include "core/picture/picture_intake.h"
#include "core/text/result_file.h"
#include "platform/files/whole_file.h"

namespace zenbrio::cli {

namespace {

// How standard input and standard output are named, as on the command line.
constexpr const char* StandardInputName = "-";
constexpr const char* StandardOutputName = "-";
// The name a picture from standard input gives its result file.
constexpr const char* StandardInputResult = "stdin";

class BatchRun {
 public:
  explicit BatchRun(const Batch& batch)
      : batch_(batch),
        output_(batch.pictures.size(), lineEnd(batch.style)),
        claimed_(batch.pictures.size(), true) {}

  int run() {
    if (!batch_.outputFolder.empty()) refuseSameNames();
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
    if (!batch_.outputFolder.empty()) syncFolder(batch_.outputFolder);
    const bool outputFailed = batch_.outputFolder.empty() && output_.failed();
    if (outputFailed) tell(StandardOutputName, said(Refusal::CannotSaveResult));
    return failures_ + (outputFailed ? 1 : 0);
  }

 private:
  std::string resultPath(std::size_t i) const {
    const std::string& picture = batch_.pictures[i];
    const std::string name =
        picture == StandardInputName ? StandardInputResult : pictureName(picture);
    return batch_.outputFolder + "/" + resultName(name, resultKind(batch_.style));
  }

  // The first picture to claim a result name keeps it; the later ones are refused up front.
  void refuseSameNames() {
    std::set<std::string> names;
    for (std::size_t i = 0; i < batch_.pictures.size(); ++i)
      claimed_[i] = names.insert(resultPath(i)).second;
  }

  void readStandardInputOnce() {
    if (std::find(batch_.pictures.begin(), batch_.pictures.end(), StandardInputName) !=
        batch_.pictures.end()) {
      standardInput_ = standardInput();
    }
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
    std::optional<std::string> bytes =
        resultBytes(text.conversion, batch_.style, pictureName(picture));
    if (!bytes) tell(picture, said(Refusal::CannotSaveResult));
    return bytes;
  }

  // Converts and writes one picture; false after telling why it failed.
  bool convertOne(std::size_t i) {
    std::optional<std::string> bytes = bytesOf(i);
    const bool converted = bytes.has_value();
    if (batch_.outputFolder.empty()) return output_.deliver(i, std::move(bytes)), converted;
    if (!converted) return false;
    const std::string path = resultPath(i);
    // The folder is synced once, at the end of the batch.
    if (writeWholeFile(path, *bytes, FolderSync::Later)) return true;
    return tell(path, said(Refusal::CannotSaveResult)), false;
  }

  const Batch& batch_;
  StandardOutput output_;
  std::vector<bool> claimed_;
  PictureSource standardInput_{PictureBytes::ofMemory({}), std::nullopt};
  std::atomic<int> failures_{0};
};

}  // namespace

int convertBatch(const Batch& batch) {
  return BatchRun(batch).run();
}

}  // namespace zenbrio::cli
