#pragma once

#include <optional>
#include <string_view>

namespace zenbrio {

// Square cells of CellPixel pixels laid from the picture's top-left pixel; the strips at the
// right and bottom edges narrower than a cell are left out.
struct CharGrid {
  int CellPixel = 0;
  int NumChar = 0;
  int NumLine = 0;

  int usedWidth() const { return CellPixel * NumChar; }
  int usedHeight() const { return NumLine * CellPixel; }
  bool operator==(const CharGrid&) const = default;
};

// The target characters per line typed into a text: its numeric value rounded down.
double targetOf(std::string_view text);

// The grid for a target of at least 1 and at most the picture's width. Nothing when the grid's
// counts or its used width or height would not fit a signed 16-bit number, the width of the
// grid's numbers in the labels and in every conversion so far.
std::optional<CharGrid> charGridFor(double target, int width, int height);

// The targets a user may ask for, in characters per line.
constexpr int MinTarget = 10;
constexpr int MaxTarget = 120;

// A target from 10 to 120 characters that is no wider than the picture (compared in single
// precision) and whose grid fits.
bool isValidTarget(double target, int width, int height);

}  // namespace zenbrio
