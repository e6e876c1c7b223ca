#include "core/conversion/convert.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "core/database/database_builder.h"

namespace zenbrio {
namespace {

std::size_t u(int index) {
  return static_cast<std::size_t>(index);
}

uint32_t rgb(int red, int green, int blue) {
  return 0xff000000u | static_cast<uint32_t>(red << 16 | green << 8 | blue);
}

// A picture with a padded row stride, so that a band that misreads its rows shows.
struct Picture {
  Picture(int w, int h, const std::function<uint32_t(int, int)>& pixel)
      : width(w), height(h), stride(w + 5), pixels(u(stride) * u(h), rgb(255, 0, 255)) {
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) pixels[u(y * stride + x)] = pixel(x, y);
  }
  PixelView view() const { return {width, height, stride, pixels.data()}; }
  int width, height, stride;
  std::vector<uint32_t> pixels;
};

// Light and shade with edges and grain, something like a photograph: a slope of grey, two
// discs and noise.
Picture photograph(int width, int height) {
  std::mt19937 random(3);
  return Picture(width, height, [&](int x, int y) {
    const double slope = 40 + 160.0 * x / width;
    const double disc = std::hypot(x - width / 3, y - height / 2) < height / 4 ? 90 : 0;
    const double ring = std::abs(std::hypot(x - 2 * width / 3, y - height / 3) - height / 6) < 4;
    const int grey =
        std::clamp(static_cast<int>(slope + disc - 120 * ring) + int(random() % 24), 0, 255);
    return rgb(grey, std::min(255, grey + 10), grey);
  });
}

// Characters of random blotches on the glyph canvas, named by their number (GCC 12 warns falsely
// of an overlapping copy in a joined name at -O3): each ninth has a density of its own, so that
// they differ in shape as well as in ink.
struct Characters {
  CharDataBase dataBase;
  GlyphLayouts layouts;

  int inkOf(const std::string& character) const {
    const auto at = std::find(dataBase.CharList.begin(), dataBase.CharList.end(), character);
    return dataBase.CharDots[u(static_cast<int>(at - dataBase.CharList.begin()))];
  }
};

// `count` characters in ascending ink, as a database is stored.
Characters characters(int count) {
  std::mt19937 random(9);
  std::uniform_real_distribution<double> share(0.02, 0.9);
  std::vector<Picture> glyphs;
  for (int g = 0; g < count; ++g) {
    std::vector<double> density(9);
    for (double& d : density) d = share(random);
    glyphs.emplace_back(GlyphSide, GlyphSide, [&](int x, int y) {
      const double d = density[u(y * 3 / GlyphSide * 3 + x * 3 / GlyphSide)];
      return std::bernoulli_distribution(d)(random) ? rgb(0, 0, 0) : rgb(255, 255, 255);
    });
  }
  std::stable_sort(glyphs.begin(), glyphs.end(), [](const Picture& a, const Picture& b) {
    return countInk(a.view()) < countInk(b.view());
  });
  Characters set;
  for (const Picture& glyph : glyphs) {
    set.dataBase.CharList.push_back(std::to_string(set.dataBase.CharList.size()));
    set.dataBase.CharDots.push_back(static_cast<int16_t>(countInk(glyph.view())));
    set.layouts.add(set.dataBase.CharList.back(), glyph.view());
  }
  set.dataBase.CharCount = static_cast<int16_t>(count);
  set.dataBase.DotsMin = set.dataBase.CharDots.front();
  set.dataBase.DotsMax = set.dataBase.CharDots.back();
  return set;
}

ConversionRequest requestFor(const Characters& set, Fit fit) {
  return {.dataBase = set.dataBase,
          .byShape = fit == Fit::Shape ? std::optional(ShapeRequest(set.layouts)) : std::nullopt};
}

constexpr Fit BothFits[] = {Fit::Standard, Fit::Shape};

std::string nameOf(Fit fit) {
  return fit == Fit::Shape ? "shape" : "standard";
}

// The picture fed cell line by cell line, each line's rows alone, one line too many at the end.
Conversion lineByLine(const PixelView& picture, const CharGrid& grid,
                      const ConversionRequest& request) {
  CellLineConverter converter(grid, request);
  for (int i = 0; i < grid.NumLine; ++i) {
    EXPECT_EQ(converter.lines(), i);
    converter.addCellLine(rowsOf(picture, i * grid.CellPixel, grid.CellPixel));
  }
  converter.addCellLine(rowsOf(picture, 0, grid.CellPixel));
  EXPECT_EQ(converter.lines(), grid.NumLine);
  return converter.finish();
}

void expectSameCells(const Conversion& a, const Conversion& b, const std::string& label) {
  ASSERT_EQ(a.text.lines(), b.text.lines()) << label;
  ASSERT_EQ(a.text.chars(), b.text.chars()) << label;
  for (int i = 0; i < a.text.lines(); ++i)
    for (int j = 0; j < a.text.chars(); ++j) {
      ASSERT_EQ(a.text.value(i, j), b.text.value(i, j)) << label << " at " << i << ", " << j;
      ASSERT_EQ(a.darkness.CellDark.value(i, j), b.darkness.CellDark.value(i, j)) << label;
      ASSERT_EQ(a.colours.value(i, j), b.colours.value(i, j)) << label;
      if (a.pairs.lines() > 0 || b.pairs.lines() > 0) {
        ASSERT_EQ(a.pairs.value(i, j), b.pairs.value(i, j)) << label << " at " << i << ", " << j;
      }
    }
}

// The command converts a JPEG while it is decoded, the window a picture it holds whole: both
// must give the same text, inverted or not, with colours or not.
TEST(Convert, LineByLineGivesTheTextOfTheWholePictureInBothFits) {
  const Characters set = characters(40);
  const Picture picture = photograph(203, 151);
  const CharGrid grid{7, 29, 21};
  for (const Fit fit : BothFits)
    for (const bool invert : {false, true}) {
      ConversionRequest request = requestFor(set, fit);
      request.invert = invert;
      request.colours = invert;
      request.brightness = invert ? 70 : 50;
      const Conversion whole = convert(picture.view(), grid, request);
      expectSameCells(lineByLine(picture.view(), grid, request), whole,
                      nameOf(fit) + (invert ? " inverted" : ""));
      EXPECT_EQ(whole.darkness.DarkMax, lineByLine(picture.view(), grid, request).darkness.DarkMax);
    }
}

// Rows in pieces that split cell lines anywhere, the rows below the grid included, give the
// text, darkness, colours and two colours a cell of the whole picture in both fits.
TEST(Convert, RowsInPiecesGiveTheTextOfTheWholePictureInBothFits) {
  const Characters set = characters(40);
  const Picture picture = photograph(203, 151);
  const CharGrid grid{7, 29, 21};
  for (const Fit fit : BothFits)
    for (const int piece : {1, 3, 10, 151}) {
      ConversionRequest request = requestFor(set, fit);
      request.colours = true;
      request.colourPairs.emplace(set.layouts);
      CellLineConverter converter(grid, request);
      for (int top = 0; top < picture.height; top += piece)
        converter.addRows(rowsOf(picture.view(), top, std::min(piece, picture.height - top)));
      EXPECT_EQ(converter.lines(), grid.NumLine);
      expectSameCells(converter.finish(), convert(picture.view(), grid, request),
                      nameOf(fit) + " in pieces of " + std::to_string(piece));
    }
}

// A grid large enough that every step by shape is shared out, the blur and the form of the
// choice with neighbours included (their planes pass LargeGrid values).
TEST(Convert, EightThreadsGiveTheTextOfOneInBothFits) {
  const Characters set = characters(40);
  const CharGrid grid{6, 120, 100};
  const Picture picture = photograph(grid.usedWidth() + 3, grid.usedHeight() + 2);
  for (const Fit fit : BothFits) {
    ConversionRequest request = requestFor(set, fit);
    request.threads = 1;
    const Conversion alone = convert(picture.view(), grid, request);
    request.threads = 8;
    for (int run = 0; run < 3; ++run)
      expectSameCells(convert(picture.view(), grid, request), alone,
                      nameOf(fit) + " run " + std::to_string(run));
  }
}

// The mean ink of the characters in the columns from `left` to `right`.
double meanInk(const Characters& set, const CellText& text, int left, int right) {
  double sum = 0;
  for (int i = 0; i < text.lines(); ++i)
    for (int j = left; j < right; ++j) sum += set.inkOf(text.value(i, j));
  return sum / (text.lines() * (right - left));
}

TEST(Convert, InvertedTheMostInkGoesToTheLightestCells) {
  const Characters set = characters(40);
  // Dark on the left, light on the right, in a slope so that the cells differ.
  const Picture picture(100, 50, [](int x, int) {
    const int grey = x < 50 ? 20 + x / 5 : 200 + x / 10;
    return rgb(grey, grey, grey);
  });
  const CharGrid grid{5, 20, 10};
  for (const Fit fit : BothFits) {
    ConversionRequest request = requestFor(set, fit);
    const CellText plain = convert(picture.view(), grid, request).text;
    request.invert = true;
    const Conversion inverted = convert(picture.view(), grid, request);
    EXPECT_GT(meanInk(set, plain, 0, 10), meanInk(set, plain, 10, 20) + 500) << nameOf(fit);
    EXPECT_LT(meanInk(set, inverted.text, 0, 10), meanInk(set, inverted.text, 10, 20) - 500)
        << nameOf(fit);
    // The darkness is given as measured.
    EXPECT_EQ(inverted.darkness.CellDark.value(0, 0), BlackPixelDarkness * 25.0 - 3 * 20 * 25);
  }
}

// Inverting mirrors each cell between the extremes, as the negative of the picture does: at a
// neutral brightness the standard fit gives the negative's text, and the negative inverted
// gives the picture's own.
TEST(Convert, InvertedThePictureGivesTheTextOfItsNegative) {
  const Characters set = characters(40);
  const Picture picture = photograph(120, 90);
  const Picture negative(120, 90,
                         [&](int x, int y) { return picture.view().at(x, y) ^ 0x00ffffffu; });
  const CharGrid grid{4, 30, 22};
  ConversionRequest request = requestFor(set, Fit::Standard);
  const CellText plain = convert(picture.view(), grid, request).text;
  const CellText ofNegative = convert(negative.view(), grid, request).text;
  request.invert = true;
  const CellText inverted = convert(picture.view(), grid, request).text;
  const CellText negativeInverted = convert(negative.view(), grid, request).text;
  int differing = 0;
  for (int i = 0; i < grid.NumLine; ++i)
    for (int j = 0; j < grid.NumChar; ++j) {
      differing += plain.value(i, j) != ofNegative.value(i, j);
      ASSERT_EQ(inverted.value(i, j), ofNegative.value(i, j)) << i << ", " << j;
      ASSERT_EQ(negativeInverted.value(i, j), plain.value(i, j)) << i << ", " << j;
    }
  EXPECT_GT(differing, grid.NumLine * grid.NumChar / 2);
}

TEST(Convert, ColoursAreEachCellsMeanAndLeaveTheCharactersAsTheyAre) {
  const Characters set = characters(40);
  // Red on the left, blue on the right; the middle cell of cells of 4 is half of each, and
  // its half of 255 is rounded up.
  const Picture picture(22, 8, [](int x, int) { return x < 10 ? rgb(255, 0, 0) : rgb(0, 0, 255); });
  const CharGrid grid{4, 5, 2};
  for (const Fit fit : BothFits) {
    ConversionRequest request = requestFor(set, fit);
    const CellText plain = convert(picture.view(), grid, request).text;
    request.colours = true;
    const Conversion coloured = convert(picture.view(), grid, request);
    for (int i = 0; i < grid.NumLine; ++i) {
      const uint32_t expected[] = {0xff0000, 0xff0000, 0x800080, 0x0000ff, 0x0000ff};
      for (int j = 0; j < grid.NumChar; ++j) {
        EXPECT_EQ(coloured.colours.value(i, j), expected[j]) << nameOf(fit) << " " << j;
        EXPECT_EQ(coloured.text.value(i, j), plain.value(i, j)) << nameOf(fit) << " " << j;
      }
    }
  }
  EXPECT_EQ(convert(picture.view(), grid, requestFor(set, Fit::Standard)).colours.lines(), 0);
}

}  // namespace
}  // namespace zenbrio
