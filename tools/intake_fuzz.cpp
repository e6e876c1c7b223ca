// Mutation fuzzing of what reads outside files: pictures through the window's intake and
// database files through their reader, for a given number of seconds. Every mutant must be
// refused or give a sound result; every cut of a whole picture before the end of its data must
// be refused. Build with -DZENBRIO_SANITIZE=ON to catch memory faults as well.
//   intake_fuzz [seconds=60] [seed=1]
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
#include "core/picture/picture_completeness.h"
#include "platform/files/database_files.h"
#include "platform/iconv_code_page_932.h"
#include "platform/picture/picture_decoder.h"

namespace {

using namespace zenbrio;
using Clock = std::chrono::steady_clock;

struct Seed {
  std::string name;
  std::string bytes;
  // Bytes at the end that a cut may lose without losing picture data: a JPEG's end marker,
  // what follows the first picture of a BMP or GIF.
  std::size_t spareTail;
};

std::string contentOf(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void writeFile(const std::string& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

std::size_t afterFirstPicture(const std::string& bytes) {
  const ReadAt read = [&bytes](uint64_t offset, unsigned char* to, std::size_t count) {
    const std::size_t got = offset >= bytes.size() ? 0 : std::min(count, bytes.size() - offset);
    std::copy_n(bytes.data() + offset, got, to);
    return got;
  };
  return bytes.size() - static_cast<std::size_t>(pictureLayout(bytes.size(), read).end);
}

std::vector<Seed> seeds(const char* extension, std::size_t jpegTail) {
  std::vector<Seed> found;
  const QStringList names =
      QDir(QStringLiteral(ZENBRIO_FIXTURES)).entryList({QString::fromLatin1(extension)});
  for (const QString& name : names) {
    if (name.contains(QStringLiteral("cut")) || name.contains(QStringLiteral("truncated")) ||
        name.contains(QStringLiteral("damaged")) || name.startsWith(QStringLiteral("not")))
      continue;
    const std::string path = QStringLiteral(ZENBRIO_FIXTURES "/%1").arg(name).toStdString();
    std::string bytes = contentOf(path);
    const std::size_t tail = jpegTail ? jpegTail : afterFirstPicture(bytes);
    found.push_back({name.toStdString(), std::move(bytes), tail});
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
  long pictures = 0, picturesTaken = 0, unreadable = 0, tooLarge = 0, unsound = 0;
  long cuts = 0, cutsRefused = 0, cutsTaken = 0;
  long dataBases = 0, dataBasesTaken = 0, dataBasesUnsound = 0;
  double slowestMs = 0;
  std::string slowest;
};

double millisecondsSince(Clock::time_point start) {
  return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

PictureFile readTimed(const std::string& path, const std::string& what, Counts& counts) {
  const auto start = Clock::now();
  PictureFile file = readPictureFile(QString::fromStdString(path));
  const double ms = millisecondsSince(start);
  if (ms > counts.slowestMs) {
    counts.slowestMs = ms;
    counts.slowest = what;
  }
  return file;
}

void tryPicture(const Seed& seed, const std::string& bytes, Counts& counts, int number) {
  writeFile("mutant.pic", bytes);
  const PictureFile file = readTimed("mutant.pic", seed.name, counts);
  ++counts.pictures;
  if (file.refusal == PictureRefusal::Unreadable) ++counts.unreadable;
  if (file.refusal == PictureRefusal::TooLarge) ++counts.tooLarge;
  if (file.refusal != PictureRefusal::None) return;
  ++counts.picturesTaken;
  const bool sound = !file.picture.isNull() && file.picture.format() == QImage::Format_RGB32 &&
                     !pictureTooLarge(file.picture.width(), file.picture.height());
  if (!sound) {
    ++counts.unsound;
    writeFile("unsound_" + std::to_string(number) + "_" + seed.name, bytes);
  }
}

void tryCut(const Seed& seed, Mutator& mutator, Counts& counts) {
  if (seed.bytes.size() <= seed.spareTail + 1) return;
  const std::size_t length = 1 + mutator.below(seed.bytes.size() - seed.spareTail - 1);
  writeFile("cut.pic", seed.bytes.substr(0, length));
  const PictureFile file = readTimed("cut.pic", seed.name + " cut", counts);
  ++counts.cuts;
  if (file.refusal != PictureRefusal::None) {
    ++counts.cutsRefused;
    return;
  }
  ++counts.cutsTaken;
  std::printf("taken although cut: %s at %zu of %zu\n", seed.name.c_str(), length,
              seed.bytes.size());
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

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  setUpPictureDecoding();
  const double seconds = argc > 1 ? std::atof(argv[1]) : 60;
  const unsigned seed = argc > 2 ? static_cast<unsigned>(std::atoi(argv[2])) : 1;
  std::vector<Seed> pictures = seeds("*.jpg", 2);
  for (Seed& s : seeds("*.JPG", 2)) pictures.push_back(std::move(s));
  for (Seed& s : seeds("*.bmp", 0)) pictures.push_back(std::move(s));
  for (Seed& s : seeds("*.gif", 0)) pictures.push_back(std::move(s));
  const std::vector<Seed> dataBases = seeds("*.dat", 0);
  QTemporaryDir folder;
  if (pictures.empty() || dataBases.empty() || !folder.isValid() ||
      !QDir::setCurrent(folder.path())) {
    std::fprintf(stderr, "intake_fuzz: no fixtures or no temporary folder\n");
    return 2;
  }
  folder.setAutoRemove(false);  // unsound mutants are kept there
  Mutator mutator(seed);
  Counts counts;
  const auto start = Clock::now();
  for (int round = 0; millisecondsSince(start) < seconds * 1000; ++round) {
    const Seed& picture = pictures[mutator.below(pictures.size())];
    tryPicture(picture, mutator.mutate(picture.bytes), counts, round);
    tryCut(picture, mutator, counts);
    const Seed& dataBase = dataBases[mutator.below(dataBases.size())];
    tryDataBase(dataBase, mutator.mutate(dataBase.bytes), counts);
  }
  std::printf(
      "seconds %.0f, seed %u, folder %s\n"
      "pictures %ld: taken %ld, unreadable %ld, too large %ld, unsound %ld\n"
      "cuts %ld: refused %ld, taken %ld\n"
      "databases %ld: taken %ld, unsound %ld\n"
      "slowest case %.1f ms (%s)\n",
      seconds, seed, qPrintable(folder.path()), counts.pictures, counts.picturesTaken,
      counts.unreadable, counts.tooLarge, counts.unsound, counts.cuts, counts.cutsRefused,
      counts.cutsTaken, counts.dataBases, counts.dataBasesTaken, counts.dataBasesUnsound,
      counts.slowestMs, counts.slowest.c_str());
  QDir::setCurrent(QDir::tempPath());
  const bool clean = counts.unsound == 0 && counts.cutsTaken == 0 && counts.dataBasesUnsound == 0;
  if (clean) folder.remove();
  return clean ? 0 : 1;
}
