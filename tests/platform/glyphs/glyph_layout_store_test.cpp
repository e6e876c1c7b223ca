#include "platform/glyphs/glyph_layout_store.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "core/database/database_builder.h"
#include "core/database/database_file.h"
#include "platform/files/whole_file.h"
#include "platform/glyphs/shape_axes_file.h"
#include "platform/iconv_code_page_932.h"

namespace zenbrio {
namespace {

const std::string DataBasePath = "CharDataBase/＊＊＊＊＊＊＊.dat";
const std::string KeptPath = "CharDataBase/.＊＊＊＊＊＊＊.dat.layouts";

// Ink counts rise by 10 from `firstInk`: 200 gives 200, 210 and so on up to 300 for the eleventh
// character. This order makes the first entry the minimum and the last the maximum.
CharDataBase smallDataBase(int16_t firstInk) {
  CharDataBase dataBase;
  for (const char* c : {"亜", "唖", "娃", "阿", "哀", "愛", "挨", "姶", "逢", "葵", "茜"}) {
    dataBase.CharList.push_back(c);
    dataBase.CharDots.push_back(static_cast<int16_t>(firstInk + 10 * dataBase.CharDots.size()));
  }
  dataBase.CharCount = 11;
  dataBase.DotsMin = dataBase.CharDots.front();
  dataBase.DotsMax = dataBase.CharDots.back();
  return dataBase;
}

// Layouts whose every share tells which measurement made them.
GlyphLayouts layoutsOf(const CharDataBase& dataBase, int measurement) {
  std::vector<uint32_t> pixels(GlyphSide * GlyphSide, ~0u);
  GlyphLayouts layouts;
  // The characters share one set of pixels, blackened from the left of the top row: with a
  // measurement of 2, each character has two black pixels.
  for (const std::string& c : dataBase.CharList) {
    for (int x = 0; x < measurement; ++x) pixels[static_cast<std::size_t>(x)] = 0xff000000u;
    layouts.add(c, {GlyphSide, GlyphSide, GlyphSide, pixels.data()});
  }
  return layouts;
}

// The ways a run comes to its layouts: checked when asked for, or read ahead while the database
// is read, with or without the identity of the bytes the database was read from.
enum class Way { Now, Ahead, AheadReadFrom };

std::string wayName(const ::testing::TestParamInfo<Way>& info) {
  const char* names[] = {"Now", "Ahead", "AheadReadFrom"};
  return names[static_cast<int>(info.param)];
}

class KeptLayoutsTest : public ::testing::TestWithParam<Way> {
 protected:
  void SetUp() override {
    std::filesystem::create_directory("CharDataBase");
    saveDataBase(dataBase_);
    writeFont("a font");
  }
  // Changes the file and the copy in memory together; a test that wants them to differ assigns
  // dataBase_ alone.
  void saveDataBase(const CharDataBase& dataBase) {
    dataBase_ = dataBase;
    ASSERT_TRUE(writeWholeFile(DataBasePath, *charDataBaseBytes(dataBase, codePage932())));
  }
  void writeFont(const std::string& bytes) { std::ofstream("font.ttf") << bytes; }

  GlyphLayouts layouts() {
    const std::function<std::optional<MeasuredLayouts>()> measure =
        [this]() -> std::optional<MeasuredLayouts> {
      ++measured_;
      return MeasuredLayouts{layoutsOf(dataBase_, alike_ ? 1 : measured_), fontPath_};
    };
    std::optional<GlyphLayouts> layouts;
    if (GetParam() == Way::Now) {
      layouts = keptGlyphLayouts(dataBase_, DataBasePath, measure);
    } else {
      KeptLayoutsAhead ahead(DataBasePath);
      layouts = keptGlyphLayouts(dataBase_, ahead, readFrom(), measure);
    }
    EXPECT_TRUE(layouts);
    return layouts ? std::move(*layouts) : GlyphLayouts();
  }

  // As a run that read the database in hand from its file knows it.
  std::optional<FileIdentity> readFrom() const {
    std::string bytes;
    if (GetParam() != Way::AheadReadFrom || !readWholeFile(DataBasePath, bytes)) return {};
    const std::optional<CharDataBase> inFile = parseCharDataBase(bytes, codePage932());
    if (!inFile || inFile->CharDots != dataBase_.CharDots) return {};
    return FileIdentity{.size = bytes.size(), .stamp = contentHash(bytes)};
  }

  // The first share of the layouts obtained, which says which measurement they came from.
  int obtain() {
    const GlyphLayouts obtained = layouts();
    EXPECT_EQ(obtained.characters(), dataBase_.CharList);
    return static_cast<int>(std::lround(*obtained.of(1, 0) * GlyphSide * GlyphSide));
  }

  CharDataBase dataBase_ = smallDataBase(200);
  std::string fontPath_ = std::filesystem::absolute("font.ttf").string();
  int measured_ = 0;
  bool alike_ = false;  // every measurement gives the same layouts
};

TEST_P(KeptLayoutsTest, MissingLayoutsAreMeasuredOnceAndThenRead) {
  EXPECT_EQ(obtain(), 1);
  EXPECT_TRUE(std::filesystem::is_regular_file(KeptPath));
  EXPECT_EQ(obtain(), 1);
  EXPECT_EQ(measured_, 1);
}

TEST_P(KeptLayoutsTest, DamagedLayoutsAreMeasuredAgainAndRewritten) {
  obtain();
  std::string bytes;
  ASSERT_TRUE(readWholeFile(KeptPath, bytes));
  bytes[bytes.size() - 3] ^= 4;
  ASSERT_TRUE(writeWholeFile(KeptPath, bytes));
  EXPECT_EQ(obtain(), 2);
  EXPECT_EQ(obtain(), 2);
  EXPECT_EQ(measured_, 2);
}

// The version follows the eight bytes of the magic, outside what the hash covers; a file of any
// other version than this program's, an older one included, is measured again.
TEST_P(KeptLayoutsTest, LayoutsOfAnotherVersionAreMeasuredAgain) {
  int expected = obtain();
  for (const uint32_t version : {0u, 2u, 0xFFFFFFFFu}) {
    SCOPED_TRACE(version);
    std::string bytes;
    ASSERT_TRUE(readWholeFile(KeptPath, bytes));
    ASSERT_GT(bytes.size(), 12u);
    for (int i = 0; i < 4; ++i) bytes[8 + i] = static_cast<char>((version >> (8 * i)) & 0xff);
    ASSERT_TRUE(writeWholeFile(KeptPath, bytes));
    EXPECT_EQ(obtain(), ++expected);
    EXPECT_EQ(obtain(), expected);  // and kept in this version
  }
}

TEST_P(KeptLayoutsTest, AChangedDataBaseOrFontFileMakesThemStale) {
  obtain();
  saveDataBase(smallDataBase(300));  // the same characters, other ink
  EXPECT_EQ(obtain(), 2);
  writeFont("another font");
  EXPECT_EQ(obtain(), 3);
  std::filesystem::remove("font.ttf");
  EXPECT_EQ(obtain(), 4);
  EXPECT_EQ(obtain(), 5);
}

TEST_P(KeptLayoutsTest, NothingIsKeptForADataBaseNotInItsFile) {
  dataBase_ = smallDataBase(300);  // the file still holds the old one
  obtain();
  obtain();
  EXPECT_EQ(measured_, 2);
  EXPECT_FALSE(std::filesystem::exists(KeptPath));
  fontPath_.clear();  // nor for glyphs drawn in a font of no known file
  dataBase_ = smallDataBase(200);
  obtain();
  EXPECT_FALSE(std::filesystem::exists(KeptPath));
}

// A run that builds its database reads ahead before the file is there; the layouts measured
// are kept under the file it saved.
TEST_P(KeptLayoutsTest, LayoutsOfADataBaseSavedAfterReadingAheadAreKept) {
  std::filesystem::remove(DataBasePath);
  KeptLayoutsAhead ahead(DataBasePath);
  saveDataBase(dataBase_);
  const auto measure = [this]() -> std::optional<MeasuredLayouts> {
    ++measured_;
    return MeasuredLayouts{layoutsOf(dataBase_, measured_), fontPath_};
  };
  EXPECT_TRUE(keptGlyphLayouts(dataBase_, ahead, std::nullopt, measure));
  EXPECT_EQ(obtain(), 1);
  EXPECT_EQ(measured_, 1);
}

INSTANTIATE_TEST_SUITE_P(Ways, KeptLayoutsTest,
                         ::testing::Values(Way::Now, Way::Ahead, Way::AheadReadFrom), wayName);

const std::string AxesPath = "CharDataBase/.＊＊＊＊＊＊＊.dat.shapes";

class KeptAxesTest : public KeptLayoutsTest {
 protected:
  // Asks a fresh copy of the layouts, as the next run would get them, for the axes of one key:
  // whether they were measured now.
  bool measuredNow() {
    const ShapeAxes axes{.key = {.weights = {1}, .blur = {1}, .pair = 0}, .dims = 1, .turn = {2}};
    bool measured = false;
    EXPECT_EQ(*layouts().shapeAxes().axes(axes.key,
                                          [&] {
                                            measured = true;
                                            return axes;
                                          }),
              axes);
    return measured;
  }
};

TEST_P(KeptAxesTest, AxesAreKeptBesideTheLayoutsAndRebuiltWhenUnsound) {
  EXPECT_TRUE(measuredNow());
  std::string kept;
  ASSERT_TRUE(readWholeFile(AxesPath, kept));
  EXPECT_FALSE(measuredNow());
  const struct {
    const char* what;
    std::function<void()> before;
    bool sameLayouts = true;
  } cases[] = {
      {"damaged",
       [&] {
         std::string bytes = kept;
         bytes[bytes.size() - 2] ^= 8;
         ASSERT_TRUE(writeWholeFile(AxesPath, bytes));
       }},
      {"truncated", [&] { ASSERT_TRUE(writeWholeFile(AxesPath, kept.substr(0, 40))); }},
      {"empty", [&] { ASSERT_TRUE(writeWholeFile(AxesPath, "")); }},
      {"of another version",
       [&] {
         std::string bytes = kept;
         bytes[8] = 9;
         ASSERT_TRUE(writeWholeFile(AxesPath, bytes));
       }},
      {"missing", [] { std::filesystem::remove(AxesPath); }},
      // A changed database is measured again into other layouts.
      {"stale", [&] { saveDataBase(smallDataBase(300)); }, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    c.before();
    EXPECT_TRUE(measuredNow());
    EXPECT_FALSE(measuredNow());
    std::string rewritten;
    ASSERT_TRUE(readWholeFile(AxesPath, rewritten));
    EXPECT_EQ(rewritten == kept, c.sameLayouts);
  }
}

// The axes follow the layouts' content, not their file: layouts measured again alike keep them.
TEST_P(KeptAxesTest, LayoutsMeasuredAgainAlikeKeepTheirAxes) {
  EXPECT_TRUE(measuredNow());
  std::filesystem::remove(KeptPath);
  alike_ = true;
  EXPECT_FALSE(measuredNow());
  EXPECT_EQ(measured_, 2);
}

TEST_P(KeptAxesTest, AxesThatCannotBeKeptAreMeasuredEachRun) {
  std::filesystem::create_directory(AxesPath);
  EXPECT_TRUE(measuredNow());
  EXPECT_TRUE(measuredNow());
  EXPECT_TRUE(std::filesystem::is_directory(AxesPath));
  fontPath_.clear();  // layouts that cannot be kept, measured alike, keep their axes all the same
  alike_ = true;
  std::filesystem::remove(AxesPath);
  std::filesystem::remove(KeptPath);
  EXPECT_TRUE(measuredNow());
  EXPECT_FALSE(measuredNow());
  EXPECT_FALSE(std::filesystem::exists(KeptPath));
}

INSTANTIATE_TEST_SUITE_P(Ways, KeptAxesTest,
                         ::testing::Values(Way::Now, Way::Ahead, Way::AheadReadFrom), wayName);

TEST(KeptLayouts, NothingWhenTheyCannotBeMeasured) {
  EXPECT_FALSE(keptGlyphLayouts(smallDataBase(200), "none.dat", [] { return std::nullopt; }));
}

}  // namespace
}  // namespace zenbrio
