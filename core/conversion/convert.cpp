/*
 * Turns a picture into text, with colours if asked, either from the whole picture at once or from
 * rows as they arrive. Both ways follow the same order: the darkness is measured, it settles
 * whether the ink is light, the characters are chosen by ink or by shape, and only then are two
 * colours fitted to each cell, as that fit needs the characters. The row-wise way keeps running
 * sums between calls and makes its choices in finish.
 */
#include "core/conversion/convert.h"

#include <algorithm>
#include <utility>

#include "core/conversion/conversion_random.h"
#include "core/conversion/mapping.h"
#include "core/conversion/palette_characters.h"
#include "core/conversion/parallel_shares.h"
#include "core/conversion/picture_ground.h"
#include "core/conversion/text_colour_pairs.h"
#include "core/shape/ink_order.h"
#include "core/shape/shape_mapping.h"

namespace zenbrio {

namespace {

int threadsOf(const ConversionRequest& request) {
  // A request of 0 gets the full ConversionThreads, and a larger one is cut to it.
  return request.threads > 0 ? std::min(request.threads, ConversionThreads) : ConversionThreads;
}

DarknessProgress& progressOf(const ConversionRequest& request) {
  // Static because a reference to it is returned; requests without a progress of their own share
  // it.
  static NoProgress none;
  return request.progress ? *request.progress : none;
}

DarknessRange rangeOf(const CellDarkness& dark, const ConversionRequest& request) {
  return applyBrightness(measuredRange(dark), request.brightness);
}

// Whether the text is chosen for light ink, once the picture's darkness is known.
bool lightInkFor(const ConversionRequest& request, const CellDarkness& dark, const CharGrid& grid) {
  // The two flags do not cancel out: with invert set the ink is light whatever the picture, and
  // mostlyDark is not asked.
  return request.invert || (request.invertDarkPicture && mostlyDark(dark, grid));
}

CellText byInk(const CellDarkness& dark, const ConversionRequest& request, bool lightInk) {
  const Inversion inversion = inversionOf(dark, lightInk);
  // The memory of earlier frames goes before the request's own draw, which goes before the
  // built-in random numbers.
  if (request.frames)
    return mapFrameCells(dark, rangeOf(dark, request), inversion, request.dataBase,
                         *request.frames);
  if (request.draw)
    return mapCells(dark, rangeOf(dark, request), inversion, request.dataBase, request.draw);
  // Made anew for each call from the same starting state, so every conversion that gets here draws
  // the same sequence.
  ConversionRandom random;
  return mapCells(dark, rangeOf(dark, request), inversion, request.dataBase,
                  [&random] { return random.draw(); });
}

CellText byShape(CellBlockSums blocks, const CellDarkness& dark, const ConversionRequest& request,
                 bool lightInk) {
  const InkScale scale{.range = rangeOf(dark, request),
                       .blackCell = dark.BlackCell,
                       .dataBase = request.dataBase,
                       .inversion = inversionOf(dark, lightInk)};
  // The tuning depends on the ground, so lightInk must be settled before this call.
  return mapCellsByShape(std::move(blocks), scale, request.byShape->layouts(),
                         request.byShape->tuning(lightInk), threadsOf(request), request.frames);
}

// Each cell's two colours for its character; by shape, the characters chosen again by the
// colours they part first (and for the sixteen colours again with their pairs of them), except
// in the frames of a sequence, whose characters stay as the frames before them keep them, lest
// a still area flicker.
void addColourPairs(const CellColourBlocks& blocks, const ConversionRequest& request,
                    Conversion& result) {
  const PairRequest& pairs = *request.colourPairs;
  const int threads = threadsOf(request);
  std::vector<int> positions = cellPositions(result.text, request.dataBase, threads);
  if (request.byShape && pairs.tuning().chooseCharacters && !request.frames) {
    positions =
        chooseByColours(blocks, pairs.layouts(), std::move(positions), pairs.tuning(), threads);
    std::optional<StandardCells> standard;
    // The standard colours are chosen only from blocks in linear light; in another space the
    // ordinary fit below serves.
    if (request.standardColours && blocks.space() == ColourSpace::Linear) {
      standard = chooseStandardCells(blocks, pairs.layouts(), positions, pairs.tuning());
      positions = std::move(standard->positions);
    }
    const int chars = result.text.chars();
    for (int i = 0; i < result.text.lines(); ++i)
      for (int j = 0; j < chars; ++j)
        result.text.at(i, j) = request.dataBase.CharList[static_cast<std::size_t>(
            positions[static_cast<std::size_t>(i) * static_cast<std::size_t>(chars) +
                      static_cast<std::size_t>(j)])];
    // These pairs were chosen together with their characters, so fitting again would replace the
    // standard colours.
    if (standard) {
      result.pairs = std::move(standard->pairs);
      return;
    }
  }
  result.pairs = fitColourPairs(blocks, pairs.layouts(), positions, pairs.tuning(), threads);
}

}  // namespace

Conversion convert(const PixelView& picture, const CharGrid& grid,
                   const ConversionRequest& request) {
  Conversion result;
  DarknessProgress& progress = progressOf(request);
  result.darkness = measureDarkness(picture, grid, progress);
  if (request.colours) result.colours = cellColours(picture, grid);
  progress.darknessMeasured();
  result.inverted = lightInkFor(request, result.darkness, grid);
  if (request.byShape)
    result.text = byShape(cellBlockSums(picture, grid, threadsOf(request)), result.darkness,
                          request, result.inverted);
  else
    result.text = byInk(result.darkness, request, result.inverted);
  if (request.colourPairs) {
    CellColourBlocks blocks(grid, request.colourPairs->tuning().space);
    for (int i = 0; i < grid.NumLine; ++i)
      blocks.addLine(i, rowsOf(picture, i * grid.CellPixel, grid.CellPixel));
    addColourPairs(blocks, request, result);
  }
  return result;
}

CellLineConverter::CellLineConverter(const CharGrid& grid, const ConversionRequest& request)
    : grid_(grid), request_(request), meter_(grid) {
  // Only the sums the request needs are set up; whether each is present steers addRows and finish.
  if (request.byShape) blocks_.emplace(grid);
  if (request.colours) colours_.emplace(grid);
  if (request.colourPairs) colourBlocks_.emplace(grid, request.colourPairs->tuning().space);
}

void CellLineConverter::addCellLine(const PixelView& rows) {
  addRows(rowsOf(rows, 0, grid_.CellPixel));
}

// Takes any number of rows and cuts them where cell lines end, with rowInLine_ carrying an
// unfinished line over to the next call. At 8 pixels a cell with 5 rows already in, 10 more rows
// split into 3, which complete the line, and 7, which begin the next. Rows beyond the grid's last
// line are ignored.
void CellLineConverter::addRows(const PixelView& rows) {
  for (int top = 0; top < rows.height && meter_.lines() < grid_.NumLine;) {
    // Read before the meter is fed, since completing a line moves its count on while the other
    // sums still need this line's number.
    const int line = meter_.lines();
    const PixelView part =
        rowsOf(rows, top, std::min(rows.height - top, grid_.CellPixel - rowInLine_));
    if (colourBlocks_) {
      // The colour blocks read the pixels once for all: the darkness of each cell, and of each
      // block by shape, follow from their sums.
      if (blocks_)
        colourBlocks_->addRows(line, rowInLine_, part, *blocks_);
      else
        colourBlocks_->addRows(line, rowInLine_, part);
    } else {
      meter_.addRows(part, progressOf(request_));
      if (blocks_) blocks_->addRows(line, rowInLine_, part);
    }
    if (colours_) colours_->addRows(line, rowInLine_, part);
    rowInLine_ = (rowInLine_ + part.height) % grid_.CellPixel;
    // With colour blocks the meter gets no pixels, only the brightness of each completed line.
    // This is what moves meter_.lines() on, so it must follow the update of rowInLine_.
    if (colourBlocks_ && rowInLine_ == 0)
      meter_.addLineBrightness(colourBlocks_->lineBrightness(), progressOf(request_));
    top += part.height;
  }
}

// To be called once, after the last rows: the darkness is taken out of the meter and the block
// sums are moved away.
Conversion CellLineConverter::finish() {
  Conversion result;
  result.darkness = meter_.take();
  if (colours_) result.colours = colours_->means();
  progressOf(request_).darknessMeasured();
  result.inverted = lightInkFor(request_, result.darkness, grid_);
  if (blocks_)
    result.text = byShape(std::move(*blocks_), result.darkness, request_, result.inverted);
  else
    result.text = byInk(result.darkness, request_, result.inverted);
  // Comes after the text, which it reads for the characters and may change.
  if (colourBlocks_) addColourPairs(*colourBlocks_, request_, result);
  return result;
}

}  // namespace zenbrio
