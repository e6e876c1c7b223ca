#include "core/conversion/convert.h"

#include <algorithm>
#include <utility>

#include "core/conversion/conversion_random.h"
#include "core/conversion/mapping.h"
#include "core/conversion/parallel_shares.h"
#include "core/conversion/picture_ground.h"
#include "core/shape/ink_order.h"
#include "core/shape/shape_mapping.h"

namespace zenbrio {

namespace {

int threadsOf(const ConversionRequest& request) {
  return request.threads > 0 ? std::min(request.threads, ConversionThreads) : ConversionThreads;
}

DarknessProgress& progressOf(const ConversionRequest& request) {
  static NoProgress none;
  return request.progress ? *request.progress : none;
}

DarknessRange rangeOf(const CellDarkness& dark, const ConversionRequest& request) {
  return applyBrightness(measuredRange(dark), request.brightness);
}

// The request with its inversion decided, once the picture's darkness is known.
ConversionRequest decided(ConversionRequest request, const CellDarkness& dark,
                          const CharGrid& grid) {
  request.invert = request.invert || (request.invertDarkPicture && mostlyDark(dark, grid));
  return request;
}

CellText byInk(const CellDarkness& dark, const ConversionRequest& request) {
  const Inversion inversion = inversionOf(dark, request.invert);
  if (request.draw)
    return mapCells(dark, rangeOf(dark, request), inversion, *request.dataBase, request.draw);
  ConversionRandom random;
  return mapCells(dark, rangeOf(dark, request), inversion, *request.dataBase,
                  [&random] { return random.draw(); });
}

CellText byShape(CellBlockSums blocks, const CellDarkness& dark, const ConversionRequest& request) {
  const InkScale scale{rangeOf(dark, request), dark.BlackCell, *request.dataBase,
                       inversionOf(dark, request.invert)};
  return mapCellsByShape(std::move(blocks), scale, *request.layouts,
                         request.shape.value_or(shapeFitFor(request.invert)), threadsOf(request));
}

}  // namespace

Conversion convert(const PixelView& picture, const CharGrid& grid, const ConversionRequest& asked) {
  Conversion result;
  DarknessProgress& progress = progressOf(asked);
  result.darkness = measureDarkness(picture, grid, progress);
  if (asked.colours) result.colours = cellColours(picture, grid);
  progress.darknessMeasured();
  const ConversionRequest request = decided(asked, result.darkness, grid);
  result.inverted = request.invert;
  if (request.fit == Fit::Shape)
    result.text =
        byShape(cellBlockSums(picture, grid, threadsOf(request)), result.darkness, request);
  else
    result.text = byInk(result.darkness, request);
  return result;
}

CellLineConverter::CellLineConverter(const CharGrid& grid, const ConversionRequest& request)
    : grid_(grid), request_(request), meter_(grid) {
  if (request.fit == Fit::Shape) blocks_.emplace(grid);
  if (request.colours) colours_.emplace(grid);
}

void CellLineConverter::addCellLine(const PixelView& rows) {
  const int line = meter_.lines();
  if (line >= grid_.NumLine) return;
  meter_.addCellLine(rows, progressOf(request_));
  if (blocks_) blocks_->addLine(line, rows);
  if (colours_) colours_->addLine(line, rows);
}

Conversion CellLineConverter::finish() {
  Conversion result;
  result.darkness = meter_.take();
  if (colours_) result.colours = colours_->means();
  progressOf(request_).darknessMeasured();
  const ConversionRequest request = decided(request_, result.darkness, grid_);
  result.inverted = request.invert;
  if (blocks_)
    result.text = byShape(std::move(*blocks_), result.darkness, request);
  else
    result.text = byInk(result.darkness, request);
  return result;
}

}  // namespace zenbrio
