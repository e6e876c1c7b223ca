#include "cli/convert_command.h"

#include <cstdio>
#include <filesystem>
#include <thread>

#include "cli/batch.h"
#include "cli/convert_options.h"
#include "cli/database_source.h"
#include "cli/help_text.h"
#include "cli/messages.h"
#include "cli/qt_services.h"
#include "core/working_folders.h"
#include "platform/conversion_threads.h"
#include "platform/files/folders.h"
#include "platform/glyphs/glyph_layout_store.h"

namespace zenbrio::cli {

namespace {

constexpr int Converted = 0;
constexpr int SomeFailed = 1;
constexpr int UsageError = 2;

int usageError(const std::string& reason) {
  tellText("zenbrio-convert: " + reason + "\nTry 'zenbrio-convert --help' for more information.\n");
  return UsageError;
}

// An entry of that name, even a dangling link, is left as it is.
bool makeWorkingFolder(const std::string& folder) {
  std::error_code error;
  if (std::filesystem::exists(std::filesystem::symlink_status(folder, error))) return true;
  if (makeFolder(folder)) return true;
  tell(folder, "作業フォルダを作成できません");
  return false;
}

bool makeWorkingFolders(const std::string& basePath) {
  const bool dataBase = makeWorkingFolder(dataBaseFolder(basePath));
  return makeWorkingFolder(resultsFolder(basePath)) && dataBase;
}

int defaultJobs() {
  const unsigned cores = std::thread::hardware_concurrency();
  return cores > 0 ? static_cast<int>(cores) : 1;
}

Batch batchOf(const ConvertOptions& options, const GlyphLayouts* shapes) {
  Batch batch;
  batch.pictures = options.pictures;
  batch.settings = {options.width, options.brightness, options.encoding, shapes,
                    conversionThreadSetting()};
  batch.outputFolder =
      options.outputFolder.empty() ? resultsFolder(options.basePath) : options.outputFolder;
  batch.jobs = options.jobs > 0 ? options.jobs : defaultJobs();
  batch.progress = !options.quiet;
  return batch;
}

// Kept beside the database file; measured with Qt only when they are not kept yet.
std::optional<GlyphLayouts> layoutsOf(const CharDataBase& dataBase, const std::string& path) {
  return keptGlyphLayouts(dataBase, path, [&]() -> std::optional<MeasuredLayouts> {
    const QtServices* services = qtServices();
    if (!services) return std::nullopt;
    return services->measureLayouts(dataBase);
  });
}

int convert(const ConvertOptions& options) {
  if (!makeWorkingFolders(options.basePath)) return SomeFailed;
  const DataBaseChoice choice{options.basePath, options.checks, options.dataBaseFile};
  const std::optional<CharDataBase> dataBase = obtainDataBase(choice);
  if (!dataBase) return SomeFailed;
  // Laid out once for the run; every picture's thread reads them.
  std::optional<GlyphLayouts> shapes;
  if (options.fit == Fit::Shape) {
    shapes = layoutsOf(*dataBase, dataBasePath(choice));
    if (!shapes) return SomeFailed;
  }
  const Batch batch = batchOf(options, shapes ? &*shapes : nullptr);
  return convertBatch(batch, *dataBase) == 0 ? Converted : SomeFailed;
}

}  // namespace

int runConvert(int argc, char** argv) {
  const ParsedCommandLine parsed =
      parseCommandLine(std::vector<std::string>(argv + 1, argv + argc));
  switch (parsed.action) {
    case ParsedCommandLine::Action::Help:
      std::fputs(helpText().c_str(), stdout);
      return Converted;
    case ParsedCommandLine::Action::Version:
      std::fputs(versionText().c_str(), stdout);
      return Converted;
    case ParsedCommandLine::Action::UsageError:
      return usageError(parsed.error);
    case ParsedCommandLine::Action::Convert:
      break;
  }
  return convert(parsed.options);
}

}  // namespace zenbrio::cli
