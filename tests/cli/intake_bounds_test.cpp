// What the command takes in and leaves behind: cut pictures refused, small files that declare
// huge pictures kept within a bound of memory, standard input read as it comes, a cache that
// cannot be made, and the temporaries of killed runs.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>
#include <zlib.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QtEndian>

#include "platform/files/whole_file.h"
#include "support/convert_process.h"
#include "support/fixtures.h"
#include "support/noise_gif.h"

namespace zenbrio {
namespace {

using namespace zenbrio::test;

constexpr const char* Unreadable = "画像ファイルを読み込めません";
constexpr long MemoryBoundKilobytes = 64 * 1024;

std::string bytesOf(const QString& path) {
  std::string bytes;
  EXPECT_TRUE(readWholeFile(path.toStdString(), bytes)) << path.toStdString();
  return bytes;
}

QString written(const char* name, const std::string& bytes) {
  EXPECT_TRUE(writeWholeFile(name, bytes));
  return QString::fromLatin1(name);
}

std::string bigEndian(uint32_t value) {
  const uint32_t big = qToBigEndian(value);
  return std::string(reinterpret_cast<const char*>(&big), 4);
}

std::string littleEndian(uint32_t value, int size) {
  std::string bytes;
  for (int i = 0; i < size; ++i) bytes += static_cast<char>(value >> (8 * i));
  return bytes;
}

std::string pngChunk(const std::string& kind, const std::string& data) {
  const std::string body = kind + data;
  const auto crc = static_cast<uint32_t>(
      ::crc32(0, reinterpret_cast<const Bytef*>(body.data()), static_cast<uInt>(body.size())));
  return bigEndian(static_cast<uint32_t>(data.size())) + body + bigEndian(crc);
}

const std::string PngSignature("\x89PNG\r\n\x1A\n", 8);

std::string pngHeader(uint32_t side) {
  return pngChunk("IHDR", bigEndian(side) + bigEndian(side) + std::string("\x08\x02\0\0\0", 5));
}

// A real PNG of side x side colour pixels: a row of stripes and a slope, then every row the
// same by the "up" filter, so that the file stays small while every row must be decoded.
QString realPng(const char* name, uint32_t side) {
  std::string first(1 + std::size_t{3} * side, '\0');
  for (uint32_t x = 0; x < side; ++x) {
    first[1 + 3 * x] = static_cast<char>(x * 255 / side);
    first[2 + 3 * x] = static_cast<char>((x / 40) % 2 ? 220 : 30);
    first[3 + 3 * x] = static_cast<char>(255 - x * 255 / side);
  }
  std::string later(first.size(), '\0');
  later[0] = 2;  // up: each byte as the one above
  z_stream zip{};
  EXPECT_EQ(deflateInit(&zip, 1), Z_OK);
  std::string data;
  std::string piece(std::size_t{1} << 16, '\0');
  const auto feed = [&](const std::string& row, int flush) {
    zip.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(row.data()));
    zip.avail_in = static_cast<uInt>(row.size());
    do {
      zip.next_out = reinterpret_cast<Bytef*>(piece.data());
      zip.avail_out = static_cast<uInt>(piece.size());
      deflate(&zip, flush);
      data.append(piece.data(), piece.size() - zip.avail_out);
    } while (zip.avail_out == 0);
  };
  feed(first, Z_NO_FLUSH);
  for (uint32_t y = 1; y < side; ++y) feed(later, y + 1 == side ? Z_FINISH : Z_NO_FLUSH);
  deflateEnd(&zip);
  return written(name,
                 PngSignature + pngHeader(side) + pngChunk("IDAT", data) + pngChunk("IEND", ""));
}

// An eight-bit run-length BMP of side x side whose data is only its end escape: every pixel is
// the first colour of its table, a whole and valid picture.
QString headerOnlyRunLengthBmp(const char* name, uint32_t side) {
  std::string table;
  for (int i = 0; i < 256; ++i) table += littleEndian(static_cast<uint32_t>(i * 0x010101), 4);
  const uint32_t offset = 14 + 40 + static_cast<uint32_t>(table.size());
  const std::string data("\0\1", 2);
  const std::string header = "BM" + littleEndian(offset + 2, 4) + littleEndian(0, 4) +
                             littleEndian(offset, 4) + littleEndian(40, 4) + littleEndian(side, 4) +
                             littleEndian(side, 4) + littleEndian(1, 2) + littleEndian(8, 2) +
                             littleEndian(1, 4) + littleEndian(2, 4) + littleEndian(2835, 4) +
                             littleEndian(2835, 4) + littleEndian(256, 4) + littleEndian(0, 4);
  return written(name, header + table + data);
}

// A JPEG fixture up to the end of its first scan's header, its frame (of the marker given)
// claiming side x side.
QString headerOnlyJpeg(const char* name, const char* of, const char* frameMarker, uint16_t side) {
  std::string bytes = bytesOf(fixture(of));
  const std::size_t scan = bytes.find("\xFF\xDA");
  const std::size_t frame = bytes.find(frameMarker);
  EXPECT_TRUE(scan != std::string::npos && frame != std::string::npos);
  bytes.resize(scan + 2 +
               (static_cast<unsigned char>(bytes[scan + 2]) << 8 |
                static_cast<unsigned char>(bytes[scan + 3])));
  const char sides[] = {static_cast<char>(side >> 8), static_cast<char>(side),
                        static_cast<char>(side >> 8), static_cast<char>(side)};
  bytes.replace(frame + 5, 4, sides, 4);
  return written(name, bytes);
}

std::string refusal(const QString& picture, const char* reason) {
  return "zenbrio-convert: " + picture.toStdString() + ": " + reason + "\n";
}

// Every arithmetic-coded JPEG kind, cut anywhere after the bytes that tell its kind: refused as
// broken, as the same cut of a Huffman-coded JPEG is; whole, converted.
TEST(Intake, CutArithmeticCodedJpegsAreRefused) {
  for (const char* name : {"jpeg_arith.jpg", "jpeg_arith_progressive.jpg"}) {
    const std::string whole = bytesOf(fixture(name));
    ASSERT_EQ(runConvert({"-w", "10", fixture(name)}).exitCode, 0) << name;
    for (const std::size_t size :
         {std::size_t{8}, std::size_t{300}, whole.size() / 2, whole.size() - 2, whole.size() - 1}) {
      const QString cut = written("cut.jpg", whole.substr(0, size));
      const ConvertRun run = runConvert({"-w", "10", cut});
      EXPECT_EQ(run.exitCode, 1) << name << " cut to " << size;
      EXPECT_EQ(text(run.err), refusal(cut, Unreadable)) << name << " cut to " << size;
      EXPECT_EQ(text(run.out), "") << name << " cut to " << size;
    }
  }
  const QString header = headerOnlyJpeg("header.jpg", "jpeg_arith.jpg", "\xFF\xC9", 16000);
  EXPECT_EQ(text(runConvert({"-w", "10", header}).err), refusal(header, Unreadable));
}

// Small files declaring 16000 x 16000 pixels, and a real picture of that size, in both fits at
// ten characters, where a cell line is largest: each converts or is refused within the bound.
TEST(Intake, HugePicturesStayWithinTheMemoryBound) {
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
  GTEST_SKIP() << "the sanitizer's own memory hides the command's";
#endif
  const struct {
    QString picture;
    bool converts;
  } cases[] = {
      {headerOnlyRunLengthBmp("runs.bmp", 16000), true},
      {written("header.png", PngSignature + pngHeader(16000) + pngChunk("IEND", "")), false},
      {headerOnlyJpeg("header.jpg", "jpeg_arith.jpg", "\xFF\xC9", 16000), false},
      // A multi-scan file would hold the coefficients of every block it declares.
      {headerOnlyJpeg("progressive.jpg", "jpeg_progressive.jpg", "\xFF\xC2", 8000), false},
      {realPng("real.png", 16000), true},
  };
  for (const auto& c : cases)
    for (const char* fit : {"standard", "shape"}) {
      SCOPED_TRACE(c.picture.toStdString() + " " + fit);
      long peak = 0;
      const ConvertRun run = runConvertMeasured({"-q", "--fit", fit, "-w", "10", c.picture}, peak);
      EXPECT_EQ(run.exitCode, c.converts ? 0 : 1) << text(run.err);
      EXPECT_EQ(run.out.isEmpty(), !c.converts);
      EXPECT_GT(peak, 0);
      EXPECT_LE(peak, MemoryBoundKilobytes);
    }
}

TEST(Intake, StandardInputIsToldByItsFirstBytesAndDecodedAsItComes) {
  const QStringList runs = {"-d", fixture("runs_of_31.dat"), "-w", "10"};
  // Told before a database is even built for it.
  long peak = 0;
  const ConvertRun zeros = runConvertMeasured({"-"}, peak, {}, "/dev/zero");
  EXPECT_EQ(zeros.exitCode, 1);
  EXPECT_EQ(text(zeros.err), "zenbrio-convert: -: 対応していない画像形式です\n");
#if !defined(__SANITIZE_ADDRESS__) && !defined(__SANITIZE_THREAD__)
  EXPECT_LE(peak, 16 * 1024);
#endif
  EXPECT_FALSE(QFileInfo::exists(QStringLiteral("cache/zenbrio/CharDataBase/＊＊＊＊＊＊＊.dat")));
  // Named twice, it is read once and converted twice.
  const ConvertRun twice = runConvert(runs + QStringList{"-", "-"}, {}, fixture("cat.jpg"));
  const ConvertRun once = runConvert(runs + QStringList{fixture("cat.jpg")});
  EXPECT_EQ(twice.out, once.out + "\n" + once.out);
}

// The same run through standard input as with the file named.
void expectPipedAsFile(const QStringList& runs, const QString& path) {
  SCOPED_TRACE(path.toStdString());
  const ConvertRun file = runConvert(runs + QStringList{path});
  const ConvertRun piped = runConvert(runs + QStringList{"-"}, {}, path);
  EXPECT_EQ(piped.exitCode, file.exitCode);
  EXPECT_EQ(piped.out, file.out);
  std::string told = text(file.err);
  if (const auto at = told.find(path.toStdString()); at != std::string::npos)
    told.replace(at, static_cast<std::size_t>(path.toUtf8().size()), "-");
  EXPECT_EQ(text(piped.err), told);
}

// Every kind of picture read as it comes through standard input: each fixture, and cuts of
// those whose decoders read the stream once (in the frame's data, at its end, just before the
// last bytes), give the file's text, or the file's refusal.
TEST(Intake, StandardInputGivesWhatTheFileGives) {
  // A copy, as the shape fit keeps its glyphs' layouts beside the database.
  const QString dataBase =
      QDir::current().absoluteFilePath(written("runs.dat", bytesOf(fixture("runs_of_31.dat"))));
  // Pictures, and files of other kinds named as pictures; a video is read from its file only.
  const QStringList names =
      QDir(QStringLiteral(ZENBRIO_FIXTURES))
          .entryList({"*.bmp", "*.gif", "*.jpg", "*.JPG", "*.jpeg", "*.png", "*.tif"}, QDir::Files);
  for (const char* fit : {"standard", "shape"})
    for (const QString& name : names)
      expectPipedAsFile({"-d", dataBase, "--fit", fit, "-w", "10"}, fixturePath(name));
  // A frame far off its screen makes the picture too large, but the data is cut first.
  const std::string farFrame = std::string("GIF89a\x80\x3E\x80\x3E\0\0\0", 13) + "\x2C" +
                               littleEndian(0xFFFF, 2) + littleEndian(0xFFFF, 2) +
                               littleEndian(1, 2) + littleEndian(1, 2) +
                               std::string("\0\x02\x02D", 4);
  expectPipedAsFile({"-d", dataBase, "-w", "10"},
                    QDir::current().absoluteFilePath(written("far_frame.gif", farFrame)));
  for (const char* name : {"png_rgb.png", "png_palette_alpha.png", "gif_plain.gif",
                           "gif_interlaced.gif", "gif_offset_frame.gif", "animated.gif"}) {
    const std::string whole = bytesOf(fixture(name));
    for (const std::size_t keep : {whole.size() / 2, whole.size() - 12, whole.size() - 1}) {
      const std::string cutName = "cut_" + std::to_string(keep) + "_" + name;
      expectPipedAsFile(
          {"-d", fixture("runs_of_31.dat"), "-w", "10"},
          QDir::current().absoluteFilePath(written(cutName.c_str(), whole.substr(0, keep))));
    }
  }
}
// A large picture through standard input peaks near the memory of its file: neither its bytes
// nor its pixels are held whole.
TEST(Intake, ALargePictureThroughStandardInputTakesAboutTheMemoryOfItsFile) {
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
  GTEST_SKIP() << "the sanitizer's own memory hides the command's";
#endif
  QImage noise(2000, 2000, QImage::Format_RGB32);
  uint32_t value = 1;
  for (int y = 0; y < noise.height(); ++y)
    for (int x = 0; x < noise.width(); ++x)
      noise.setPixel(x, y, value = value * 1664525u + 1013904223u);
  ASSERT_TRUE(noise.save(QStringLiteral("noise.png"), nullptr, 100));
  ASSERT_TRUE(noise.save(QStringLiteral("noise.jpg"), nullptr, 100));
  writeNoiseGif("noise.gif", 3000, false);
  writeNoiseGif("interlaced.gif", 3000, true);
  for (const char* name : {"noise.png", "noise.jpg", "noise.gif", "interlaced.gif"}) {
    SCOPED_TRACE(name);
    // A database given, so that neither run builds one.
    const QStringList runs = {"-q", "-d", fixture("runs_of_31.dat"), "-w", "40"};
    long filePeak = 0, pipePeak = 0;
    const ConvertRun file =
        runConvertMeasured(runs + QStringList{QString::fromLatin1(name)}, filePeak);
    const ConvertRun piped =
        runConvertMeasured(runs + QStringList{"-"}, pipePeak, {}, QString::fromLatin1(name));
    ASSERT_EQ(file.exitCode, 0);
    EXPECT_EQ(piped.out, file.out);
    // The file is larger than half the peak: holding it would show.
    EXPECT_GT(QFileInfo(QString::fromLatin1(name)).size(), 6 << 20);
    EXPECT_LE(pipePeak, filePeak * 3 / 2) << "the file took " << filePeak << " KiB";
  }
}

// A cache folder that cannot be made (under a file, or under a home that is not there) costs only
// the keeping of the database: it is built for the run, told once, and the text is the same.
TEST(Intake, ACacheThatCannotBeMadeStillConverts) {
  const ConvertRun kept = runConvert({"-w", "10", fixture("cat.jpg")});
  ASSERT_EQ(kept.exitCode, 0);
  ASSERT_TRUE(writeWholeFile("afile", "x"));
  QProcessEnvironment underAFile;
  underAFile.insert(QStringLiteral("XDG_CACHE_HOME"), QDir::current().absoluteFilePath("afile"));
  QProcessEnvironment noHome;
  noHome.insert(QStringLiteral("XDG_CACHE_HOME"), QString());
  noHome.insert(QStringLiteral("HOME"), QDir::current().absoluteFilePath("gone"));
  const struct {
    QProcessEnvironment environment;
    std::string dataBase;
  } cases[] = {
      {underAFile, "afile/zenbrio/CharDataBase/＊＊＊＊＊＊＊.dat"},
      {noHome, "gone/.cache/zenbrio/CharDataBase/＊＊＊＊＊＊＊.dat"},
  };
  for (const auto& c : cases)
    for (const char* fit : {"standard", "shape"}) {
      SCOPED_TRACE(c.dataBase + " " + fit);
      const ConvertRun run =
          runConvert({"--fit", fit, "-w", "10", fixture("cat.jpg")}, c.environment);
      EXPECT_EQ(run.exitCode, 0);
      EXPECT_EQ(run.out, runConvert({"--fit", fit, "-w", "10", fixture("cat.jpg")}).out);
      EXPECT_EQ(text(run.err), "zenbrio-convert: " + QDir::current().absolutePath().toStdString() +
                                   "/" + c.dataBase +
                                   ": 文字種類データベースファイルを保存できません\n");
    }
  EXPECT_FALSE(QFileInfo::exists(QStringLiteral("gone")));
}

// The id of a process that has ended.
pid_t endedProcess() {
  const pid_t child = ::fork();
  if (child == 0) ::_exit(0);
  ::waitpid(child, nullptr, 0);
  return child;
}

// A run into a folder removes the temporaries that ended processes left there, and only those.
TEST(Intake, ARunRemovesTheTemporariesOfEndedProcesses) {
  ASSERT_TRUE(QDir().mkdir(QStringLiteral("out")));
  const std::string ended = std::to_string(endedProcess());
  const std::string running = std::to_string(::getpid());
  const std::vector<std::string> left = {"out/.cat.txt." + ended + "-0.part",
                                         "out/.other.txt." + ended + "-17.part"};
  const std::vector<std::string> kept = {"out/.cat.txt." + running + "-0.part", "out/.notes.part",
                                         "out/.cat.txt.12345678.part",
                                         "out/cat.txt." + ended + "-0.part"};
  for (const std::string& path : left) ASSERT_TRUE(writeWholeFile(path, "half"));
  for (const std::string& path : kept) ASSERT_TRUE(writeWholeFile(path, "half"));
  ASSERT_EQ(runConvert({"-w", "10", "-o", "out", fixture("cat.jpg")}).exitCode, 0);
  for (const std::string& path : left)
    EXPECT_FALSE(QFileInfo::exists(QString::fromStdString(path))) << path;
  for (const std::string& path : kept)
    EXPECT_TRUE(QFileInfo::exists(QString::fromStdString(path))) << path;
  EXPECT_TRUE(QFileInfo::exists(QStringLiteral("out/cat.txt")));
}

}  // namespace
}  // namespace zenbrio
