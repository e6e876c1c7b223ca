#pragma once

#include <cstdint>
#include <functional>
#include <optional>

#include "core/conversion/cell_colours.h"
#include "core/conversion/colour_blocks.h"
#include "core/conversion/colour_pairs.h"
#include "core/conversion/darkness.h"
#include "core/conversion/frame_memory.h"
#include "core/database/char_data_base.h"
#include "core/grid/cell_grid.h"
#include "core/grid/char_grid.h"
#include "core/picture/pixel_view.h"
#include "core/shape/cell_blocks.h"
#include "core/shape/glyph_layouts.h"
#include "core/shape/shape_fit.h"

namespace zenbrio {

// How the characters are chosen: by ink with a random pick among the nearest (the standard
// way), or by the shape of the ink too, with no random draw.
enum class Fit { Standard, Shape };

// The shape fit's layouts of ink and its tuning: made only with layouts. Without a tuning of
// its own it takes the one for the ground, light or dark (shapeFitFor).
class ShapeRequest {
 public:
  explicit ShapeRequest(const GlyphLayouts& layouts, std::optional<ShapeFit> tuning = {})
      : layouts_(&layouts), tuning_(tuning) {}
  const GlyphLayouts& layouts() const { return *layouts_; }
  ShapeFit tuning(bool lightInk) const { return tuning_.value_or(shapeFitFor(lightInk)); }

 private:
  const GlyphLayouts* layouts_;
  std::optional<ShapeFit> tuning_;
};

// The layouts of ink that each cell's ink and paper are fitted to, and the fit's tuning.
class PairRequest {
 public:
  explicit PairRequest(const GlyphLayouts& layouts, const ColourFit& tuning = {})
      : layouts_(&layouts), tuning_(tuning) {}
  const GlyphLayouts& layouts() const { return *layouts_; }
  const ColourFit& tuning() const { return tuning_; }

 private:
  const GlyphLayouts* layouts_;
  ColourFit tuning_;
};

// Everything one conversion is asked to do, besides the picture and its grid; made from a
// person's settings by makeRequest (conversion_settings.h), which checks them. The database
// has at least MinCharCount characters.
struct ConversionRequest {
  const CharDataBase& dataBase;
  int brightness = 50;
  // By the shape of the ink too, with no random draw; none: by ink, with a random pick among
  // the nearest (the standard way).
  std::optional<ShapeRequest> byShape{};
  // The random draw by ink, in [0, 1); empty: a sequence of its own, started afresh.
  std::function<float()> draw{};
  DarknessProgress* progress = nullptr;  // nullptr: silent
  // 0: up to ConversionThreads as the machine allows; 1: the calling thread only. The text is
  // the same on any number.
  int threads = 0;
  // Light ink for dark cells: each darkness d is taken as DarkMax + DarkMin - d before it is
  // mapped, in both fits.
  bool invert = false;
  // Light ink too where the picture is mostly dark (mostlyDark), for a page that takes its
  // ground from the picture.
  bool invertDarkPicture = false;
  // Also each cell's mean colour.
  bool colours = false;
  // Also each cell's ink and paper, fitted to its character; by shape, each cell's character
  // is then chosen again by the colours it parts (unless the tuning keeps it).
  std::optional<PairRequest> colourPairs{};
  // With colourPairs by shape, for a text drawn in the sixteen standard colours alone: each
  // cell's character chosen again with its pair of them, the pairs being their own colours.
  bool standardColours = false;
  // For a frame of a sequence, what the frames before it chose (frame_memory.h); updated by the
  // conversion. nullptr: a picture on its own, drawn as above.
  FrameMemory* frames = nullptr;

  Fit fit() const { return byShape ? Fit::Shape : Fit::Standard; }
};

// What one conversion makes.
struct Conversion {
  CellDarkness darkness;  // as measured (before any inversion)
  CellText text;
  CellGrid<uint32_t> colours;  // 0xRRGGBB per cell, when asked
  bool inverted = false;       // chosen for light ink on a dark ground
  CellColourPairs pairs;       // when asked
};

// Converts a picture that covers the grid: measures every cell's darkness, moves the range by
// the brightness and chooses every cell's character.
Conversion convert(const PixelView& picture, const CharGrid& grid,
                   const ConversionRequest& request);

// The same, fed cell line by cell line, in either fit, so that a picture can be converted while
// it is decoded without ever being held whole: each line's pixels are read while it is added,
// and only what the rest of the conversion needs of them is kept.
class CellLineConverter {
 public:
  CellLineConverter(const CharGrid& grid, const ConversionRequest& request);

  // Adds the next cell line: `rows` holds its CellPixel pixel rows, at least usedWidth wide.
  // Lines beyond the grid are ignored.
  void addCellLine(const PixelView& rows);
  // Adds the next pixel rows, any number of them: a cell line may come in several pieces, so
  // that a picture of tall cells is never held a whole cell line at a time. Rows below the
  // grid are ignored.
  void addRows(const PixelView& rows);
  // The lines added so far.
  int lines() const { return meter_.lines(); }
  // The conversion, once every line of the grid is in.
  Conversion finish();

 private:
  CharGrid grid_;
  ConversionRequest request_;
  DarknessMeter meter_;
  int rowInLine_ = 0;                      // rows of the line under way added so far
  std::optional<CellBlockSums> blocks_;    // by shape
  std::optional<CellColourSums> colours_;  // when asked
  std::optional<CellColourBlocks> colourBlocks_;
};

}  // namespace zenbrio
