#include "cli/convert_command.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <thread>

#include "cli/batch.h"
#include "cli/convert_options.h"
#include "cli/database_source.h"
#include "cli/help_text.h"
#include "cli/messages.h"
#include "cli/qt_services.h"
#include "cli/standard_output.h"
#include "cli/terminal.h"
#include "core/working_folders.h"
#include "platform/conversion_threads.h"
#include "platform/files/folders.h"
#include "platform/glyphs/glyph_layout_store.h"

namespace zenbrio::cli {

namespace {

constexpr int Converted = 0;
constexpr int SomeFailed = 1;
constexpr int UsageError = 2;
constexpr const char* CannotMakeFolder = "作業フォルダを作成できません";

int usageError(const std::string& reason) {
  tellText("zenbrio-convert: " + reason + "\nTry 'zenbrio-convert --help' for more information.\n");
  return UsageError;
}

// A folder that exists after the attempt counts as made, whoever made it; an entry of that
// name, even a dangling link, is left as it is. With its parents, each is made in turn.
bool makeWorkingFolder(const std::string& folder, bool withParents) {
  std::error_code error;
  if (std::filesystem::exists(std::filesystem::symlink_status(folder, error))) return true;
  const std::filesystem::path parent = std::filesystem::path(folder).parent_path();
  if (withParents && !parent.empty() && parent != folder &&
      !std::filesystem::exists(std::filesystem::symlink_status(parent, error)))
    makeWorkingFolder(parent.string(), true);
  if (makeFolder(folder)) return true;
  tell(folder, CannotMakeFolder);
  return false;
}

// Where the databases live when no base folder is given: the user's cache, so that a run
// leaves nothing in the folder it is started in.
std::string cacheBase() {
  const char* cache = std::getenv("XDG_CACHE_HOME");
  if (cache && cache[0] == '/') return std::string(cache) + "/zenbrio";
  const char* home = std::getenv("HOME");
  return std::string(home && home[0] ? home : ".") + "/.cache/zenbrio";
}

std::string dataBaseBase(const ConvertOptions& options) {
  return options.basePath.empty() ? cacheBase() : options.basePath;
}

std::string outputFolderOf(const ConvertOptions& options) {
  if (options.toStandardOutput()) return {};
  return options.outputFolder.empty() ? resultsFolder(options.basePath) : options.outputFolder;
}

// A base folder given is used as the window uses it: both working folders are made in it, and
// it must exist. Without one only the cache folder is made, with its parents.
bool makeWorkingFolders(const ConvertOptions& options) {
  if (options.basePath.empty()) return makeWorkingFolder(dataBaseFolder(cacheBase()), true);
  const bool dataBase = makeWorkingFolder(dataBaseFolder(options.basePath), false);
  return makeWorkingFolder(resultsFolder(options.basePath), false) && dataBase;
}

int defaultJobs() {
  const unsigned cores = std::thread::hardware_concurrency();
  return cores > 0 ? static_cast<int>(cores) : 1;
}

Encoding encodingOf(const ConvertOptions& options) {
  if (options.encoding) return *options.encoding;
  if (!options.toStandardOutput()) return Encoding::CodePage932;
  return localeIsCodePage932() ? Encoding::CodePage932 : Encoding::Utf8;
}

Batch batchOf(const ConvertOptions& options, const GlyphLayouts* shapes) {
  Batch batch;
  batch.pictures = options.pictures;
  const std::optional<TerminalSize> terminal =
      options.toStandardOutput() ? standardOutputTerminal() : std::nullopt;
  const bool pairs = options.colour && !options.fgOnly;
  batch.settings = {{options.width, terminal},
                    options.brightness,
                    options.fit == Fit::Shape ? shapes : nullptr,
                    conversionThreadSetting(),
                    options.invert,
                    options.colour && options.fgOnly,
                    pairs,
                    pairs ? shapes : nullptr};
  batch.style = {options.format, encodingOf(options), options.colour, options.invert,
                 options.fgOnly};
  batch.outputFolder = outputFolderOf(options);
  batch.jobs = options.jobs > 0 ? options.jobs : defaultJobs();
  // The text itself goes to the terminal, and a progress line would stand in its way.
  batch.progress = !options.quiet && !terminal;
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
  if (!makeWorkingFolders(options)) return SomeFailed;
  const std::string output = outputFolderOf(options);
  if (!output.empty() && !makeWorkingFolder(output, true)) return SomeFailed;
  const DataBaseChoice choice{dataBaseBase(options), options.checks, options.dataBaseFile,
                              !options.quiet};
  const std::optional<CharDataBase> dataBase = obtainDataBase(choice);
  if (!dataBase) return SomeFailed;
  // Laid out once for the run; every picture's thread reads them.
  std::optional<GlyphLayouts> shapes;
  if (options.fit == Fit::Shape || (options.colour && !options.fgOnly)) {
    shapes = layoutsOf(*dataBase, dataBasePath(choice));
    if (!shapes) return SomeFailed;
  }
  const Batch batch = batchOf(options, shapes ? &*shapes : nullptr);
  return convertBatch(batch, *dataBase) == 0 ? Converted : SomeFailed;
}

}  // namespace

int runConvert(int argc, char** argv) {
  endOnBrokenPipe();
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
