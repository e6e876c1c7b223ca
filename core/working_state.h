#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/cell_grid.h"

namespace zenbrio {

// Everything a run knows, in one place. Texts are UTF-8. Numbers keep the 16-bit width that
// the database file and the labels rely on.
struct WorkingState {
  // All eight groups together; every stored database rests on this capacity.
  static constexpr int CharCapacity = 6699;

  std::string BasePath;
  int16_t WorkMode = 0;
  int16_t ImageSide = 0;  // twips
  std::string PictureName;

  int16_t CellPixel = 0;
  int16_t NumChar = 0;
  int16_t NumLine = 0;

  int16_t CharCount = 0;
  std::vector<std::string> CharList = std::vector<std::string>(CharCapacity);
  std::vector<int16_t> CharDots = std::vector<int16_t>(CharCapacity);
  int16_t DotsMax = 0;
  int16_t DotsMin = 0;

  CellGrid<double> CellDark;
  double DarkMax = 0;
  double DarkMin = 0;
  CellGrid<std::string> CellText;
};

}  // namespace zenbrio
