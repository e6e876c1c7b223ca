#include "cli/convert_command.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <thread>

#include "cli/batch.h"
#include "cli/convert_options.h"
#include "cli/database_source.h"
#include "cli/help_text.h"
#include "cli/language.h"
#include "cli/messages.h"
#include "cli/output_ground.h"
#include "cli/picture_source.h"
#include "cli/qt_services.h"
#include "cli/standard_output.h"
#include "cli/terminal.h"
#include "core/working_folders.h"
#include "platform/conversion_threads.h"
#include "platform/files/folders.h"
#include "platform/glyphs/glyph_layout_store.h"
#include "platform/iconv_code_page_932.h"

namespace zenbrio::cli {

namespace {

constexpr int Converted = 0;
constexpr int SomeFailed = 1;
constexpr int UsageError = 2;

int usageError(const std::string& reason) {
  tellText("zenbrio-convert: " + reason + "\n" +
           said("Try 'zenbrio-convert --help' for more information.") + "\n");
  return UsageError;
}

bool workingFolder(const std::string& folder, Parents parents) {
  if (makeWorkingFolder(folder, parents) != FolderMade::Failed) return true;
  tell(folder, said(Refusal::CannotMakeFolder));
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

// The home folder is never made: a cache under a home that is not there cannot be made.
bool homeIsThere() {
  const char* cache = std::getenv("XDG_CACHE_HOME");
  const char* home = std::getenv("HOME");
  if ((cache && cache[0] == '/') || !home || !home[0]) return true;
  std::error_code error;
  return std::filesystem::is_directory(home, error);
}

std::string dataBaseBase(const ConvertOptions& options) {
  return options.basePath.empty() ? cacheBase() : options.basePath;
}

std::string outputFolderOf(const ConvertOptions& options) {
  if (options.toStandardOutput()) return {};
  return options.outputFolder.empty() ? resultsFolder(options.basePath) : options.outputFolder;
}

// A base folder given is used as the window uses it: both working folders are made in it, and
// it must exist. Without one only the cache folder is made, with its parents; a cache that
// cannot be made costs only the keeping of the database, which is then built for the run alone
// (and the failure to save it told).
bool makeWorkingFolders(const ConvertOptions& options) {
  if (options.basePath.empty()) {
    if (homeIsThere()) makeWorkingFolder(dataBaseFolder(cacheBase()), Parents::Made);
    return true;
  }
  const bool dataBase = workingFolder(dataBaseFolder(options.basePath), Parents::MustExist);
  return workingFolder(resultsFolder(options.basePath), Parents::MustExist) && dataBase;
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

// The terminal the text goes to, less the lines said on it before the text, which would push
// the text's top off the screen.
std::optional<TerminalSize> textTerminal(const ConvertOptions& options) {
  std::optional<TerminalSize> terminal =
      options.toStandardOutput() ? standardOutputTerminal() : std::nullopt;
  if (terminal) terminal->rows -= linesOnTerminal();
  return terminal;
}

Batch batchOf(const ConvertOptions& options, const CharDataBase& dataBase,
              const GlyphLayouts* shapes) {
  const std::optional<TerminalSize> terminal = textTerminal(options);
  const OutputGround ground = outputGround(options, terminal.has_value());
  ConversionSettings conversion = options.conversion;
  conversion.invert = ground.invert;
  conversion.invertDarkPicture = ground.invertDarkPictures;
  conversion.dataBase = &dataBase;
  conversion.layouts = shapes;
  conversion.colours = options.colour && options.fgOnly;
  conversion.colourPairs = options.colour && !options.fgOnly;
  // A page shows any colour: only the text for a terminal is drawn in the sixteen alone.
  conversion.standardColours =
      options.colour == ColourDepth::Standard16 && options.format == Format::Text;
  conversion.threads = conversionThreadSetting();
  return {
      .pictures = options.pictures,
      .settings = {.target = {.given = options.conversion.target,
                              .terminal = terminal,
                              .box = options.box},
                   .conversion = conversion},
      .style = {.format = options.format,
                .encoding = encodingOf(options),
                .colour = options.colour,
                .lightOnDark = ground.invert,
                .fgOnly = options.fgOnly},
      .outputFolder = outputFolderOf(options),
      // On a terminal the pictures are seen one after another, and a picture that plays
      // owns it.
      .jobs = terminal && options.motion.animate ? 1
              : options.jobs > 0                 ? options.jobs
                                                 : defaultJobs(),
      // The text itself goes to the terminal, and a progress line would stand in its way.
      .progress = !options.quiet && !terminal,
      .motion = options.motion,
      .toTerminal = terminal.has_value(),
  };
}

// Kept beside the database file; measured with Qt only when they are not kept yet.
std::optional<GlyphLayouts> layoutsOf(const CharDataBase& dataBase, KeptLayoutsAhead& ahead,
                                      const std::optional<FileIdentity>& readFrom) {
  return keptGlyphLayouts(dataBase, ahead, readFrom, [&]() -> std::optional<MeasuredLayouts> {
    const QtServices* services = qtServices();
    if (!services) return std::nullopt;
    return services->measureLayouts(dataBase);
  });
}

// An output that is there but no folder is a mistake in the command line, told before anything
// is made.
bool isOtherThanFolder(const std::string& path) {
  std::error_code error;
  return std::filesystem::exists(path, error) && !std::filesystem::is_directory(path, error);
}

int convert(const ConvertOptions& options) {
  std::optional<CharDataBase> ownList;
  if (!options.ownChars.empty()) {
    OwnCharList own = ownCharList(options.ownChars, codePage932());
    if (const std::optional<std::string> fault = ownCharsFault(own)) return usageError(*fault);
    ownList = std::move(own.list);
  }
  const std::string output = outputFolderOf(options);
  if (!output.empty() && isOtherThanFolder(output)) {
    tellLine(said(RefusalReason{.refusal = Refusal::OutputNotFolder, .values = {output}}));
    return UsageError;
  }
  // Standard input of another kind is refused from its first bytes, before a database is read
  // or built for it.
  if (options.pictures == std::vector<std::string>{"-"} && standardInputIsOtherKind()) {
    tell("-", said(Refusal::UnknownKind));
    return SomeFailed;
  }
  if (!makeWorkingFolders(options)) return SomeFailed;
  if (!output.empty() && !workingFolder(output, Parents::Made)) return SomeFailed;
  const DataBaseChoice choice{.basePath = dataBaseBase(options),
                              .checks = options.checks,
                              .file = options.dataBaseFile,
                              .tellBuilt = !options.quiet,
                              .ownList = std::move(ownList)};
  // The layouts kept beside the database are read and checked while the database is read.
  std::optional<KeptLayoutsAhead> ahead;
  if (options.conversion.fit == Fit::Shape || (options.colour && !options.fgOnly))
    ahead.emplace(dataBasePath(choice));
  std::optional<FileIdentity> readFrom;
  const std::optional<CharDataBase> dataBase = obtainDataBase(choice, readFrom);
  if (!dataBase) return SomeFailed;
  // Laid out once for the run; every picture's thread reads them.
  std::optional<GlyphLayouts> shapes;
  if (ahead) {
    shapes = layoutsOf(*dataBase, *ahead, readFrom);
    if (!shapes) return SomeFailed;
  }
  const Batch batch = batchOf(options, *dataBase, shapes ? &*shapes : nullptr);
  return convertBatch(batch) == 0 ? Converted : SomeFailed;
}

}  // namespace

int runConvert(int argc, char** argv) {
  endOnBrokenPipe();
  chooseLanguage();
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
