#pragma once

#include <cstdint>
#include <string>

#include "core/conversion/darkness.h"
#include "core/database/char_data_base.h"
#include "core/grid/cell_grid.h"
#include "core/grid/char_grid.h"

namespace zenbrio {

// What the main window knows between its handlers: its folder and mode, the picture's name,
// and the last values of each step of the conversion. Texts are UTF-8.
struct WorkingState {
  std::string BasePath;
  int16_t WorkMode = 0;
  int16_t ImageSide = 0;  // twips
  std::string PictureName;

  CharGrid Grid;
  CharDataBase DataBase;
  CellDarkness Darkness;
  CellText Text;
};

}  // namespace zenbrio
