#include "cli/batch.h"

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <thread>

#include "cli/messages.h"
#include "core/picture/picture_intake.h"
#include "core/text/result_file.h"
#include "platform/files/whole_file.h"

namespace zenbrio::cli {

namespace {

constexpr const char* CannotSave = "変換結果ファイルを保存できません";

bool writeStandardOutput(const std::string& bytes) {
  return std::fwrite(bytes.data(), 1, bytes.size(), stdout) == bytes.size() &&
         std::fflush(stdout) == 0;
}

// Converts and writes one picture; false after telling why it failed.
bool convertOne(const Batch& batch, const CharDataBase& dataBase, const std::string& picture) {
  const PictureText text = convertPicture(picture, batch.settings, dataBase);
  if (!text.converted) return tell(picture, text.refusal), false;
  if (batch.outputFolder == "-") {
    if (writeStandardOutput(text.bytes)) return true;
    return tell("-", CannotSave), false;
  }
  const std::string path = batch.outputFolder + "/" + resultName(pictureName(picture));
  // The folder is synced once, at the end of the batch.
  if (writeWholeFile(path, text.bytes, FolderSync::Later)) return true;
  return tell(path, CannotSave), false;
}

}  // namespace

int convertBatch(const Batch& batch, const CharDataBase& dataBase) {
  ProgressLine progress(batch.progress, static_cast<int>(batch.pictures.size()));
  std::atomic<std::size_t> next{0};
  std::atomic<int> failures{0};
  const auto work = [&] {
    for (std::size_t i = next++; i < batch.pictures.size(); i = next++) {
      if (!convertOne(batch, dataBase, batch.pictures[i])) ++failures;
      progress.done(batch.pictures[i]);
    }
  };
  const std::size_t threads = std::min<std::size_t>(std::max(batch.jobs, 1), batch.pictures.size());
  std::vector<std::jthread> helpers;
  for (std::size_t t = 1; t < threads; ++t) helpers.emplace_back(work);
  work();
  helpers.clear();
  if (batch.outputFolder != "-") syncFolder(batch.outputFolder);
  return failures;
}

}  // namespace zenbrio::cli
