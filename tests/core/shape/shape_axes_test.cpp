/*
 * Checks the shape axes from their bytes up to a whole conversion: that they read back as written,
 * that damaged or stale bytes are refused, and that the store measures a key only when it holds no
 * axes for it. The store tests count calls to the measuring function and to a place in memory, so
 * a needless measurement, read or write shows as a wrong number. The last test converts one
 * picture with measured axes and again with kept ones, and expects the same text.
 */
#include "core/shape/shape_axes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstring>
#include <functional>
#include <limits>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "core/conversion/convert.h"
#include "core/database/database_builder.h"
#include "core/shape/byte_fields.h"
#include "core/shape/glyph_layout_bytes.h"
#include "core/shape/shape_axes_bytes.h"

namespace zenbrio {
namespace {

// Axes of `side` x `side` blocks whose every real differs, so that any one read back wrong
// shows.
ShapeAxes axesOf(int side, int dims, double pair) {
  // The weights hold one real for each block and the turn holds dims for each block: at side 5
  // with 25 dims, 25 weights and 625 turn values.
  ShapeAxes axes{
      .key = {.weights = {}, .blur = {0.25f, 0.5f, 0.25f}, .pair = pair}, .dims = dims, .turn = {}};
  for (int b = 0; b < side * side; ++b) axes.key.weights.push_back(1.0 / (b + 3));
  for (int t = 0; t < side * side * dims; ++t) axes.turn.push_back(std::sin(float(t)) / 3);
  return axes;
}

// The sizes run from the most blocks, 11 x 11, down to a single one, and the second has as many
// dims as blocks, the most that are accepted. Each pair is 14 over the number of blocks, as 14 /
// 25 = 0.56.
const std::vector<ShapeAxes> Kept = {axesOf(11, 32, 14.0 / 121), axesOf(5, 25, 0.56),
                                     axesOf(1, 1, 14)};
constexpr uint64_t LayoutsHash = 0x0123456789ABCDEFu;
// Where the axes begin: after magic, version, layouts hash, count and hash.
constexpr std::size_t BodyStart = 8 + 4 + 8 + 4 + 8;

// Called after a change to the body, so that the hash agrees and the refusal has to come from the
// fields themselves.
void setHash(std::string& bytes) {
  const uint64_t hash = contentHash(std::string_view(bytes).substr(BodyStart));
  std::memcpy(bytes.data() + BodyStart - 8, &hash, 8);
}

TEST(ShapeAxesBytes, ReadBackAreTheVeryAxesWritten) {
  const std::optional<std::vector<ShapeAxes>> read =
      parseShapeAxes(shapeAxesBytes(Kept, LayoutsHash), LayoutsHash);
  ASSERT_TRUE(read);
  EXPECT_EQ(*read, Kept);  // the reals compared as floats: equal bits for these
  ASSERT_EQ(read->size(), Kept.size());
  EXPECT_EQ(std::memcmp(read->front().turn.data(), Kept.front().turn.data(),
                        sizeof(float) * Kept.front().turn.size()),
            0);
  // No axes at all is a valid file: it reads back as an empty list, not as a refusal.
  EXPECT_EQ(parseShapeAxes(shapeAxesBytes({}, LayoutsHash), LayoutsHash), std::vector<ShapeAxes>());
}

TEST(ShapeAxesBytes, DamagedStaleOrForeignFilesAreRefused) {
  const std::string good = shapeAxesBytes(Kept, LayoutsHash);
  // The first axes' fields: blocks, blur weights, axes, pair, then the reals.
  constexpr std::size_t Blocks = BodyStart, Blur = Blocks + 4, Dims = Blur + 4, Pair = Dims + 4;
  constexpr std::size_t FirstWeight = Pair + 8;
  // Overwrites one 4-byte field of the first axes and makes the hash fit again.
  const auto number = [](std::string& b, std::size_t at, uint32_t value) {
    std::memcpy(b.data() + at, &value, 4);
    setHash(b);
  };
  // The header is outside the hash, so its cases need no setHash: the count at byte 20 is told
  // wrong by the limit or by the bytes left over. In the body, 144 blocks are 12 x 12, one side
  // too many, 120 are no square, and a blur of 4 weights has no middle one. 0x7FFFFFFF is odd, so
  // the rule about the centre does not catch it.
  const struct {
    const char* what;
    std::function<void(std::string&)> damage;
  } cases[] = {
      {"empty", [](std::string& b) { b.clear(); }},
      {"magic", [](std::string& b) { b[0] = 'X'; }},
      {"version", [](std::string& b) { b[8] = 2; }},
      {"of other layouts", [](std::string& b) { b[12] ^= 1; }},
      {"more than are ever kept", [](std::string& b) { b[20] = MaxKeptAxes + 1; }},
      {"one fewer than it holds", [](std::string& b) { b[20] = 2; }},
      {"a real changed", [](std::string& b) { b[b.size() / 2] ^= 1; }},
      {"ends a byte early", [](std::string& b) { b.pop_back(); }},
      {"ends an axes early", [](std::string& b) { b.resize(b.size() - 4), setHash(b); }},
      {"goes on a byte", [](std::string& b) { b.push_back(0), setHash(b); }},
      // The hash made to fit: only the fields themselves can tell.
      {"blocks no cell is laid out in", [&](std::string& b) { number(b, Blocks, 144); }},
      {"blocks of no square", [&](std::string& b) { number(b, Blocks, 120); }},
      {"a blur of no centre", [&](std::string& b) { number(b, Blur, 4); }},
      {"more axes than blocks", [&](std::string& b) { number(b, Dims, 122); }},
      {"no axes", [&](std::string& b) { number(b, Dims, 0); }},
      {"counts past the file's end", [&](std::string& b) { number(b, Blur, 0x7FFFFFFFu); }},
      {"a weight not a number",
       [](std::string& b) {
         const double nan = std::numeric_limits<double>::quiet_NaN();
         std::memcpy(b.data() + FirstWeight, &nan, 8);
         setHash(b);
       }},
      {"an infinite pair",
       [](std::string& b) {
         const double infinite = std::numeric_limits<double>::infinity();
         std::memcpy(b.data() + Pair, &infinite, 8);
         setHash(b);
       }},
  };
  for (const auto& c : cases) {
    std::string bytes = good;
    c.damage(bytes);
    EXPECT_FALSE(parseShapeAxes(bytes, LayoutsHash)) << c.what;
  }
}

// A store whose place is a string in memory, counting what it is asked.
struct Place {
  std::string bytes;
  int reads = 0, writes = 0;
  // The functions returned hold a pointer to this object, so it must stay where it is for as long
  // as a store uses them.
  ShapeAxesStore::Place of(uint64_t hash) {
    return {.read =
                [this, hash] {
                  ++reads;
                  // Bytes that are empty or of another hash are refused by the parser and count
                  // here as nothing kept.
                  return parseShapeAxes(bytes, hash).value_or(std::vector<ShapeAxes>());
                },
            .write =
                [this, hash](const std::vector<ShapeAxes>& all) {
                  ++writes;
                  // Each write replaces the whole string, so the list given must hold all the axes
                  // to keep, not just the new ones.
                  bytes = shapeAxesBytes(all, hash);
                }};
  }
};

TEST(ShapeAxesStore, EachKeyIsMeasuredOnceAndKeptInItsPlace) {
  Place place;
  int measured = 0;
  const auto measure = [&](const ShapeAxes& axes) {
    return [&] {
      ++measured;
      return axes;
    };
  };
  {
    ShapeAxesStore store;
    store.keepIn(place.of(LayoutsHash));
    EXPECT_EQ(*store.axes(Kept[0].key, measure(Kept[0])), Kept[0]);
    EXPECT_EQ(*store.axes(Kept[1].key, measure(Kept[1])), Kept[1]);
    // The function passed would measure the wrong axes, so getting Kept[0] back shows that it was
    // not called.
    EXPECT_EQ(*store.axes(Kept[0].key, measure(Kept[1])), Kept[0]);
    EXPECT_EQ(measured, 2);
    EXPECT_EQ(place.reads, 1);
    EXPECT_EQ(place.writes, 2);
  }
  // The next run reads them.
  ShapeAxesStore next;
  next.keepIn(place.of(LayoutsHash));
  EXPECT_EQ(*next.axes(Kept[1].key, measure(Kept[0])), Kept[1]);
  EXPECT_EQ(*next.axes(Kept[0].key, measure(Kept[1])), Kept[0]);
  EXPECT_EQ(measured, 2);
  EXPECT_EQ(place.writes, 2);
  // Layouts of another hash find nothing there, and keep their own.
  ShapeAxesStore other;
  other.keepIn(place.of(LayoutsHash + 1));
  // The bytes of the first hash are refused, so this measures again, and its write replaces them
  // with this one entry.
  EXPECT_EQ(*other.axes(Kept[0].key, measure(Kept[0])), Kept[0]);
  EXPECT_EQ(measured, 3);
  EXPECT_EQ(parseShapeAxes(place.bytes, LayoutsHash + 1), std::vector<ShapeAxes>{Kept[0]});
}

TEST(ShapeAxesStore, TheLeastRecentlyUsedGoFirst) {
  Place place;
  ShapeAxesStore store;
  store.keepIn(place.of(LayoutsHash));
  int measured = 0;
  const auto ask = [&](int pair) {
    // Only the pair differs from one key to the next, which is enough to make them separate
    // entries.
    const ShapeAxes axes = axesOf(1, 1, pair);
    return *store.axes(axes.key, [&] {
      ++measured;
      return axes;
    });
  };
  for (int pair = 0; pair < MaxKeptAxes; ++pair) ask(pair);
  ask(0);            // used again: the oldest is now the second
  ask(MaxKeptAxes);  // one too many
  EXPECT_EQ(measured, MaxKeptAxes + 1);
  // Still held, since using it again left pair 1 as the oldest when one too many came in.
  ask(0);
  EXPECT_EQ(measured, MaxKeptAxes + 1);
  // Pair 1 was the one dropped, so it is measured a second time, and the file still holds no more
  // than the limit.
  ask(1);
  EXPECT_EQ(measured, MaxKeptAxes + 2);
  EXPECT_EQ(parseShapeAxes(place.bytes, LayoutsHash)->size(), std::size_t{MaxKeptAxes});
}

TEST(ShapeAxesStore, ThreadsAskingAtOnceMeasureOnce) {
  ShapeAxesStore store;
  std::atomic<int> measured{0};
  std::vector<std::thread> threads;
  // Sized before the threads start, so each writes to its own element and none moves; they are
  // read only after the joins.
  std::vector<ShapeAxes> got(8);
  for (std::size_t t = 0; t < got.size(); ++t)
    threads.emplace_back([&, t] {
      got[t] = *store.axes(Kept[1].key, [&] {
        // Atomic, so that the count stays right even if several threads were to measure at once.
        ++measured;
        return Kept[1];
      });
    });
  for (std::thread& t : threads) t.join();
  EXPECT_EQ(measured.load(), 1);
  for (const ShapeAxes& axes : got) EXPECT_EQ(axes, Kept[1]);
}

// Glyphs of uneven ink, in the database's order of ink, with real axes to measure.
struct Glyphs {
  CharDataBase dataBase;
  GlyphLayouts layouts;
  Glyphs() {
    std::vector<std::pair<int, std::vector<uint32_t>>> glyphs;
    // The remainder by 5 is compared with 1 to 4, so the ink runs from about a fifth to four
    // fifths of the canvas. Glyph 10 takes x * 4 + y * 3 and inks three remainders of the five.
    for (int g = 0; g < 40; ++g) {
      std::vector<uint32_t> pixels;
      for (int y = 0; y < GlyphSide; ++y)
        for (int x = 0; x < GlyphSide; ++x)
          pixels.push_back(
              ((x * (g % 7 + 1) + y * (g / 7 + 2)) / 9 + g) % 5 < g % 4 + 1 ? 0xff000000u : ~0u);
      glyphs.emplace_back(countInk({GlyphSide, GlyphSide, GlyphSide, pixels.data()}), pixels);
    }
    // Glyphs of equal ink keep the order they were made in, so every Glyphs object has the same
    // glyph at the same position.
    std::stable_sort(glyphs.begin(), glyphs.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    for (const auto& [ink, pixels] : glyphs) {
      const std::string name = std::to_string(dataBase.CharList.size());
      layouts.add(name, {GlyphSide, GlyphSide, GlyphSide, pixels.data()});
      dataBase.CharList.push_back(name);
      dataBase.CharDots.push_back(static_cast<int16_t>(ink));
    }
    dataBase.CharCount = static_cast<int16_t>(dataBase.CharList.size());
    // The ends of the list are the least and the most ink only because the glyphs were sorted
    // first.
    dataBase.DotsMin = dataBase.CharDots.front();
    dataBase.DotsMax = dataBase.CharDots.back();
  }
};

// The text as the first choice, by place in the shape space alone, makes it.
std::string textOf(const Glyphs& glyphs) {
  // With no sweeps of either kind, nothing revises the first choice, so a difference in the axes
  // is not hidden by later changes.
  constexpr ShapeFit ByPlace{.sweeps = 0, .readerSweeps = 0, .blank = 0};
  std::vector<uint32_t> pixels;
  for (int y = 0; y < 66; ++y)
    for (int x = 0; x < 88; ++x) {
      const int grey = (x * 3 + y * y / 7) % 256;
      pixels.push_back(0xff000000u | grey * 0x010101u);
    }
  const Conversion result = convert({88, 66, 88, pixels.data()}, {22, 4, 3},
                                    {.dataBase = glyphs.dataBase,
                                     .byShape = ShapeRequest(glyphs.layouts, ByPlace),
                                     .threads = 3});
  std::string text;
  // The space after each name keeps them apart: without it, 1 then 12 would read the same as 11
  // then 2.
  for (int i = 0; i < result.text.lines(); ++i)
    for (int j = 0; j < result.text.chars(); ++j) text += result.text.value(i, j) + " ";
  return text;
}

TEST(ShapeAxesStore, KeptAxesGiveTheTextOfMeasuredOnes) {
  Place place;
  Glyphs measuring;
  // Set before the conversion, which is what asks the store for axes.
  measuring.layouts.shapeAxes().keepIn(place.of(LayoutsHash));
  const std::string measured = textOf(measuring);
  ASSERT_EQ(place.writes, 1);
  const std::optional<std::vector<ShapeAxes>> kept = parseShapeAxes(place.bytes, LayoutsHash);
  ASSERT_TRUE(kept);
  ASSERT_EQ(kept->size(), 1u);
  // A cell of 22 pixels is laid out in 11 x 11 blocks of 2 x 2 pixels, hence 121 weights.
  EXPECT_EQ(kept->front().key.weights.size(), 121u);

  Glyphs reading;
  // A new store with the same place and hash, as a later run would have; it can share the axes
  // because both objects draw the same glyphs.
  reading.layouts.shapeAxes().keepIn(place.of(LayoutsHash));
  EXPECT_EQ(textOf(reading), measured);
  EXPECT_EQ(place.writes, 1);  // nothing measured again
  EXPECT_EQ(textOf(reading), measured);
  EXPECT_EQ(place.reads, 2);  // once for each store
}

}  // namespace
}  // namespace zenbrio
