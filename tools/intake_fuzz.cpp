// Mutation fuzzing of what reads outside files: pictures through the window's intake and
// database files through their reader, for a given number of seconds. A mutant picture that is
// taken must have the pixels of an independent decode of the same bytes (Qt's readers); a cut of
// a picture must be refused or give the pixels of the whole picture; a database that is taken
// must be usable. Build with -DZENBRIO_SANITIZE=ON to catch memory faults as well.
//   intake_fuzz [seconds=60] [seed=1]
//   intake_fuzz --check file...   (what the program and the oracle make of kept cases)
#include <fcntl.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QDir>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "core/database/database_file.h"
#include "picture_oracle.h"
#include "platform/files/database_files.h"
#include "platform/iconv_code_page_932.h"
#include "platform/picture/picture_decoder.h"

namespace {

using namespace zenbrio;
using Clock = std::chrono::steady_clock;

struct Seed {
  std::string name;
  std::string bytes;
  // The whole picture as the program takes it; null when it is refused.
  QImage picture;
};

std::string contentOf(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void writeFile(const std::string& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

// Seeds of every kind the program takes, and of kinds it refuses (their names begin "not_").
std::vector<Seed> seeds(const char* extension) {
  std::vector<Seed> found;
  const QStringList names =
      QDir(QStringLiteral(ZENBRIO_FIXTURES)).entryList({QString::fromLatin1(extension)});
  for (const QString& name : names) {
    if (name.contains(QStringLiteral("cut")) || name.contains(QStringLiteral("truncated")) ||
        name.contains(QStringLiteral("damaged")) || name.contains(QStringLiteral("no_end")) ||
        name.contains(QStringLiteral("bad_checksum")) || name == QStringLiteral("notapicture.gif"))
      continue;
    const std::string path = QStringLiteral(ZENBRIO_FIXTURES "/%1").arg(name).toStdString();
    std::string bytes = contentOf(path);
    QImage picture = readPicture(PictureBytes::ofMemory(bytes)).picture;
    found.push_back({name.toStdString(), std::move(bytes), std::move(picture)});
  }
  return found;
}

class Mutator {
 public:
  explicit Mutator(unsigned seed) : random_(seed) {}

  std::size_t below(std::size_t bound) { return bound == 0 ? 0 : random_() % bound; }

  std::string mutate(std::string bytes) {
    const int edits = 1 + static_cast<int>(below(4));
    for (int e = 0; e < edits && !bytes.empty(); ++e) {
      const std::size_t at = below(bytes.size());
      switch (below(7)) {
        case 0:  // a flipped bit
          bytes[at] = static_cast<char>(bytes[at] ^ (1 << below(8)));
          break;
        case 1:  // a byte of a telling value
          bytes[at] = "\x00\xFF\x7F\x80\xD9\xDA\x01\x21\x2C"[below(9)];
          break;
        case 2:  // a cut
          bytes.resize(at);
          break;
        case 3:  // a piece gone
          bytes.erase(at, below(64));
          break;
        case 4:  // a piece repeated
          bytes.insert(at, bytes.substr(below(bytes.size()), below(64)));
          break;
        case 5:  // a big number in a header field
          for (std::size_t i = at; i < std::min(bytes.size(), at + 4); ++i) bytes[i] = '\xFF';
          break;
        default:  // a digit or line end changed, for database files
          bytes[at] = "0123456789- \r\n"[below(14)];
          break;
      }
    }
    return bytes;
  }

 private:
  std::mt19937 random_;
};

struct Counts {
  long pictures = 0, picturesTaken = 0, unknownKind = 0, unreadable = 0, tooLarge = 0;
  long compared = 0, oracleRefused = 0, unsound = 0;
  long streamed = 0, streamDiffers = 0;  // read as a stream, and then not as from memory
  long cuts = 0, cutsRefused = 0, cutsWhole = 0, cutsUnsound = 0;
  long dataBases = 0, dataBasesTaken = 0, dataBasesUnsound = 0;
  double slowestMs = 0;
  std::string slowest;
  double firstFailure = -1;  // seconds into the run
};

double millisecondsSince(Clock::time_point start) {
  return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// A third of the pictures are read from a file, a third from memory, and a third from a stream
// read once, as standard input is.
enum class Source { File, Memory, Stream };

PictureFile readTimed(const std::string& bytes, const std::string& what, Source source,
                      Counts& counts) {
  const auto start = Clock::now();
  PictureFile file;
  if (source == Source::Memory) {
    file = readPicture(PictureBytes::ofMemory(bytes));
  } else {
    writeFile("picture.pic", bytes);
    const int descriptor = source == Source::Stream ? ::open("picture.pic", O_RDONLY) : -1;
    file = source == Source::File
               ? readPictureFile(QStringLiteral("picture.pic"))
               : readPicture(PictureBytes::ofStream(descriptor, uint64_t{1} << 30, true));
    if (descriptor >= 0) ::close(descriptor);
  }
  const double ms = millisecondsSince(start);
  if (ms > counts.slowestMs) {
    counts.slowestMs = ms;
    counts.slowest = what;
  }
  return file;
}

Clock::time_point runStart;

void keep(const char* why, int number, const Seed& seed, const std::string& bytes,
          const std::string& where, Counts& counts) {
  if (counts.firstFailure < 0) counts.firstFailure = millisecondsSince(runStart) / 1000;
  const std::string name = std::string(why) + "_" + std::to_string(number) + "_" + seed.name;
  writeFile(name, bytes);
  std::printf("%s: %s (at %s)\n", why, name.c_str(), where.c_str());
}

void countRefusal(PictureRefusal refusal, Counts& counts) {
  if (refusal == PictureRefusal::UnknownKind) ++counts.unknownKind;
  if (refusal == PictureRefusal::Unreadable) ++counts.unreadable;
  if (refusal == PictureRefusal::TooLarge) ++counts.tooLarge;
}

// A stream read once must give what the same bytes held whole give: refusal and pixels.
void compareWithHeld(const Seed& seed, const std::string& bytes, const PictureFile& streamed,
                     Counts& counts, int number) {
  ++counts.streamed;
  const PictureFile held = readPicture(PictureBytes::ofMemory(bytes));
  if (held.refusal == streamed.refusal && held.picture == streamed.picture) return;
  ++counts.streamDiffers;
  keep("stream_differs", number, seed, bytes,
       "refusal " + std::to_string(static_cast<int>(streamed.refusal)) + " against " +
           std::to_string(static_cast<int>(held.refusal)),
       counts);
}

void tryPicture(const Seed& seed, const std::string& bytes, Counts& counts, int number) {
  const auto source = static_cast<Source>(number % 3);
  const PictureFile file = readTimed(bytes, seed.name, source, counts);
  if (source == Source::Stream) compareWithHeld(seed, bytes, file, counts, number);
  ++counts.pictures;
  countRefusal(file.refusal, counts);
  if (file.refusal != PictureRefusal::None) return;
  ++counts.picturesTaken;
  const fuzz::OracleDecode oracle = fuzz::oracleDecode(bytes);
  if (oracle.picture.isNull()) {
    ++counts.oracleRefused;
    return;
  }
  ++counts.compared;
  std::string where;
  const bool sound = file.picture.format() == QImage::Format_RGB32 &&
                     !pictureTooLarge(file.picture.width(), file.picture.height()) &&
                     fuzz::sameAsOracle(file.picture, oracle, where);
  if (!sound) {
    ++counts.unsound;
    keep("unsound", number, seed, bytes, where, counts);
  }
}

void tryCut(const Seed& seed, Mutator& mutator, Counts& counts, int number) {
  if (seed.bytes.size() < 2) return;
  const std::string cut = seed.bytes.substr(0, mutator.below(seed.bytes.size()));
  const auto source = static_cast<Source>((number + 1) % 3);
  const PictureFile file = readTimed(cut, seed.name + " cut", source, counts);
  if (source == Source::Stream) compareWithHeld(seed, cut, file, counts, number);
  ++counts.cuts;
  if (file.refusal != PictureRefusal::None) {
    ++counts.cutsRefused;
    return;
  }
  if (!seed.picture.isNull() && file.picture == seed.picture) {
    ++counts.cutsWhole;
    return;
  }
  ++counts.cutsUnsound;
  keep("cut_taken", number, seed, cut, std::to_string(cut.size()) + " bytes", counts);
}

// A database that is taken must be one the conversion can use.
bool soundDataBase(const CharDataBase& dataBase) {
  if (dataBase.CharCount < MinCharCount || dataBase.CharCount > CharCapacity) return false;
  if (dataBase.DotsMin > dataBase.DotsMax || dataBase.DotsMin < 0) return false;
  if (dataBase.CharList.size() != static_cast<std::size_t>(dataBase.CharCount)) return false;
  for (int16_t ink : dataBase.CharDots)
    if (ink < dataBase.DotsMin || ink > dataBase.DotsMax) return false;
  return true;
}

void tryDataBase(const Seed& seed, const std::string& bytes, Counts& counts) {
  writeFile("mutant.dat", bytes);
  const std::optional<CharDataBase> dataBase = readCharDataBaseFile("mutant.dat", codePage932());
  ++counts.dataBases;
  if (!dataBase) return;
  ++counts.dataBasesTaken;
  if (!soundDataBase(*dataBase)) {
    ++counts.dataBasesUnsound;
    std::printf("unsound database from %s\n", seed.name.c_str());
  }
}

}  // namespace

// Checks kept cases again: what the program and the oracle make of each file.
int check(int count, char** paths) {
  for (int i = 0; i < count; ++i) {
    const std::string bytes = contentOf(paths[i]);
    const PictureFile file = readPicture(PictureBytes::ofMemory(bytes));
    const fuzz::OracleDecode oracle = fuzz::oracleDecode(bytes);
    std::string where = "-";
    const bool same = file.refusal == PictureRefusal::None && !oracle.picture.isNull() &&
                      fuzz::sameAsOracle(file.picture, oracle, where);
    std::printf("%s: refusal %d, %dx%d; Qt %dx%d; %s at %s", paths[i],
                static_cast<int>(file.refusal), file.picture.width(), file.picture.height(),
                oracle.picture.width(), oracle.picture.height(), same ? "same" : "differs",
                where.c_str());
    const auto comma = where.find(',');
    if (comma != std::string::npos) {
      const int x = std::stoi(where), y = std::stoi(where.substr(comma + 1));
      std::printf(": %08x against Qt's %08x", file.picture.pixel(x, y), oracle.picture.pixel(x, y));
    }
    std::printf("\n");
  }
  return 0;
}

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  // The oracle's complaints about the broken data it is given are expected.
  qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString&) {});
  if (argc > 1 && std::string(argv[1]) == "--check") return check(argc - 2, argv + 2);
  const double seconds = argc > 1 ? std::atof(argv[1]) : 60;
  const unsigned seed = argc > 2 ? static_cast<unsigned>(std::atoi(argv[2])) : 1;
  std::vector<Seed> pictures;
  for (const char* extension : {"*.jpg", "*.JPG", "*.jpeg", "*.bmp", "*.gif", "*.png", "*.tif"})
    for (Seed& s : seeds(extension)) pictures.push_back(std::move(s));
  const std::vector<Seed> dataBases = seeds("*.dat");
  // A file is written for every other case: in memory where the system has a folder there.
  const QString memory = QStringLiteral("/dev/shm");
  QTemporaryDir folder((QDir(memory).exists() ? memory : QDir::tempPath()) +
                       QStringLiteral("/intake_fuzz-XXXXXX"));
  if (pictures.empty() || dataBases.empty() || !folder.isValid() ||
      !QDir::setCurrent(folder.path())) {
    std::fprintf(stderr, "intake_fuzz: no fixtures or no temporary folder\n");
    return 2;
  }
  folder.setAutoRemove(false);  // unsound cases are kept there
  Mutator mutator(seed);
  Counts counts;
  runStart = Clock::now();
  for (int round = 0; millisecondsSince(runStart) < seconds * 1000; ++round) {
    const Seed& picture = pictures[mutator.below(pictures.size())];
    tryPicture(picture, mutator.mutate(picture.bytes), counts, round);
    tryCut(picture, mutator, counts, round);
    const Seed& dataBase = dataBases[mutator.below(dataBases.size())];
    tryDataBase(dataBase, mutator.mutate(dataBase.bytes), counts);
  }
  std::printf(
      "seconds %.0f, seed %u, %zu picture seeds, folder %s\n"
      "pictures %ld: taken %ld (compared %ld, not decoded by Qt %ld, unsound %ld), refused as "
      "no picture %ld, unreadable %ld, too large %ld\n"
      "cuts %ld: refused %ld, same as whole %ld, unsound %ld\n"
      "read as a stream %ld: not as from memory %ld\n"
      "databases %ld: taken %ld, unsound %ld\n"
      "slowest case %.1f ms (%s)\n"
      "first failure after %.2f s\n",
      seconds, seed, pictures.size(), qPrintable(folder.path()), counts.pictures,
      counts.picturesTaken, counts.compared, counts.oracleRefused, counts.unsound,
      counts.unknownKind, counts.unreadable, counts.tooLarge, counts.cuts, counts.cutsRefused,
      counts.cutsWhole, counts.cutsUnsound, counts.streamed, counts.streamDiffers, counts.dataBases,
      counts.dataBasesTaken, counts.dataBasesUnsound, counts.slowestMs, counts.slowest.c_str(),
      counts.firstFailure);
  QDir::setCurrent(QDir::tempPath());
  const bool clean = counts.unsound == 0 && counts.cutsUnsound == 0 && counts.streamDiffers == 0 &&
                     counts.dataBasesUnsound == 0;
  if (clean) folder.remove();
  return clean ? 0 : 1;
}
